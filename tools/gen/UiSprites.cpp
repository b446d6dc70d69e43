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
#include "Sprite.h"
#include "common/Theme.h"
#include "engine/backend/sdl/FontLibrary.h"

namespace {

namespace fs = std::filesystem;
using namespace zanbel::gen;

// One row of the table below. The sprite size w by h is in pixels, and an outlinePx of 0 skips the
// outline pass, so the outline colour of such a row has no effect. The first row must stay White1,
// because the "--" picture takes its size and colours from kStyles[0] but names the White1 folder
// itself.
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

// Save collects the paths it could not write here instead of stopping, so one run reports them
// together at the end.
std::vector<fs::path> failures;

void Save(const Sprite& s, const fs::path& file) {
    if (!s.Save(file)) failures.push_back(file);
}

// Draws each picture on a fresh transparent sprite and saves it under ctx.out. Returns 1 if the
// fonts were unavailable or a file could not be written.
int GenerateUiSprites(const GeneratorContext& ctx) {
    int rc = 0;
    {
        engine::FontLibrary fonts;
        if (!fonts.Available()) {
            std::fprintf(stderr, "ui-sprites: %s\n", fonts.Error().c_str());
            // Only the pictures with text need the font, so the shapes further down are still
            // drawn, though the run counts as failed.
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
                // Two characters need twice the width, here 144 by 100 pixels, at the same text
                // size as the digits.
                Sprite s(kStyles[0].w * 2, kStyles[0].h);
                OutlinedText(s, fonts, "--", kStyles[0].px, kStyles[0].fill, kStyles[0].outline, kStyles[0].outlinePx);
                Save(s, ctx.out / "Digits/White1/notRanked.png");
            }
            // Achievement number icons: a medal with the number.
            for (int n = 1; n <= 18; ++n) {
                Sprite s(120, 120);
                // Distance to the centre minus the radius is negative inside a disc, which is what
                // Fill expects. The second disc covers all but the outer 8 pixels of the first,
                // leaving a darker rim.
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
                // Uses the canvas, text size, colours and outline of the item digits, so the sign
                // matches them when placed alongside. Change both together.
                Sprite s(60, 84);
                OutlinedText(s, fonts, "+", 70, {255, 255, 255, 255}, {40, 120, 200, 255}, 4);
                Save(s, ctx.out / "Digits/Item/sign.png");
            }
        }
        // Interface shapes, in the theme's colours. Panels and buttons are drawn
        // at twice the radius the screens slice them by (sharp on large windows).
        {
            Sprite s(256, 256);
            // The inset of 2 leaves a clear margin, so the soft edge is not cut off by the
            // picture's border.
            RoundedRect(s, 2, zanbel::theme::RadiusPanel * 2, {255, 255, 255, 255});
            Save(s, ctx.out / "UI/Panel.png");
        }
        // A button: its shadow below, the face, a soft highlight on the top half.
        auto button = [&](engine::Color face, engine::Color light, engine::Color shadow, const char* file) {
            const double r = zanbel::theme::RadiusButton * 2;
            Sprite s(512, 352);
            // The shadow box has the size of the face but sits 16 pixels lower, so a strip from
            // 334 to 350 stays visible beneath it. It must be drawn first, since each Fill goes
            // over the last.
            s.Fill([&](double x, double y) { return RoundedBox(x, y, 2, 18, 510, 350, r); }, FromTheme(shadow));
            s.Fill([&](double x, double y) { return RoundedBox(x, y, 2, 2, 510, 334, r); }, FromTheme(face));
            Rgba hl = FromTheme(light);
            // Replaces the theme colour's own alpha: 70 of 255 lets about 73% of the face show
            // through.
            hl.a = 70;
            // Lies 12 pixels inside the face at the sides, and its radius shrinks by the same 12
            // so the curves run alongside each other. The doubled button radius must therefore
            // stay above 12.
            s.Fill([&](double x, double y) { return RoundedBox(x, y, 14, 12, 498, 150, r - 12); }, hl);
            Save(s, ctx.out / file);
        };
        button(zanbel::theme::Accent, zanbel::theme::AccentLight, zanbel::theme::AccentShadow, "UI/Button.png");
        button(zanbel::theme::Calm, engine::Color::Rgb(0x6FA4E0), zanbel::theme::CalmShadow, "UI/ButtonBlue.png");
        button(zanbel::theme::Muted, engine::Color::Rgb(0xD6CEC2), engine::Color::Rgb(0x8C8276), "UI/ButtonGray.png");
        {
            Sprite s(96, 96);
            Star(s, {255, 196, 30, 255});
            Save(s, ctx.out / "UI/Star.png");
        }
        {
            Sprite s(96, 96);
            // Same canvas and shape as the star above, so the two can replace each other without
            // shifting.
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
            // The box runs from 1 to 47 in height, so a radius of 23 is exactly half of it and the
            // ends become full half circles. A different height needs a new radius.
            RoundedRect(s, 1, 23, {255, 255, 255, 255});
            Save(s, ctx.out / "UI/Gauge.png");
        }
    }
    for (const auto& f : failures) std::fprintf(stderr, "ui-sprites: cannot write %s\n", f.string().c_str());
    return rc != 0 || !failures.empty() ? 1 : 0;
}

}  // namespace

ZANBEL_GENERATOR("ui-sprites", GenerateUiSprites);
