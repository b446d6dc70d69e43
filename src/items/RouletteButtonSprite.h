#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Node;
class Texture;
}  // namespace engine

namespace zanbel {

// The look of a wheel button: its picture while it can be tapped, a greyed
// one with the tap area hidden while it cannot.
class RouletteButtonSprite : public engine::Component {
public:
    std::shared_ptr<engine::Texture> able, unable;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Node> touchPanel;

    void ChangeButtonImageAble();
    void ChangeButtonImageUnable();
};

}  // namespace zanbel
