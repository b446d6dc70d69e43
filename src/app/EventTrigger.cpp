#include "app/EventTrigger.h"

namespace zanbel {

void EventTrigger::AddPointerClick(std::function<void()> callback) {
    if (callback) triggers.push_back({EventTriggerType::PointerClick, std::move(callback)});
}

// The press and the release are taken as well as the click: were they left
// to the parents, a button around this node would show as pressed and then
// take the click as its own.
engine::PointerResult EventTrigger::OnPointerDown(const engine::PointerEvent&) { return engine::PointerResult::Stop; }

engine::PointerResult EventTrigger::OnPointerUp(const engine::PointerEvent&) { return engine::PointerResult::Stop; }

engine::PointerResult EventTrigger::OnPointerClick(const engine::PointerEvent&) {
    // A snapshot: an entry may add entries while it runs.
    const auto entries = triggers;
    for (const auto& e : entries)
        if (e.eventID == EventTriggerType::PointerClick && e.callback) e.callback();
    return engine::PointerResult::Stop;
}

}  // namespace zanbel
