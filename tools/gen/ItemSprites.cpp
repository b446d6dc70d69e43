// Generates the item pictures (information, name and wheel-sector plate for
// each of the six items; the icons are drawn art, see assets/svg), the item windows' pieces
// and the prize wheel screen (wheel, pointer, backgrounds, titles, counters,
// buttons), all in the theme's colours.
#include <SDL.h>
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
namespace theme = zanbel::theme;
using namespace zanbel::gen;

constexpr double kPi = 3.14159265358979323846;

// One item's texts and colours. folder becomes part of the output path, face tints the wheel plate
// and dark outlines the name.
struct ItemLook {
    const char* folder;  // "Items/<folder>/…", the entry names of the view setting
    const char* name;
    const char* info1;
    const char* info2;
    Rgba face, dark;
    bool plus;
};

// The Plus rows repeat the colours of their base rows, so both strengths of an item look related.
const ItemLook kItems[] = {
    {"Difficulty", "やさしい問題", "むずかしい問題が", "出なくなる", {76, 175, 80, 255}, {36, 110, 44, 255}, false},
    {"Selection", "選択肢へらし", "選択肢が", "ひとつ減る", {46, 109, 180, 255}, {24, 66, 120, 255}, false},
    {"Time", "スロータイム", "時間の減りが", "ゆっくりになる", {156, 82, 196, 255}, {96, 40, 130, 255}, false},
    {"DifficultyPlus", "やさしい問題＋", "もっとやさしい", "問題だけ出る", {76, 175, 80, 255}, {36, 110, 44, 255}, true},
    {"SelectionPlus", "選択肢へらし＋", "選択肢が", "ふたつ減る", {46, 109, 180, 255}, {24, 66, 120, 255}, true},
    {"TimePlus", "スロータイム＋", "時間の減りが", "半分になる", {156, 82, 196, 255}, {96, 40, 130, 255}, true},
};

const Rgba kWhite{255, 255, 255, 255};
const Rgba kGold = FromTheme(theme::Gold);
const Rgba kInk = FromTheme(theme::Ink);
const Rgba kWood = FromTheme(theme::Wood);
const Rgba kWoodDark = FromTheme(theme::WoodDark);

// Filled by Save and read at the end of GenerateItemSprites. A picture that cannot be written does
// not stop the others, and one run lists all the failed paths.
std::vector<fs::path> failures;

void Save(const Sprite& s, const fs::path& file) {
    if (!s.Save(file)) failures.push_back(file);
}

// Signed distance to the circle's edge, as Fill expects from a shape: negative inside, zero on the
// edge, positive outside.
double Circle(double x, double y, double cx, double cy, double r) { return std::hypot(x - cx, y - cy) - r; }

// Moves from a at t = 0 to b at t = 1, rounding each channel. The subtraction is done in int, so a
// falling channel works, but t is not clamped: a value well outside 0 to 1 could leave the range
// of a byte.
Rgba Mix(Rgba a, Rgba b, double t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void ItemPictures(engine::FontLibrary& fonts, const fs::path& out) {
    for (const ItemLook& it : kItems) {
        const fs::path dir = out / "Items" / it.folder;
        {
            Sprite s(520, 140);
            OutlinedText(s, fonts, it.info1, 44, kInk, kWhite, 0, -32);
            OutlinedText(s, fonts, it.info2, 44, kInk, kWhite, 0, 34);
            Save(s, dir / "Information.png");
        }
        {
            Sprite s(420, 72);
            OutlinedText(s, fonts, it.name, 46, kWhite, it.dark, 5);
            Save(s, dir / "Name.png");
        }
        {
            // The plate behind a prize on the wheel.
            Sprite s(220, 220);
            s.Fill([&](double x, double y) { return Circle(x, y, 110, 110, 106); }, kWhite);
            // Radius 96 over the white 106 leaves a white border 10 pixels wide. Mixing 72 % white
            // into the face gives a pale tint: a channel of 76 becomes 76 + 179 * 0.72, rounded to
            // 205.
            s.Fill([&](double x, double y) { return Circle(x, y, 110, 110, 96); }, Mix(it.face, kWhite, 0.72));
            Save(s, dir / "Sector.png");
        }
    }
    // The use popup's explanations, one per base kind (the strong forms share them).
    const struct {
        const char* file;
        const char* l1;
        const char* l2;
    } messages[] = {
        {"DecreaseDifficulty", "3回のプレイのあいだ", "むずかしい問題が出にくくなります"},
        {"DecreaseChoices", "3回のプレイのあいだ", "選択肢が減ってえらびやすくなります"},
        {"SlowTimeSpeed", "3回のプレイのあいだ", "制限時間の減りがゆっくりになります"},
    };
    for (const auto& m : messages) {
        Sprite s(840, 150);
        OutlinedText(s, fonts, m.l1, 42, FromTheme(theme::InkSoft), kWhite, 0, -36);
        OutlinedText(s, fonts, m.l2, 46, kInk, kWhite, 0, 36);
        Save(s, out / "Items/Message" / (std::string(m.file) + ".png"));
    }
    {
        Sprite s(150, 84);
        RoundedRect(s, 2, 30, FromTheme(theme::Muted));
        // Dark on the grey pill: white on it is too faint to read.
        OutlinedText(s, fonts, "未使用", 40, kInk, kInk, 0, -2);
        Save(s, out / "Items/Unused.png");
    }
    // Draws a raised button from two boxes of the same size. The face lies 8 pixels higher than
    // the shadow, which therefore shows as a lip along the bottom. The corner radius follows the
    // height: 43.2 for 120 pixels, 72 for 200.
    auto button = [&](const char* file, const char* caption, Rgba face, Rgba shadow, int w, int h, int px) {
        Sprite s(w, h);
        const double r = h * 0.36;
        s.Fill([&](double x, double y) { return RoundedBox(x, y, 2, 10, w - 2, h - 2, r); }, shadow);
        s.Fill([&](double x, double y) { return RoundedBox(x, y, 2, 2, w - 2, h - 10, r); }, face);
        Rgba hl = kWhite;
        // At alpha 60 of 255 the white band on the upper part of the button lets the face colour
        // show through.
        hl.a = 60;
        s.Fill([&](double x, double y) { return RoundedBox(x, y, 12, 8, w - 12, h * 0.45, r - 8); }, hl);
        OutlinedText(s, fonts, caption, px, kWhite, shadow, 3, -6);
        Save(s, out / file);
    };
    const Rgba accent = FromTheme(theme::Accent), accentShadow = FromTheme(theme::AccentShadow);
    const Rgba muted = FromTheme(theme::Muted), mutedShadow{140, 130, 118, 255};
    // The active and inactive versions have the same size, so exchanging one picture for the other
    // does not shift the layout.
    button("Items/UseButton.png", "つかう", accent, accentShadow, 240, 120, 48);
    button("Items/UseButtonOff.png", "つかう", muted, mutedShadow, 240, 120, 48);
    button("Roulette/StartAble.png", "スタート！", accent, accentShadow, 640, 200, 84);
    button("Roulette/StartUnable.png", "また明日", muted, mutedShadow, 640, 200, 84);
    button("Roulette/Stop.png", "ストップ！", FromTheme(theme::Calm), FromTheme(theme::CalmShadow), 640, 200, 84);
}

// The wheel: six bright wedges, white spokes, a wooden rim with gold lamps
// and a hub. Wedge k is centred 60k degrees counter-clockwise from the top,
// so a reel turned clockwise by 60k degrees brings it under the pointer.
void Wheel(const fs::path& out) {
    const int n = 900;
    const double c = n / 2.0, rim = 446, face = 404;
    const Rgba colours[6] = {{239, 83, 80, 255}, {255, 167, 38, 255}, {255, 213, 79, 255},
                             {102, 187, 106, 255}, {66, 165, 245, 255}, {171, 71, 188, 255}};
    // Painted from back to front: shadow, rim, wedges, spokes, lamps, hub. Later shapes cover the
    // rough ends of earlier ones, so the order matters.
    Sprite s(n, n);
    s.Fill([&](double x, double y) { return Circle(x, y, c, c + 10, rim); }, {0, 0, 0, 60});
    s.Fill([&](double x, double y) { return Circle(x, y, c, c, rim); }, kWoodDark);
    s.Fill([&](double x, double y) { return Circle(x, y, c, c, rim - 10); }, kWood);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Adding 0.5 measures from the centre of the pixel rather than its corner, which keeps
            // the wheel symmetrical about c.
            const double dx = x + 0.5 - c, dy = y + 0.5 - c, d = std::hypot(dx, dy);
            // The extra pixel leaves room for the soft edge: the coverage passed to Blend falls
            // from 1 at d = 403.5 to 0 at d = 404.5.
            if (d > face + 1) continue;
            // Clockwise angle from the top, then the wedge whose centre is nearest.
            double a = std::atan2(dx, -dy) * 180 / kPi;
            // Negating turns the clockwise angle counter-clockwise, 30 shifts the range so that a
            // wedge reaches 30 degrees to both sides of its centre, and 360 keeps the argument of
            // fmod positive. A pixel 60 degrees counter-clockwise has a = -60, giving 450, then
            // 90, and so wedge 1.
            a = std::fmod(-a + 360.0 + 30.0, 360.0);
            const int k = static_cast<int>(a / 60.0) % 6;
            Rgba col = colours[k];
            // Lightens towards the hub, by up to 18 %. Just beyond the face t falls slightly below
            // 0, by less than 0.0005, which the rounding in Mix absorbs.
            col = Mix(col, kWhite, 0.18 * (1.0 - d / face));
            s.Blend(x, y, col, face + 0.5 - d);
        }
    for (int k = 0; k < 6; ++k) {
        // The extra 30 degrees put the spokes on the borders between wedges, halfway between two
        // centres.
        const double a = (k * 60 + 30) * kPi / 180;
        // Unit vector along the spoke for a clockwise angle from the top; y is negated because it
        // grows downwards in the picture.
        const double ux = std::sin(a), uy = -std::cos(a);
        s.Fill(
            [&](double x, double y) {
                const double px = x - c, py = y - c, along = px * ux + py * uy;
                // A positive distance paints nothing. Without these limits the spoke would be an
                // endless line, running through the centre to the opposite side and out over the
                // rim.
                if (along < 0 || along > face) return 10.0;
                // The cross product with the unit vector is the distance from the spoke's middle
                // line, so subtracting 4 makes it 8 pixels wide.
                return std::abs(px * uy - py * ux) - 4.0;
            },
            kWhite);
    }
    // 24 lamps at 15 degree steps, gold and white in turn, starting with gold at the top. Their
    // centres lie at radius 424 and they reach from 414 to 434, inside the rim's band between 404
    // and 446.
    for (int i = 0; i < 24; ++i) {
        const double a = i * 15 * kPi / 180;
        const double lx = c + std::sin(a) * (rim - 22), ly = c - std::cos(a) * (rim - 22);
        s.Fill([&](double x, double y) { return Circle(x, y, lx, ly, 10); }, i % 2 ? kWhite : kGold);
    }
    // The hub hides the point where the six spokes meet.
    s.Fill([&](double x, double y) { return Circle(x, y, c, c, 78); }, kWoodDark);
    s.Fill([&](double x, double y) { return Circle(x, y, c, c, 66); }, kGold);
    s.Fill([&](double x, double y) { return Circle(x, y, c - 14, c - 18, 22); }, {255, 255, 255, 110});
    Save(s, out / "Roulette/Wheel.png");

    Sprite p(140, 160);
    // grow moves all three edges outwards, so one formula gives both the border and the body. The
    // slanted normals (0.86, 0.5) have a length close to 1, which keeps the result near a true
    // distance in pixels.
    auto tri = [&](double x, double y, double grow) {
        // A downward triangle: three half-planes.
        const double e1 = (y - 16) * -1 - grow, e2 = ((x - 70) * 0.86 + (y - 150) * 0.5) - grow,
                     e3 = (-(x - 70) * 0.86 + (y - 150) * 0.5) - grow;
        // The largest of the three is negative only where all are, which is the inside of the
        // triangle. At (70, 40) with grow 0 they are -24, -55 and -55, so the result is -24.
        return std::max({e1, e2, e3});
    };
    // The grown dark triangle goes first; the gold one on top leaves its edge visible as a border.
    p.Fill([&](double x, double y) { return tri(x, y, 8); }, kWoodDark);
    p.Fill([&](double x, double y) { return tri(x, y, 0); }, kGold);
    p.Fill([&](double x, double y) { return Circle(x, y, 70, 40, 16); }, kWhite);
    Save(p, out / "Roulette/Pointer.png");
}

// Backgrounds: a sunburst of soft rays; the weekend one in night blue and gold.
void Background(const fs::path& file, Rgba inner, Rgba outer, Rgba ray) {
    const int w = 540, h = 960;
    Sprite s(w, h);
    const double cx = w / 2.0, cy = h * 0.46;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // t runs from 0 at the centre towards 1 at 595.2 pixels. The farthest corner is about
            // 584 away, so the cap takes effect only if the proportions change; Mix relies on t
            // not passing 1.
            const double t = std::min(1.0, std::hypot(dx, dy) / (h * 0.62));
            Rgba col = Mix(inner, outer, t);
            // atan2 gives -180 to 180 degrees; adding 360 keeps the value positive for fmod.
            const double a = std::atan2(dy, dx) * 180 / kPi + 360;
            // Half of each 20 degree step is tinted, which makes 18 rays. 20 divides 360 evenly,
            // so no seam appears where the angle wraps. The factor 1 - t fades the rays out
            // towards the corners.
            if (std::fmod(a, 20.0) < 10.0) col = Mix(col, ray, 0.35 * (1 - t));
            s.Blend(x, y, col, 1.0);
        }
    Save(s, file);
}

// The edge box extends 10 pixels past the face at the sides and 16 below, so it reads as a rim
// with a thicker base. The same edge colour is used for the lettering.
void Banner(engine::FontLibrary& fonts, const fs::path& file, const char* text, Rgba face, Rgba edge, Rgba ink) {
    Sprite s(960, 220);
    s.Fill([&](double x, double y) { return RoundedBox(x, y, 4, 20, 956, 216, 70); }, edge);
    s.Fill([&](double x, double y) { return RoundedBox(x, y, 14, 14, 946, 200, 62); }, face);
    OutlinedText(s, fonts, text, 92, ink, edge, 6, -4);
    Save(s, file);
}

void RouletteScreen(engine::FontLibrary& fonts, const fs::path& out) {
    Background(out / "Roulette/BackgroundNormal.png", FromTheme(theme::Background), {250, 206, 140, 255},
               {255, 255, 255, 255});
    Background(out / "Roulette/BackgroundSpecial.png", {70, 40, 130, 255}, {20, 14, 60, 255}, kGold);
    Banner(fonts, out / "Roulette/TitleNormal.png", "デイリールーレット", FromTheme(theme::Accent),
           FromTheme(theme::AccentShadow), kWhite);
    Banner(fonts, out / "Roulette/TitleSpecial.png", "週末スペシャル", kGold, {150, 80, 0, 255}, kWhite);
    // Writes Count0.png to Count2.png. Zero is lettered in white instead of gold, so an exhausted
    // count stands out.
    for (int n = 0; n <= 2; ++n) {
        Sprite s(420, 110);
        s.Fill([&](double x, double y) { return RoundedBox(x, y, 2, 2, 418, 108, 54); }, {0, 0, 0, 120});
        OutlinedText(s, fonts, "のこり " + std::to_string(n) + " 回", 60, n ? kGold : kWhite, kWoodDark, 4, -2);
        Save(s, out / ("Roulette/Count" + std::to_string(n) + ".png"));
    }
}

int GenerateItemSprites(const GeneratorContext& ctx) {
    engine::FontLibrary fonts;
    // Checked before anything is drawn: without a font the captions cannot be made, so the run
    // ends with an error and writes no pictures, not even those without text.
    if (!fonts.Available()) {
        std::fprintf(stderr, "item-sprites: %s\n", fonts.Error().c_str());
        return 1;
    }
    ItemPictures(fonts, ctx.out);
    Wheel(ctx.out);
    RouletteScreen(fonts, ctx.out);
    for (const auto& f : failures) std::fprintf(stderr, "item-sprites: cannot write %s\n", f.string().c_str());
    return failures.empty() ? 0 : 1;
}

}  // namespace

ZANBEL_GENERATOR("item-sprites", GenerateItemSprites);
