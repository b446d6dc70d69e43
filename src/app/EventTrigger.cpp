#include "app/EventTrigger.h"

namespace zanbel {

void EventTrigger::AddPointerClick(std::function<void()> callback) {
    if (callback) triggers.push_back({EventTriggerType::PointerClick, std::move(callback)});
}

void EventTrigger::AddBeginDrag(std::function<void()> callback) {
    if (callback) triggers.push_back({EventTriggerType::BeginDrag, std::move(callback)});
}

void EventTrigger::AddEndDrag(std::function<void()> callback) {
    if (callback) triggers.push_back({EventTriggerType::EndDrag, std::move(callback)});
}

bool EventTrigger::Fire(EventTriggerType type) {
    // A snapshot: an entry may add entries while it runs.
    const auto entries = triggers;
    bool any = false;
    for (const auto& e : entries)
        if (e.eventID == type && e.callback) {
            e.callback();
            any = true;
        }
    return any;
}

// The press and the release are taken as well as the click: were they left
// to the parents, a button around this node would show as pressed and then
// take the click as its own.
engine::PointerResult EventTrigger::OnPointerDown(const engine::PointerEvent&) { return engine::PointerResult::Stop; }

engine::PointerResult EventTrigger::OnPointerUp(const engine::PointerEvent&) { return engine::PointerResult::Stop; }

engine::PointerResult EventTrigger::OnPointerClick(const engine::PointerEvent&) {
    Fire(EventTriggerType::PointerClick);
    return engine::PointerResult::Stop;
}

// Taking the drag only when something listens for it leaves it free to reach
// a trigger further up.
engine::PointerResult EventTrigger::OnBeginDrag(const engine::PointerEvent&) {
    return Fire(EventTriggerType::BeginDrag) ? engine::PointerResult::Stop : engine::PointerResult::Pass;
}

void EventTrigger::OnEndDrag(const engine::PointerEvent&) { Fire(EventTriggerType::EndDrag); }

}  // namespace zanbel
