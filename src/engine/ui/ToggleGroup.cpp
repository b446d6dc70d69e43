/*
 * Holds plain pointers to the toggles that joined and switches the others off when one goes on.
 * Toggles enter and leave through Toggle::SetGroup, and both sides must drop their pointers when
 * either goes away.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() { ReleaseAll(); }

void ToggleGroup::OnDestroy() { ReleaseAll(); }

void ToggleGroup::ReleaseAll() {
    // Written directly, since SetGroup would call Unregister and erase from the list being walked.
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Walks a copy, because listeners run by SetIsOn may make toggles join or leave the group.
    const std::vector<Toggle*> others = toggles_;
    for (Toggle* t : others) {
        if (t == on || !t->IsOn()) continue;
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Raised for the loop, else the last toggle on would turn itself back on in Set.
    allowSwitchOff = true;
    const std::vector<Toggle*> all = toggles_;
    for (Toggle* t : all) {
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::Start() {
    if (!allowSwitchOff && !toggles_.empty() && !AnyTogglesOn()) toggles_.front()->SetIsOnWithoutNotify(true);
}

}  // namespace engine
