#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Texture;

// A picture or a plain coloured rectangle filling its node's rectangle.
class Image : public Component {
public:
    Color color;                      // tint of the sprite, or the rectangle's colour
    std::shared_ptr<Texture> sprite;  // none: a coloured rectangle
    bool raycastTarget = true;        // takes pointer events (a blocker, a button's face)
    bool preserveAspect = false;      // fit the sprite inside the rectangle, centred
    // Share of the rectangle drawn, filled from the left edge (gauges). 0..1.
    float fillAmount = 1.0f;
    // A sliced sprite: the outer `slice` pixels of each side keep their size
    // (times sliceScale, in canvas units) and only the middle stretches, so a
    // rounded panel keeps round corners at any size. 0: the sprite stretches.
    float slice = 0.0f;
    float sliceScale = 1.0f;
    // Set by buttons and toggles for their pressed and disabled looks; it
    // multiplies `color` when drawing, so the colour itself stays as set.
    Color stateTint;

    Image() = default;
    explicit Image(Color c) : color(c) {}

    float Alpha() const { return color.a / 255.0f; }
    void SetAlpha(float alpha);
    void SetSprite(std::shared_ptr<Texture> texture) { sprite = std::move(texture); }
    // Makes the node's rectangle the sprite's size in pixels (keeps its position).
    void SetNativeSize();

    // The part of the canvas this image covers when drawn.
    Rect DrawnRect() const;

    bool IsPointerTarget() const override { return raycastTarget; }
    void Draw(Renderer& r) const override;

private:
    void DrawSliced(Renderer& r, const Rect& dst, Color c) const;
};

}  // namespace engine
