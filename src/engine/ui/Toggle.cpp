/*
 * Keeps an on/off state in step with its graphic, its listeners and its group. Changes of state go
 * through Set, which lets the group switch the others off or refuse a switch-off before anything
 * is shown or announced.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Node.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() { SetGroup(nullptr); }

void Toggle::OnDestroy() {
    SetGroup(nullptr);
    Selectable::OnDestroy();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Unregister(this);
    group_ = group;
    if (!group_) return;
    group_->Register(this);
    if (isOn_) group_->NotifyToggleOn(this, false);
}

void Toggle::Set(bool on, bool notify) {
    const bool before = isOn_;
    // Set before the group is told: the toggles it switches off check AnyTogglesOn and would turn
    // themselves back on if this one still read as off.
    isOn_ = on;
    if (group_) {
        if (isOn_) {
            group_->NotifyToggleOn(this, notify);
        } else if (!group_->allowSwitchOff && !group_->AnyTogglesOn()) {
            isOn_ = true;  // the last one on stays on
        }
    }
    ShowGraphic();
    if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() const {
    if (graphic) graphic->SetActive(isOn_);
}

void Toggle::Start() {
    Selectable::Start();
    ShowGraphic();
}

void Toggle::OnClicked() { SetIsOn(!isOn_); }

}  // namespace engine
