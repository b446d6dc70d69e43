#pragma once
#include <string_view>

#include "engine/scene/Geometry.h"

namespace engine {

class Texture;
class FontMetrics;

// What components draw with. The SDL backend implements it; drawing never
// changes game state.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void FillRect(const Rect& r, Color c) = 0;
    virtual void DrawTexture(const Texture& t, const Rect& dst, Color tint, float rotationDegrees) = 0;
    // Part of a texture (src in the texture's pixels) stretched over dst; the
    // pieces of a sliced panel. Backends without it draw nothing.
    virtual void DrawTexturePart(const Texture&, const Rect& /*src*/, const Rect& /*dst*/, Color /*tint*/) {}
    // A nine-piece picture over dst: the outer `border` pixels of each side of
    // the texture are drawn `corner` canvas units wide, the edges stretch
    // along, the middle both ways. By default nine DrawTexturePart calls; a
    // backend may keep the composed picture while its size stays.
    virtual void DrawTextureSliced(const Texture& t, float border, float corner, const Rect& dst, Color tint);
    // One line of text with its top-left corner at pos.
    virtual void DrawText(std::string_view utf8, float pointSize, Vec2 pos, Color c, bool bold) = 0;
    virtual const FontMetrics& Metrics() const = 0;
    // Widths of the bold face, for laying out bold labels.
    virtual const FontMetrics& BoldMetrics() const { return Metrics(); }
    virtual void PushClip(const Rect& r) = 0;
    virtual void PopClip() = 0;
};

// Pointer events delivered to a component by the hit test.
struct PointerEvent {
    Vec2 position;
};

}  // namespace engine
