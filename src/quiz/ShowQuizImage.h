#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine {
class Node;
class Texture;
}  // namespace engine

namespace zanbel {

// Sizes a question's picture. Sizes are worked out in picture-box units (the
// box is width × height); the node is then given that size times
// gameCanvasBaseScale, the box's scale on the play canvas.
class ShowQuizImage : public engine::Component {
public:
    float width = 1570.0f;
    float height = 698.0f;
    float gameCanvasBaseScale = 0.5542178f;

    // The picture's size in box units: its native size divided by the canvas
    // scale, shrunk uniformly to fit the box when it is larger in either
    // direction. The aspect is always kept (a clock face stays round).
    engine::Vec2 FitSize(int nativeWidth, int nativeHeight) const;

    // Sets the picture on the node's Image and sizes the node, centred where it stands.
    void ImageSizeCheck(engine::Node* quizimageobject, std::shared_ptr<engine::Texture> image) const;
    // The result screen's picture: the node keeps its size, the picture keeps its aspect inside it.
    void ImageSizeCheckForResult(engine::Node* quizimageobject, std::shared_ptr<engine::Texture> image) const;
};

}  // namespace zanbel
