/*
 * Finds its image and panel once in Start, then compares the picture with the panel's state every
 * frame. The sprite is set only when the two disagree.
 */
#include "home/ButtonImageChange.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace zanbel {

void ButtonImageChange::Start() {
    image = GetNode().GetComponent<engine::Image>();
    touchPanel = GetNode().Child(TouchPanelName);
}

void ButtonImageChange::LateUpdate() {
    if (!image || !touchPanel) return;
    const bool panelShown = touchPanel->ActiveSelf();
    if (image->sprite == enableSprite && !panelShown) image->SetSprite(disableSprite);
    else if (image->sprite == disableSprite && panelShown) image->SetSprite(enableSprite);
}

}  // namespace zanbel
