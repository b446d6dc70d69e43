/*
 * Keeps the per-application instance slot in step with the managers' lives, and removes a manager
 * that is not the instance.
 */
#include "common/SingletonManager.h"

namespace zanbel {

SingletonManagerBase::~SingletonManagerBase() {
    if (!HasApp()) return;
    engine::Component*& slot = App().SingletonSlot(type_);
    // A duplicate being destroyed must leave the live instance's slot alone.
    if (slot == this) slot = nullptr;
}

bool SingletonManagerBase::KeepAsInstance() {
    if (FindInstance(App()) != this) {
        Destroy();
        return false;
    }
    return true;
}

}  // namespace zanbel
