/*
 * Draws pictures in memory and writes them out as PNG files. Shapes reach the pixels through
 * Blend, one pixel at a time with a coverage, while text is rendered by SDL_ttf and laid on by
 * BlitCentered. Both change the one surface the sprite owns, so later drawing covers earlier
 * drawing.
 */
#include "Sprite.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/FontLibrary.h"

namespace zanbel::gen {

Sprite::Sprite(int w, int h) : s_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
    SDL_FillRect(s_, nullptr, 0);
}
Sprite::~Sprite() { SDL_FreeSurface(s_); }

void Sprite::Blend(int x, int y, Rgba c, double coverage) {
    if (x < 0 || y < 0 || x >= s_->w || y >= s_->h || coverage <= 0) return;
    auto* p = static_cast<std::uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
    double a = c.a / 255.0 * std::min(1.0, coverage);
    double da = p[3] / 255.0;
    // Colours are stored unmultiplied, so the mix is divided by the resulting alpha. Opaque red at
    // coverage 0.5 on an empty pixel gives a = oa = 0.5: red stays 255 and alpha becomes 128.
    double oa = a + da * (1 - a);
    if (oa <= 0) return;
    for (int i = 0; i < 3; ++i) {
        double sc = (&c.r)[i], dc = p[i];
        p[i] = static_cast<std::uint8_t>(std::lround((sc * a + dc * da * (1 - a)) / oa));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}

void Sprite::BlitCentered(SDL_Surface* pic, int cx, int cy) {
    SDL_Rect dst{cx - pic->w / 2, cy - pic->h / 2, pic->w, pic->h};
    SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(pic, nullptr, s_, &dst);
}

bool Sprite::Save(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    return IMG_SavePNG(s_, file.string().c_str()) == 0;
}

// Measures against the box shrunk by r on each side, then subtracts r to round the corners. For a
// box from 0 to 10 with r = 2, the centre gives qx = qy = -3, so the result is -3 - 2 = -5.
double RoundedBox(double x, double y, double x0, double y0, double x1, double y1, double r) {
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    double hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

void RoundedRect(Sprite& s, double inset, double radius, Rgba c) {
    s.Fill([&](double x, double y) { return RoundedBox(x, y, inset, inset, s.W() - inset, s.H() - inset, radius); }, c);
}

// A digit or short text with an outline, centred in the sprite.
bool OutlinedText(Sprite& s, engine::FontLibrary& fonts, const std::string& text, int px, Rgba fill, Rgba outline,
                  int outlinePx, int dy) {
    TTF_Font* f = fonts.Get(px, true);
    if (!f) return false;
    // The words stay inside the picture with their outline: a word too long
    // for it is set smaller rather than cut at both edges.
    for (int w = 0, h = 0; px > 8 && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 && w + 2 * outlinePx + 4 > s.W();) {
        // Each pass takes about 5% off: size 150 with outline 10 becomes 142 with 9. An outline
        // never shrinks below 1 pixel, and the loop ends at size 8 even if the text is still too
        // wide.
        px = std::max(8, px * 95 / 100);
        outlinePx = std::max(outlinePx > 0 ? 1 : 0, outlinePx * 95 / 100);
        if (!(f = fonts.Get(px, true))) return false;
    }
    if (outlinePx > 0) {
        TTF_SetFontOutline(f, outlinePx);
        SDL_Surface* o = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{outline.r, outline.g, outline.b, outline.a});
        // The outline is a setting of the font itself, so it is cleared before the fill is
        // rendered from the same font.
        TTF_SetFontOutline(f, 0);
        if (!o) return false;
        s.BlitCentered(o, s.W() / 2, s.H() / 2 + dy);
        SDL_FreeSurface(o);
    }
    SDL_Surface* t = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{fill.r, fill.g, fill.b, fill.a});
    if (!t) return false;
    s.BlitCentered(t, s.W() / 2, s.H() / 2 + dy);
    SDL_FreeSurface(t);
    return true;
}

void Star(Sprite& s, Rgba c) {
    std::vector<std::pair<double, double>> pts;
    // The centre sits 4% low because the top point reaches a full radius up, the lower points only
    // about 0.81 of it down.
    double cx = s.W() / 2.0, cy = s.H() / 2.0 + s.H() * 0.04, ro = s.W() * 0.48, ri = ro * 0.45;
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? ri : ro;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    // Coverage from a 4×4 supersampled even-odd test: simple and exact enough for an icon.
    for (int y = 0; y < s.H(); ++y)
        for (int x = 0; x < s.W(); ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
                    bool in = false;
                    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                        auto [xi, yi] = pts[i];
                        auto [xj, yj] = pts[j];
                        // Each edge crossed to the right of the sample flips the result. The first
                        // test also skips level edges, where the division would be by zero.
                        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
                    }
                    inside += in;
                }
            s.Blend(x, y, c, inside / 16.0);
        }
}

}  // namespace zanbel::gen
