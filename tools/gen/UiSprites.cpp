// Generates the digit pictures of every digit style and the basic interface
// sprites (panels, buttons, stars, icons) into the build tree.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Generator.h"
#include "engine/backend/sdl/FontLibrary.h"

namespace {

namespace fs = std::filesystem;

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A transparent RGBA picture with "over" blending and coverage from signed distances.
class Sprite {
public:
    Sprite(int w, int h) : s_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(s_, nullptr, 0);
    }
    ~Sprite() { SDL_FreeSurface(s_); }
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    int W() const { return s_->w; }
    int H() const { return s_->h; }
    SDL_Surface* Surface() const { return s_; }

    void Blend(int x, int y, Rgba c, double coverage) {
        if (x < 0 || y < 0 || x >= s_->w || y >= s_->h || coverage <= 0) return;
        auto* p = static_cast<std::uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
        double a = c.a / 255.0 * std::min(1.0, coverage);
        double da = p[3] / 255.0;
        double oa = a + da * (1 - a);
        if (oa <= 0) return;
        for (int i = 0; i < 3; ++i) {
            double sc = (&c.r)[i], dc = p[i];
            p[i] = static_cast<std::uint8_t>(std::lround((sc * a + dc * da * (1 - a)) / oa));
        }
        p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
    }
    // Fills where dist(x, y) < 0, with a one-pixel soft edge.
    template <class F>
    void Fill(F dist, Rgba c) {
        for (int y = 0; y < s_->h; ++y)
            for (int x = 0; x < s_->w; ++x) Blend(x, y, c, 0.5 - dist(x + 0.5, y + 0.5));
    }
    void BlitCentered(SDL_Surface* pic, int cx, int cy) {
        SDL_Rect dst{cx - pic->w / 2, cy - pic->h / 2, pic->w, pic->h};
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(pic, nullptr, s_, &dst);
    }
    bool Save(const fs::path& file) const {
        fs::create_directories(file.parent_path());
        return IMG_SavePNG(s_, file.string().c_str()) == 0;
    }

private:
    SDL_Surface* s_;
};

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
                  int outlinePx, int dy = 0) {
    TTF_Font* f = fonts.Get(px, true);
    if (!f) return false;
    if (outlinePx > 0) {
        TTF_SetFontOutline(f, outlinePx);
        SDL_Surface* o = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{outline.r, outline.g, outline.b, outline.a});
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

struct DigitStyle {
    const char* folder;
    int w, h, px;
    Rgba fill, outline;
    int outlinePx;
};

// One folder per digit style; the game finds "Digits/<style>/no<d>".
const DigitStyle kStyles[] = {
    {"White1", 72, 100, 84, {255, 255, 255, 255}, {70, 45, 25, 255}, 5},
    {"White2", 96, 132, 112, {255, 255, 255, 255}, {214, 96, 40, 255}, 7},
    {"Red", 96, 132, 112, {226, 46, 46, 255}, {255, 255, 255, 255}, 6},
    {"AnswwerTime", 64, 88, 74, {255, 214, 64, 255}, {90, 60, 10, 255}, 4},
    {"Black", 72, 100, 84, {30, 30, 30, 255}, {255, 255, 255, 0}, 0},
    {"Date", 48, 66, 56, {235, 235, 240, 255}, {40, 50, 80, 255}, 3},
};

std::vector<fs::path> failures;

void Save(const Sprite& s, const fs::path& file) {
    if (!s.Save(file)) failures.push_back(file);
}

void Star(Sprite& s, Rgba c) {
    std::vector<std::pair<double, double>> pts;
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
                        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
                    }
                    inside += in;
                }
            s.Blend(x, y, c, inside / 16.0);
        }
}

int GenerateUiSprites(const GeneratorContext& ctx) {
    int rc = 0;
    {
        engine::FontLibrary fonts;
        if (!fonts.Available()) {
            std::fprintf(stderr, "ui-sprites: %s\n", fonts.Error().c_str());
            rc = 1;
        } else {
            for (const auto& st : kStyles) {
                for (int d = 0; d <= 9; ++d) {
                    Sprite s(st.w, st.h);
                    OutlinedText(s, fonts, std::to_string(d), st.px, st.fill, st.outline, st.outlinePx);
                    Save(s, ctx.out / "Digits" / st.folder / ("no" + std::to_string(d) + ".png"));
                }
            }
            {
                Sprite s(kStyles[0].w * 2, kStyles[0].h);
                OutlinedText(s, fonts, "--", kStyles[0].px, kStyles[0].fill, kStyles[0].outline, kStyles[0].outlinePx);
                Save(s, ctx.out / "Digits/White1/notRanked.png");
            }
            // Achievement number icons: a medal with the number.
            for (int n = 1; n <= 18; ++n) {
                Sprite s(120, 120);
                s.Fill([&](double x, double y) { return std::hypot(x - 60, y - 60) - 56; }, {176, 120, 40, 255});
                s.Fill([&](double x, double y) { return std::hypot(x - 60, y - 60) - 48; }, {250, 204, 90, 255});
                OutlinedText(s, fonts, std::to_string(n), 60, {120, 70, 10, 255}, {255, 240, 200, 255}, 2);
                Save(s, ctx.out / "Digits/Achievement" / ("no" + std::to_string(n) + ".png"));
            }
            // The signed number style of the item popups.
            for (int d = 0; d <= 9; ++d) {
                Sprite s(60, 84);
                OutlinedText(s, fonts, std::to_string(d), 70, {255, 255, 255, 255}, {40, 120, 200, 255}, 4);
                Save(s, ctx.out / "Digits/Item" / ("no" + std::to_string(d) + ".png"));
            }
            {
                Sprite s(60, 84);
                OutlinedText(s, fonts, "+", 70, {255, 255, 255, 255}, {40, 120, 200, 255}, 4);
                Save(s, ctx.out / "Digits/Item/sign.png");
            }
        }
        // Interface shapes.
        {
            Sprite s(256, 256);
            RoundedRect(s, 2, 40, {255, 255, 255, 255});
            Save(s, ctx.out / "UI/Panel.png");
        }
        {
            Sprite s(512, 160);
            RoundedRect(s, 2, 70, {176, 84, 30, 255});
            s.Fill([&](double x, double y) { return RoundedBox(x, y, 2, 2, 510, 146, 70); }, {240, 128, 56, 255});
            Save(s, ctx.out / "UI/Button.png");
        }
        {
            Sprite s(512, 160);
            RoundedRect(s, 2, 70, {40, 96, 170, 255});
            s.Fill([&](double x, double y) { return RoundedBox(x, y, 2, 2, 510, 146, 70); }, {70, 146, 230, 255});
            Save(s, ctx.out / "UI/ButtonBlue.png");
        }
        {
            Sprite s(96, 96);
            Star(s, {255, 196, 30, 255});
            Save(s, ctx.out / "UI/Star.png");
        }
        {
            Sprite s(96, 96);
            Star(s, {200, 200, 200, 255});
            Save(s, ctx.out / "UI/StarEmpty.png");
        }
        {
            Sprite s(128, 128);
            s.Fill([](double x, double y) { return std::hypot(x - 64, y - 64) - 62; }, {255, 255, 255, 255});
            Save(s, ctx.out / "UI/Circle.png");
        }
        {
            Sprite s(512, 48);
            RoundedRect(s, 1, 23, {255, 255, 255, 255});
            Save(s, ctx.out / "UI/Gauge.png");
        }
    }
    for (const auto& f : failures) std::fprintf(stderr, "ui-sprites: cannot write %s\n", f.string().c_str());
    return rc != 0 || !failures.empty() ? 1 : 0;
}

}  // namespace

ZANBEL_GENERATOR("ui-sprites", GenerateUiSprites);
