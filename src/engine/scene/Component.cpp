/*
 * Ties a component's flows to its lifetime, stopping them by flow key on whichever scheduler
 * Scheduler finds.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"

namespace engine {

Component::~Component() {
    if (FlowScheduler* s = Scheduler()) s->StopOwnedBy(FlowKey());
}

// Without an application to ask, falls back on FlowsRunOn; callers must accept null.
FlowScheduler* Component::Scheduler() const {
    if (HasApp()) return &App().Flows();
    return FlowsRunOn();
}

Application& Component::App() const { return *node_->App(); }

bool Component::HasApp() const { return node_ && node_->App(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && node_ && node_->ActiveInHierarchy(); }

FlowScheduler& SchedulerOf(const Component& c) { return c.App().Flows(); }

void Component::StopFlow(FlowHandle handle) {
    if (FlowScheduler* s = Scheduler()) s->Stop(handle);
}

void Component::StopAllFlows() {
    if (FlowScheduler* s = Scheduler()) s->StopOwnedBy(FlowKey());
}

void Component::Destroy() {
    if (destroyed_) return;
    StopAllFlows();
    // Set before OnDestroy, so a Destroy call from inside it returns at once.
    destroyed_ = true;
    OnDestroy();
}

}  // namespace engine
