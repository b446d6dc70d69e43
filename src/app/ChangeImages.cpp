/*
 * Swaps sprites and switches a child on for nodes the caller hands in, keeping no state of its
 * own; a null image or textbox is skipped.
 */
#include "app/ChangeImages.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace zanbel {

void ChangeImages::ChangeSoundButtonImages(engine::Image* on, engine::Image* off, TexturePtr onImage,
                                           TexturePtr offImage) const {
    if (on) on->SetSprite(std::move(onImage));
    if (off) off->SetSprite(std::move(offImage));
}

void ChangeImages::IncorrectChangeButtonImage(engine::Node* textbox, TexturePtr correctBackground,
                                              engine::Node* /*answerBox*/) const {
    if (!textbox) return;
    if (auto* image = textbox->GetComponentInChildren<engine::Image>()) image->SetSprite(std::move(correctBackground));
    // Apart from the sprite swap, so a textbox without a picture still shows its first child.
    if (!textbox->Children().empty()) textbox->Children().front()->SetActive(true);
}

}  // namespace zanbel
