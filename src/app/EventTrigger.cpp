#include "app/EventTrigger.h"

namespace zanbel {

void EventTrigger::AddPointerClick(std::function<void()> callback) {
    if (callback) triggers.push_back({EventTriggerType::PointerClick, std::move(callback)});
}

bool EventTrigger::OnPointerClick(const engine::PointerEvent&) {
    // A snapshot: an entry may add entries while it runs.
    const auto entries = triggers;
    for (const auto& e : entries)
        if (e.eventID == EventTriggerType::PointerClick && e.callback) e.callback();
    return false;
}

}  // namespace zanbel
