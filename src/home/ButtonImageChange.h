#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Node;
class Texture;
}  // namespace engine

namespace zanbel {

// A button image that follows whether the button's touch panel (its child
// "TouchPanel") is shown: the enabled picture while it is, the disabled one
// while it is not. Any other picture is left alone. It looks after the
// frame's flows ran, so a flow that hides the panel changes the look in the
// same frame.
class ButtonImageChange : public engine::Component {
public:
    static constexpr const char* TouchPanelName = "TouchPanel";

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Node> touchPanel;
    std::shared_ptr<engine::Texture> enableSprite;
    std::shared_ptr<engine::Texture> disableSprite;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace zanbel
