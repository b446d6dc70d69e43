/*
 * Puts a question's picture on a node, either resizing the node around its centre to the size
 * FitSize works out or, for the result screen, leaving the node's size alone.
 */
#include "quiz/ShowQuizImage.h"

#include <algorithm>

#include "engine/assets/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace zanbel {

engine::Vec2 ShowQuizImage::FitSize(int nativeWidth, int nativeHeight) const {
    float w = static_cast<float>(std::max(nativeWidth, 0)) / gameCanvasBaseScale;
    float h = static_cast<float>(std::max(nativeHeight, 0)) / gameCanvasBaseScale;
    if (w > width || h > height) {
        // The smaller ratio makes both sides fit: 1000 × 500 pixels become about 1804 × 902 units,
        // k is 698 / 902 = 0.774, and the result is about 1396 × 698.
        const float k = std::min(width / w, height / h);
        w *= k;
        h *= k;
    }
    return {w, h};
}

void ShowQuizImage::ImageSizeCheck(engine::Node* quizimageobject, std::shared_ptr<engine::Texture> image) const {
    if (!quizimageobject) return;
    auto* picture = quizimageobject->GetComponent<engine::Image>();
    if (!picture) return;
    // The size is read before the move below leaves `image` empty.
    const engine::Vec2 size = image ? FitSize(image->Width(), image->Height()) : engine::Vec2{};
    picture->sprite = std::move(image);
    picture->preserveAspect = false;
    engine::Rect& r = quizimageobject->rect;
    // The old centre has to be taken before r.w and r.h change, or the picture would drift.
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    r.w = size.x * gameCanvasBaseScale;
    r.h = size.y * gameCanvasBaseScale;
    r.x = cx - r.w / 2;
    r.y = cy - r.h / 2;
}

void ShowQuizImage::ImageSizeCheckForResult(engine::Node* quizimageobject,
                                            std::shared_ptr<engine::Texture> image) const {
    if (!quizimageobject) return;
    if (auto* picture = quizimageobject->GetComponent<engine::Image>()) {
        picture->sprite = std::move(image);
        picture->preserveAspect = true;
    }
}

}  // namespace zanbel
