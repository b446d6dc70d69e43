// Generates the play screen's pictures in the theme: the choice faces
// (normal, correct, wrong, grey, selected), the ○ and × marks, the
// time-up / clear / perfect / chance banners, the chance point badges and
// the difficulty stars (the item icons, the last-time badges and the pause
// button are drawn art, see assets/svg).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Generator.h"
#include "Sprite.h"
#include "common/Theme.h"
#include "engine/backend/sdl/FontLibrary.h"

namespace {

namespace fs = std::filesystem;
using namespace zanbel::gen;
namespace theme = zanbel::theme;

// Save adds each path it could not write here and the run goes on, so one bad file does not stop
// the others. GeneratePlaySprites prints the list at the end and fails if it holds anything.
std::vector<fs::path> failures;

void Save(const Sprite& s, const fs::path& file) {
    if (!s.Save(file)) failures.push_back(file);
}

// A choice face: 512 × 352, its shadow below, the face, a soft highlight; the
// same shape and slice as the interface buttons, so choices match them.
void ChoiceFace(const fs::path& file, engine::Color face, engine::Color edge) {
    // The insets below take 8 and then 16 off this radius, matching how far each inner box sits
    // inside the outer one, so the rounded corners stay concentric.
    const double r = theme::RadiusButton * 2;
    Sprite s(512, 352);
    // The shadow is the face's outline moved down 16 pixels, 18 to 350 against 2 to 334. It is
    // drawn first, so only its lower strip stays visible.
    s.Fill([&](double x, double y) { return RoundedBox(x, y, 2, 18, 510, 350, r); }, FromTheme(edge));
    s.Fill([&](double x, double y) { return RoundedBox(x, y, 2, 2, 510, 334, r); }, FromTheme(edge));
    // An inset of 8 pixels on each side leaves a rim of the edge colour around the face.
    s.Fill([&](double x, double y) { return RoundedBox(x, y, 10, 10, 502, 326, r - 8); }, FromTheme(face));
    // An alpha of 80 out of 255 lets about two thirds of the face colour through. The highlight
    // stops at y = 140, so it lies on the upper part only.
    Rgba hl{255, 255, 255, 80};
    s.Fill([&](double x, double y) { return RoundedBox(x, y, 18, 16, 494, 140, r - 16); }, hl);
    Save(s, file);
}

// ○: a thick ring.
void Ring(Sprite& s, Rgba c, double thickness) {
    // The radius runs along the middle of the stroke, and 2 pixels stay free at the border. For a
    // 256 pixel sprite and thickness 40 it is 128 - 20 - 2 = 106, so the ring covers radii 86 to
    // 126.
    const double cx = s.W() / 2.0, cy = s.H() / 2.0, r = std::min(cx, cy) - thickness / 2 - 2;
    // The value is negative inside the band, zero on its two edges and positive elsewhere, the
    // same convention as the other shapes here.
    s.Fill([&](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r) - thickness / 2; }, c);
}

// ×: two crossing rounded bars.
void Cross(Sprite& s, Rgba c, double thickness) {
    // On a 256 pixel sprite half is 99.84, so the bar ends lie about 28 pixels from the border,
    // which leaves room for the rounded caps of a 40 pixel stroke.
    const double cx = s.W() / 2.0, cy = s.H() / 2.0, half = std::min(cx, cy) * 0.78;
    auto bar = [&](double x, double y, double dir) {
        // distance to the segment from (cx-half, cy-dir*half) to (cx+half, cy+dir*half)
        const double ax = cx - half, ay = cy - dir * half, bx = cx + half, by = cy + dir * half;
        const double px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
        // Clamping the projection to the segment measures points beyond an end from that end,
        // which makes the caps round.
        const double t = std::clamp((px * vx + py * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        return std::hypot(px - vx * t, py - vy * t) - thickness / 2;
    };
    // The smaller of the two distances is the union of the bars, so the crossing is painted once
    // in a single fill.
    s.Fill([&](double x, double y) { return std::min(bar(x, y, 1), bar(x, y, -1)); }, c);
}

void Banner(engine::FontLibrary& fonts, const fs::path& file, const std::string& text, engine::Color fill,
            engine::Color outline, int px, int w = 1000, int h = 420) {
    // No background is drawn, so a banner holds just its outlined text. The default size suits the
    // large words; shorter texts pass their own width and height.
    Sprite s(w, h);
    OutlinedText(s, fonts, text, px, FromTheme(fill), FromTheme(outline), 14);
    Save(s, file);
}

int GeneratePlaySprites(const GeneratorContext& ctx) {
    const fs::path dir = ctx.out / "Quiz";
    ChoiceFace(dir / "ChoiceNormal.png", theme::Surface, theme::Wood);
    ChoiceFace(dir / "ChoiceCorrect.png", engine::Color::Rgb(0xFFE1DC), theme::Correct);
    ChoiceFace(dir / "ChoiceWrong.png", engine::Color::Rgb(0xDCE6F5), theme::Wrong);
    ChoiceFace(dir / "ChoiceGray.png", engine::Color::Rgb(0xD9D3CA), theme::Muted);
    ChoiceFace(dir / "ChoiceSelected.png", engine::Color::Rgb(0xFFE7A8), theme::Accent);
    {
        Sprite s(256, 256);
        Ring(s, FromTheme(theme::Correct), 40);
        Save(s, dir / "MarkCorrect.png");
    }
    {
        Sprite s(256, 256);
        Cross(s, FromTheme(theme::Wrong), 40);
        Save(s, dir / "MarkWrong.png");
    }
    for (int k = 1; k <= 4; ++k) {
        // k gold stars, then the rest empty, on a row of four.
        Sprite s(4 * 96, 96);
        for (int i = 0; i < 4; ++i) {
            Sprite star(96, 96);
            Star(star, i < k ? FromTheme(theme::Gold) : Rgba{210, 200, 185, 255});
            star.Surface();
            SDL_Rect to{i * 96, 0, 96, 96};
            SDL_BlitSurface(star.Surface(), nullptr, s.Surface(), &to);
        }
        Save(s, dir / ("Difficulty" + std::to_string(k) + ".png"));
    }
    int rc = 0;
    {
        engine::FontLibrary fonts;
        if (!fonts.Available()) {
            std::fprintf(stderr, "play-sprites: %s\n", fonts.Error().c_str());
            rc = 1;
        } else {
            Banner(fonts, dir / "TimeUp.png", "タイムアップ", theme::Wrong, theme::Surface, 170);
            Banner(fonts, dir / "Clear.png", "クリア！", theme::Accent, theme::Surface, 220);
            Banner(fonts, dir / "Perfect.png", "パーフェクト！", theme::Gold, theme::AccentShadow, 150, 900, 300);
            Banner(fonts, dir / "Chance.png", "ザンベルチャンス！", theme::Gold, theme::AccentShadow, 100);
            for (int points : {20, 30, 40})
                Banner(fonts, dir / ("Point" + std::to_string(points) + ".png"), "+" + std::to_string(points) + "点",
                       theme::Gold, theme::AccentShadow, 120, 520, 160);
        }
    }
    for (const auto& f : failures) std::fprintf(stderr, "play-sprites: cannot write %s\n", f.string().c_str());
    return rc != 0 || !failures.empty() ? 1 : 0;
}

}  // namespace

// The registration has to stay in this file, because the function sits in an unnamed namespace and
// cannot be named from elsewhere.
ZANBEL_GENERATOR("play-sprites", GeneratePlaySprites);
