/*
 * Cuts the texture and the destination into matching three by three grids and has DrawTexturePart
 * stretch each source cell over its counterpart, row by row.
 */
#include "engine/scene/Renderer.h"

#include "engine/assets/Texture.h"

namespace engine {

void Renderer::DrawTextureSliced(const Texture& t, float border, float corner, const Rect& dst, Color tint) {
    const float tw = static_cast<float>(t.Width()), th = static_cast<float>(t.Height());
    const float s = border, d = corner;
    const float sx[4] = {0, s, tw - s, tw}, sy[4] = {0, s, th - s, th};
    // With dst.x 100, dst.w 300 and corner 20 the cuts fall at 100, 120, 380 and 400; only the
    // middle column widens with dst.w.
    const float dx[4] = {dst.x, dst.x + d, dst.x + dst.w - d, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + d, dst.y + dst.h - d, dst.y + dst.h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            DrawTexturePart(t, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
                            {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]}, tint);
}

}  // namespace engine
