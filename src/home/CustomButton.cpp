/*
 * Feeds clicks from either source into one handler, which tells the group about the press before
 * it invokes onClick; without a group a click does nothing.
 */
#include "home/CustomButton.h"

#include "app/EventTrigger.h"
#include "engine/ui/Button.h"
#include "home/ButtonGroup.h"

namespace zanbel {

void CustomButton::Start() {
    if (hooked_) return;
    hooked_ = true;
    if (button) button->onClick.AddListener([this] { OnClickEvent(); });
    if (eventTrigger) eventTrigger->AddPointerClick([this] { OnClickEvent(); });
}

void CustomButton::OnClickEvent() {
    if (!group) return;
    if (group->IsClickedButtonInThisFrame()) return;
    group->ClickedButtonInThisFrame();
    onClick.Invoke();
}

}  // namespace zanbel
