/*
 * Resets the leading answer boxes in one pass, finding each box's button, picture and first child
 * through the scene tree and passing over whatever is absent.
 */
#include "app/ButtonLayoutReset.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace zanbel {

void ButtonLayoutReset::ImageReset(std::shared_ptr<engine::Texture> image, int choice,
                                   std::span<engine::Node* const> boxes) {
    // Without this check a negative choice, cast to size_t, would become huge and reset every box.
    if (choice <= 0) return;
    const std::size_t count = std::min(static_cast<std::size_t>(choice), boxes.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Node* box = boxes[i];
        if (!box) continue;
        if (auto* button = box->GetComponentInChildren<engine::Button>()) {
            if (auto* face = button->GetNode().GetComponent<engine::Image>()) face->SetSprite(image);
            button->SetInteractable(true);
        }
        answerBox = box;
        if (!box->Children().empty()) box->Children().front()->SetActive(false);
    }
}

}  // namespace zanbel
