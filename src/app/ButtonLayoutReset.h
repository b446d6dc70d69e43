#pragma once
#include <memory>
#include <span>

#include "engine/scene/Component.h"

namespace engine {
class Node;
class Texture;
}  // namespace engine

namespace zanbel {

// Puts the answer buttons back between questions.
class ButtonLayoutReset : public engine::Component {
public:
    // The last answer box reset.
    engine::Ref<engine::Node> answerBox;

    // For each of the first `choice` boxes: the button inside gets `image`
    // and becomes pressable, and the box's first child (the answer mark) is
    // hidden. Boxes beyond the list are skipped.
    void ImageReset(std::shared_ptr<engine::Texture> image, int choice, std::span<engine::Node* const> boxes);
};

}  // namespace zanbel
