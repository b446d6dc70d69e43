/*
 * Draws a node's rectangle as a plain colour or a sprite. Draw() settles the final colour first
 * and stops when nothing would show, then takes the target from DrawnRect() and chooses between
 * filling, slicing and stretching. The fields are read afresh on each draw, so changing them needs
 * no further call.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/ColorMath.h"

namespace engine {

void Image::SetAlpha(float alpha) { color.a = UnitToByte(alpha); }

void Image::SetNativeSize() {
    if (!sprite) return;
    GetNode().rect.w = static_cast<float>(sprite->Width());
    GetNode().rect.h = static_cast<float>(sprite->Height());
}

Rect Image::DrawnRect() const {
    Rect r = GetNode().WorldRect();
    // The size checks keep the divisions below away from zero. A 50×50 sprite in a 200×100
    // rectangle has aspect 1 against 2, so the width becomes 100 and x moves right by 50.
    if (preserveAspect && sprite && sprite->Width() > 0 && sprite->Height() > 0 && r.w > 0 && r.h > 0) {
        const float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
        if (r.w / r.h > aspect) {
            const float w = r.h * aspect;
            r.x += (r.w - w) * 0.5f;
            r.w = w;
        } else {
            const float h = r.w / aspect;
            r.y += (r.h - h) * 0.5f;
            r.h = h;
        }
    }
    return r;
}

void Image::DrawSliced(Renderer& r, const Rect& dst, Color c) const {
    const float tw = static_cast<float>(sprite->Width()), th = static_cast<float>(sprite->Height());
    // Opposite borders must not overlap within the sprite: a slice of 40 on a sprite 60 pixels
    // wide becomes 30.
    const float s = std::min({slice, tw * 0.5f, th * 0.5f});
    // The corners shrink together when the rectangle is smaller than two of them.
    const float d = std::min({s * sliceScale, dst.w * 0.5f, dst.h * 0.5f});
    r.DrawTextureSliced(*sprite, s, d, dst, c);
}

void Image::Draw(Renderer& r) const {
    const Node& node = GetNode();
    const Color c = FadeColor(MultiplyColor(color, stateTint), node.WorldAlpha());
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (c.a == 0 || fill <= 0.0f) return;
    const Rect dst = DrawnRect();
    if (!sprite) {
        r.FillRect({dst.x, dst.y, dst.w * fill, dst.h}, c);
        return;
    }
    // A partly filled sprite keeps its proportions: the whole picture is drawn
    // and the unfilled part is clipped away.
    if (fill < 1.0f) r.PushClip({dst.x, dst.y, dst.w * fill, dst.h});
    // The sliced call takes no angle, so a rotated node falls back to the stretched sprite.
    if (slice > 0.0f && node.rotation == 0.0f)
        DrawSliced(r, dst, c);
    else
        r.DrawTexture(*sprite, dst, c, node.rotation);
    if (fill < 1.0f) r.PopClip();
}

}  // namespace engine
