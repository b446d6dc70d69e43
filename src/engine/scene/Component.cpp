#include "engine/scene/Component.h"

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"

namespace engine {

Component::~Component() {
    if (HasApp()) App().Flows().StopOwnedBy(this);
}

Application& Component::App() const { return *node_->App(); }

bool Component::HasApp() const { return node_ && node_->App(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && node_ && node_->ActiveInHierarchy(); }

FlowScheduler& SchedulerOf(const Component& c) { return c.App().Flows(); }

void Component::StopFlow(FlowHandle handle) {
    if (HasApp()) App().Flows().Stop(handle);
}

void Component::StopAllFlows() {
    if (HasApp()) App().Flows().StopOwnedBy(this);
}

void Component::Destroy() {
    if (destroyed_) return;
    StopAllFlows();
    destroyed_ = true;
    OnDestroy();
}

}  // namespace engine
