// Generates the gallery: one picture per rank ("illust/1" ... "illust/13"),
// each a different scene the player uncovers piece by piece, and the
// completion mark of the achievement list's rows.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Generator.h"
#include "IllustrationPainter.h"
#include "Sprite.h"
#include "common/Theme.h"
#include "engine/backend/sdl/FontLibrary.h"

namespace {

namespace fs = std::filesystem;
using namespace zanbel::gen;

// Paints thirteen scenes and one round stamp and writes them as PNG files below the output folder.
// GenerateIllustrations walks kScenes, gives each scene function a fresh Sprite of W by H wrapped
// in a Painter, and saves it under its table position plus one. A scene is a list of Painter calls
// in back-to-front order, so moving a call changes what hides what. Scattered details take their
// places from a Seq that is local to the scene and seeded with its number, so scenes do not
// disturb one another. Many coordinates are fixed pixel numbers, with y growing downwards, and do
// not follow W and H.
constexpr double W = zanbel::theme::IllustWidth;
constexpr double H = zanbel::theme::IllustHeight;

// Splits 0xRRGGBB by shifting and letting the cast keep the low eight bits: C(0xFFB36B) gives red
// 255, green 179, blue 107. Alpha is separate and opaque unless given, so it must stay within 0 to
// 255.
Rgba C(std::uint32_t rgb, int a = 255) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
            static_cast<std::uint8_t>(a)};
}

// A fixed sequence, so every build draws the same stars and petals.
struct Seq {
    std::uint32_t s;
    double Next() {
        // Relies on unsigned 32-bit wrap-around, so s must keep exactly that type. Every call
        // advances the state, which means adding or removing one draw shifts all later values in
        // the same scene.
        s = s * 1664525u + 1013904223u;
        // Drops the low eight bits and divides the remaining 24 by 2^24, so the result is at least
        // 0 and always below 1. With seed 3 the state becomes 1018897798, which gives 3980069 /
        // 16777216, about 0.237.
        return (s >> 8) / 16777216.0;
    }
    double In(double a, double b) { return a + (b - a) * Next(); }
};

// `base` is the y of the foot and h the whole height. For base 1150 and h 360 the trunk spans y
// 1078 to 1150, and the three tiers start at 790, 880 and 970, each 144 high. The tiers therefore
// overlap, and the last one ends at 1114, hiding the upper half of the trunk.
void Pine(Painter& p, double x, double base, double h, Rgba c) {
    p.Box(x - h * 0.04, base - h * 0.2, x + h * 0.04, base, C(0x5A3A1E));
    for (int i = 0; i < 3; ++i) {
        const double top = base - h + i * h * 0.25, w = h * (0.22 + 0.1 * i);
        p.Polygon({{x, top}, {x + w, top + h * 0.4}, {x - w, top + h * 0.4}}, c);
    }
}

// 1: a mountain at sunrise over a still lake.
void Mountain(Painter& p) {
    p.Gradient(0, 800, C(0xFFB36B), C(0xFFE9C2));
    p.Circle(700, 360, 110, C(0xFFF3B0, 230));
    p.Circle(700, 360, 80, C(0xFFD24A));
    p.Cloud(220, 220, 260, C(0xFFFFFF, 200));
    p.Polygon({{80, 800}, {480, 250}, {880, 800}}, C(0x4A5F8C));
    p.Polygon({{400, 360}, {480, 250}, {560, 360}, {530, 390}, {500, 360}, {460, 395}, {430, 365}}, C(0xFFFFFF));
    p.Wave(720, 25, 700, 0.1, 820, C(0x5E9B4F));
    // Opaque water from y = 800 down, painted after the hills so that it cuts off the strip of
    // them reaching to 820 and leaves a level shoreline.
    p.Gradient(800, H, C(0x7FB5D9), C(0x3D6FA0));
    // The reflection shares the mountain's base line at y = 800 but points down, 440 deep against
    // 550 high, and its alpha of 90 lets the water show through.
    p.Polygon({{80, 800}, {480, 1240}, {880, 800}}, C(0x4A5F8C, 90));
    // Glints below the sun, shrinking from 280 wide at y = 900 to 170 at y = 1100. The .0 matters:
    // it makes each sum a double, because a braced Pt does not accept a non-constant int.
    for (int i = 0; i < 6; ++i) p.Line({560.0 + i * 12, 900.0 + i * 40}, {840.0 - i * 10, 900.0 + i * 40}, 6, C(0xFFE9A0, 150));
    p.Wave(1150, 15, 300, 0, H, C(0x4E8A3C));
}

// 2: a sailing boat on a summer sea.
void Sea(Painter& p) {
    p.Gradient(0, 700, C(0x5BB4F0), C(0xCDEBFF));
    p.Cloud(250, 260, 300, C(0xFFFFFF, 235));
    p.Cloud(730, 170, 220, C(0xFFFFFF, 220));
    p.Circle(820, 110, 60, C(0xFFF1A0));
    p.Gradient(700, H, C(0x2D86C8), C(0x12508A));
    // The bottom lies only 20 below the wave's y, so these are thin foam strips and not filled
    // seas. They get taller and longer towards the viewer, and the hull painted next covers them.
    for (int i = 0; i < 6; ++i) p.Wave(760 + i * 90, 10 + i * 2, 200 + i * 30, i * 0.3, 780 + i * 90, C(0xFFFFFF, 80));
    p.Polygon({{300, 880}, {700, 880}, {640, 960}, {360, 960}}, C(0x8A4B22));
    p.Line({500, 880}, {500, 460}, 12, C(0x5A3A1E));
    p.Polygon({{510, 470}, {720, 850}, {510, 850}}, C(0xFFFFFF));
    p.Polygon({{490, 520}, {330, 850}, {490, 850}}, C(0xF3E3C2));
    p.Polygon({{505, 460}, {580, 480}, {505, 500}}, C(0xD23C3C));
    for (int i = 0; i < 3; ++i) {
        const double x = 160 + i * 90, y = 420 + (i % 2) * 40;
        p.Line({x - 30, y - 14}, {x, y}, 6, C(0x34495E));
        p.Line({x, y}, {x + 30, y - 14}, 6, C(0x34495E));
    }
}

// 3: a crescent moon over a sleeping village.
void NightSky(Painter& p) {
    p.Gradient(0, H, C(0x0E1A40), C(0x2C4A80));
    Seq seq{3};
    for (int i = 0; i < 90; ++i) p.Circle(seq.In(0, W), seq.In(0, 900), seq.In(1.5, 4.5), C(0xFFFFFF, 200));
    for (int i = 0; i < 6; ++i) p.Star(seq.In(60, 900), seq.In(60, 700), seq.In(14, 24), C(0xFFE27A));
    // The faint halo has to come before the crescent, or it would tint it. The crescent's cutting
    // disc is moved right and up, which leaves the lit edge at the lower left.
    p.Circle(680, 300, 170, C(0xFFF6C8, 40));
    p.Crescent(680, 300, 130, 55, -35, C(0xFFEFA8));
    p.Wave(950, 40, 900, 0.2, H, C(0x1B2E55));
    p.Wave(1050, 30, 600, 0.6, H, C(0x13213F));
    for (int i = 0; i < 3; ++i) {
        const double x = 180 + i * 250, y = 1040 - i * 20;
        p.Box(x, y, x + 160, y + 140, C(0x2A2440));
        p.Polygon({{x - 20, y}, {x + 80, y - 80}, {x + 180, y}}, C(0x3B2F55));
        p.Box(x + 55, y + 40, x + 105, y + 90, C(0xFFD35C), 6);
    }
}

// 4: cherry trees in full bloom along a path.
void Blossom(Painter& p) {
    p.Gradient(0, 900, C(0xBFE3FF), C(0xFFF4F8));
    p.Gradient(900, H, C(0x9BCB72), C(0x6FA650));
    // The path narrows to 120 wide at the horizon and opens to 560 at the bottom edge, which gives
    // the depth.
    p.Polygon({{420, 900}, {540, 900}, {760, H}, {200, H}}, C(0xE9D3A8));
    Seq seq{4};
    // Each row is the trunk's x, the y of its foot, and a scale that multiplies every size of the
    // tree.
    const double trees[][3] = {{170, 860, 1.1}, {790, 880, 1.0}, {480, 820, 0.7}};
    for (const auto& t : trees) {
        const double x = t[0], base = t[1], k = t[2];
        p.Box(x - 22 * k, base - 320 * k, x + 22 * k, base, C(0x6B4226));
        p.Line({x, base - 250 * k}, {x - 110 * k, base - 380 * k}, 18 * k, C(0x6B4226));
        p.Line({x, base - 230 * k}, {x + 120 * k, base - 360 * k}, 18 * k, C(0x6B4226));
        // Fourteen discs gather around 380 * k above the foot, the height where the left branch
        // ends, so the blossom covers the branches painted before it. Each disc gets its own mix
        // of the two pinks.
        for (int i = 0; i < 14; ++i)
            p.Circle(x + seq.In(-220, 220) * k, base - 380 * k + seq.In(-150, 110) * k, seq.In(70, 110) * k,
                     Mix(C(0xFFB7CE), C(0xFFE1EA), seq.Next()));
    }
    for (int i = 0; i < 60; ++i) p.Ellipse(seq.In(0, W), seq.In(300, H), 9, 6, C(0xFF9EBB, 220));
}

// 5: a castle of white walls and layered roofs.
void Castle(Painter& p) {
    p.Gradient(0, 1000, C(0x7EC8F2), C(0xE3F4FF));
    p.Cloud(760, 250, 280, C(0xFFFFFF, 230));
    p.Polygon({{130, 1080}, {830, 1080}, {760, 900}, {200, 900}}, C(0x8C8C8C));
    for (int i = 0; i < 7; ++i) p.Line({210.0 + i * 10, 930.0 + i * 22}, {750.0 - i * 10, 930.0 + i * 22}, 3, C(0x6E6E6E));
    // Rows are left edge, top and bottom, from the lowest storey up. Each bottom equals the top of
    // the storey below (700, then 530), so a change to one height needs the same change in its
    // neighbour.
    const double floors[][3] = {{260, 700, 900}, {300, 530, 700}, {350, 380, 530}};
    for (const auto& f : floors) {
        // The right edge mirrors the left one around W / 2, while the top roof, the ornament and
        // the door are fixed around x = 480. They line up only while W is 960.
        const double x0 = f[0], top = f[1], bottom = f[2], x1 = W - x0;
        // The wall starts 40 below the storey's top and the roof reaches down to 70, so the roof,
        // painted second, overlaps the wall by 30 and leaves no gap.
        p.Box(x0, top + 40, x1, bottom, C(0xFAF7EE));
        p.Polygon({{x0 - 60, top + 70}, {x0 + 40, top}, {x1 - 40, top}, {x1 + 60, top + 70}}, C(0x2F4858));
        // Windows end 135 below the storey's top, which still fits the lowest storey height, 530 -
        // 380 = 150. A window starts before x1 - 40 and is 30 wide, so it cannot run over the
        // right edge of the wall.
        for (double x = x0 + 40; x < x1 - 40; x += 70) p.Box(x, top + 95, x + 30, top + 135, C(0x2F4858), 4);
    }
    p.Polygon({{360, 380}, {480, 250}, {600, 380}}, C(0x2F4858));
    p.Polygon({{452, 262}, {480, 215}, {508, 262}}, C(0xFFC41E));
    p.Box(440, 800, 520, 900, C(0x5A3A1E), 30);
    p.Gradient(1080, H, C(0x5E9B4F), C(0x3F7A36));
    Pine(p, 90, 1150, 360, C(0x2F6B3A));
    Pine(p, 880, 1170, 320, C(0x2F6B3A));
}

// 6: a shrine gate standing in the sea at sunset.
void Gate(Painter& p) {
    p.Gradient(0, 820, C(0xF2784B), C(0xFFD37A));
    p.Circle(480, 700, 170, C(0xFFF0B0, 120));
    p.Circle(480, 700, 120, C(0xFFE070));
    p.Gradient(820, H, C(0xE07A4B), C(0x7A3B4E));
    // Bars of sunlight widen with depth, from 200 at y = 860 to 272 at y = 1160. They are painted
    // before the gate, so its pillars stand in front of them.
    for (int i = 0; i < 7; ++i) p.Line({380.0 - i * 6, 860.0 + i * 50}, {580.0 + i * 6, 860.0 + i * 50}, 8, C(0xFFE070, 140));
    const Rgba red = C(0xC8321E), dark = C(0x3B1A14);
    p.Box(250, 430, 300, 1050, red);
    p.Box(660, 430, 710, 1050, red);
    p.Box(200, 520, 760, 560, red);
    p.Polygon({{130, 390}, {830, 390}, {800, 450}, {160, 450}}, red);
    p.Polygon({{110, 360}, {850, 360}, {830, 395}, {130, 395}}, dark);
    p.Box(460, 450, 500, 520, red);
    p.Box(240, 1020, 310, 1060, dark);
    p.Box(650, 1020, 720, 1060, dark);
    for (int i = 0; i < 4; ++i) {
        const double x = 150 + i * 200, y = 200 + (i % 2) * 50;
        p.Line({x - 26, y - 10}, {x, y}, 5, C(0x4A2A20));
        p.Line({x, y}, {x + 26, y - 10}, 5, C(0x4A2A20));
    }
}

// 7: autumn hills and a river.
void Autumn(Painter& p) {
    p.Gradient(0, 700, C(0xA8D8F0), C(0xFFF0D8));
    // Three ridges from far to near. Each is filled down to H, so only the part above the next
    // ridge stays visible and the order must stay as it is.
    p.Wave(420, 50, 800, 0.0, H, C(0xD9822B));
    p.Wave(560, 40, 650, 0.4, H, C(0xC0501C));
    p.Wave(720, 35, 520, 0.7, H, C(0xE3A33A));
    Seq seq{7};
    const std::uint32_t leaves[] = {0xB8321E, 0xE06A1E, 0xF2B63A, 0xA8401A};
    for (int i = 0; i < 22; ++i) {
        const double x = seq.In(0, W), base = seq.In(760, 1000), h = seq.In(110, 180);
        // The trunk rises to 0.3 * h while the crown ends at 0.25 * h above the foot, so the two
        // overlap by 7.5 pixels for a tree 150 high.
        p.Box(x - 8, base - h * 0.3, x + 8, base, C(0x5A3A1E));
        p.Polygon({{x, base - h}, {x + h * 0.35, base - h * 0.25}, {x - h * 0.35, base - h * 0.25}},
                  C(leaves[i % 4]));
    }
    // Painted after the trees, so the river covers whatever part of a tree lies in its course.
    p.Polygon({{430, 900}, {530, 900}, {820, H}, {140, H}}, C(0x5BA3D0));
    for (int i = 0; i < 5; ++i) p.Line({380.0 - i * 30, 980.0 + i * 60}, {520.0 + i * 40, 980.0 + i * 60}, 5, C(0xFFFFFF, 110));
    for (int i = 0; i < 30; ++i) p.Ellipse(seq.In(0, W), seq.In(0, 700), 10, 6, C(leaves[i % 4], 230));
}

// 8: a snowy village with a snowman.
void Snow(Painter& p) {
    p.Gradient(0, 900, C(0x8FA9C8), C(0xDCE6F2));
    p.Wave(720, 40, 900, 0.3, H, C(0xC8D4E6));
    p.Gradient(880, H, C(0xF4F8FF), C(0xDDE6F4));
    for (int i = 0; i < 3; ++i) {
        const double x = 90 + i * 300, y = 700 + (i == 1 ? -40 : 20);
        p.Box(x, y, x + 220, y + 180, C(0x9C5A34));
        p.Polygon({{x - 30, y + 10}, {x + 110, y - 110}, {x + 250, y + 10}}, C(0x6B3A22));
        // The snow is a bent band: its points run along the lower edge from eave to ridge to eave,
        // then back along the upper edge. Polygon needs edges that do not cross, so the points
        // must keep this order.
        p.Polygon({{x - 34, y + 8}, {x + 110, y - 118}, {x + 254, y + 8}, {x + 240, y - 10}, {x + 110, y - 135},
                   {x - 20, y - 10}},
                  C(0xFFFFFF));
        p.Box(x + 80, y + 60, x + 140, y + 120, C(0xFFD35C), 6);
    }
    p.Circle(700, 1090, 120, C(0xFFFFFF));
    p.Circle(700, 930, 80, C(0xFFFFFF));
    p.Circle(675, 915, 9, C(0x222222));
    p.Circle(725, 915, 9, C(0x222222));
    p.Polygon({{700, 935}, {760, 950}, {700, 955}}, C(0xF08038));
    // The body's top is at 970 and the head's bottom at 1010. The scarf covers y 985 to 1010, so
    // it sits across that joint and must follow both discs.
    p.Box(620, 985, 780, 1010, C(0xC0501C), 10);
    p.Line({600, 1060}, {500, 1000}, 8, C(0x5A3A1E));
    Seq seq{8};
    for (int i = 0; i < 120; ++i) p.Circle(seq.In(0, W), seq.In(0, H), seq.In(3, 8), C(0xFFFFFF, 220));
}

// 9: fireworks over a river town.
void Fireworks(Painter& p) {
    p.Gradient(0, 1000, C(0x0B1030), C(0x2A1F4E));
    const struct {
        double x, y, r;
        std::uint32_t c;
    } bursts[] = {{300, 330, 190, 0xFF5E7E}, {690, 250, 160, 0xFFD24A}, {620, 600, 130, 0x6FE0FF},
                  {220, 700, 100, 0xB98CFF}};
    for (const auto& b : bursts) {
        p.Circle(b.x, b.y, b.r * 1.1, C(b.c, 30));
        // Twenty-four rays, 15 degrees apart, run from a quarter to nine tenths of the radius,
        // with a white spark at the full radius. For the first burst, ray 0 goes from x = 347.5 to
        // 471 and its spark is at 490.
        for (int i = 0; i < 24; ++i) {
            const double a = i * 2 * M_PI / 24;
            p.Line({b.x + std::cos(a) * b.r * 0.25, b.y + std::sin(a) * b.r * 0.25},
                   {b.x + std::cos(a) * b.r * 0.9, b.y + std::sin(a) * b.r * 0.9}, 6, C(b.c, 220));
            p.Circle(b.x + std::cos(a) * b.r, b.y + std::sin(a) * b.r, 8, C(0xFFFFFF, 230));
        }
    }
    Seq seq{9};
    double x = 0;
    // Every house is at least 60 wide, so the loop ends. The last one may reach past W. The 6
    // taken off the box leaves a gap of sky between neighbours.
    while (x < W) {
        const double w = seq.In(60, 130), h = seq.In(90, 260);
        p.Box(x, 1000 - h, x + w - 6, 1010, C(0x151530));
        // One draw per floor decides whether its window is lit, so a house's height also changes
        // how far the sequence advances. A house 90 high has window places at y = 930 and 970
        // only.
        for (double wy = 1000 - h + 20; wy < 980; wy += 40)
            if (seq.Next() < 0.6) p.Box(x + 14, wy, x + 30, wy + 18, C(0xFFD35C, 200));
        x += w;
    }
    p.Gradient(1010, H, C(0x1E1A45), C(0x0B1030));
    // Reflections are squeezed vertically: the expression equals 1320 - 0.3 * y, so the burst at
    // 330 shows at 1221 and the lower one at 600 shows nearer the bank, at 1140. They must follow
    // the water, which would cover them.
    for (const auto& b : bursts) p.Ellipse(b.x, 2 * 1010 - b.y * 0.3 - 700, b.r * 0.6, 25, C(b.c, 70));
}

// 10: a bamboo grove with a stone lantern.
void Bamboo(Painter& p) {
    p.Gradient(0, H, C(0xD8F0C8), C(0x8DBF6A));
    Seq seq{10};
    // Layer 0 is pale and thin, layer 1 darker and wider. Painting the pale stalks first puts them
    // in the distance.
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba stalk = layer == 0 ? C(0x9CC97A) : C(0x4E8A3C);
        for (int i = 0; i < 9; ++i) {
            const double x = seq.In(0, W), w = layer == 0 ? 28 : 44;
            p.Box(x - w / 2, 0, x + w / 2, H, stalk);
            for (double y = seq.In(40, 200); y < H; y += 220) p.Box(x - w / 2 - 4, y, x + w / 2 + 4, y + 10, C(0x3B6B2E), 4);
            for (int k = 0; k < 3; ++k) {
                const double ly = seq.In(100, 900), dir = seq.Next() < 0.5 ? -1 : 1;
                p.Polygon({{x, ly}, {x + dir * 130, ly - 30}, {x + dir * 140, ly - 10}}, C(0x3F7A36));
            }
        }
    }
    // The ground hides the stalks from y = 1050 down, so it has to come after both layers and
    // before the lantern standing on it.
    p.Gradient(1050, H, C(0xB8A888), C(0x9A8A6A));
    const Rgba stone = C(0x8C8C84), shade = C(0x6E6E66);
    p.Box(440, 950, 520, 1120, stone);
    p.Box(380, 1110, 580, 1150, shade, 8);
    p.Box(400, 820, 560, 950, stone, 10);
    p.Box(440, 850, 520, 920, C(0xFFD35C), 8);
    p.Polygon({{350, 830}, {480, 730}, {610, 830}}, shade);
    p.Circle(480, 720, 22, stone);
}

// 11: hot-air balloons over the fields.
void Balloons(Painter& p) {
    p.Gradient(0, 950, C(0x6FC3F7), C(0xFFF6E0));
    p.Cloud(200, 380, 240, C(0xFFFFFF, 220));
    p.Cloud(780, 560, 300, C(0xFFFFFF, 200));
    p.Wave(950, 30, 700, 0.2, H, C(0x9CCB5E));
    p.Wave(1060, 25, 500, 0.6, H, C(0x6FA650));
    for (int i = 0; i < 5; ++i) p.Line({0, 1120.0 + i * 35}, {W, 1080.0 + i * 45}, 4, C(0x4E8A3C, 120));
    const struct {
        double x, y, r;
        std::uint32_t a, b;
    } balloons[] = {{300, 420, 150, 0xD23C3C, 0xFFC41E}, {680, 270, 110, 0x2E6DB4, 0xFFFFFF},
                    {780, 760, 80, 0x3FA64F, 0xFFE070}, {150, 820, 60, 0xC0501C, 0xFFF0D0}};
    for (const auto& b : balloons) {
        // Three ellipses of equal height and shrinking width make the stripes: for r = 150 the
        // half-widths are 150, 67.5 and 18. Each leaves the outer part of the one before visible.
        p.Ellipse(b.x, b.y, b.r, b.r * 1.15, C(b.a));
        p.Ellipse(b.x, b.y, b.r * 0.45, b.r * 1.15, C(b.b));
        p.Ellipse(b.x, b.y, b.r * 0.12, b.r * 1.15, C(b.a));
        // At half the radius from the centre the envelope's edge lies about 0.996 * r below it, so
        // a rope starting at b.y + b.r just meets it. The ropes close in to 0.2 * r, inside the
        // basket's half-width of 0.22 * r.
        p.Line({b.x - b.r * 0.5, b.y + b.r}, {b.x - b.r * 0.2, b.y + b.r * 1.5}, 3, C(0x5A3A1E));
        p.Line({b.x + b.r * 0.5, b.y + b.r}, {b.x + b.r * 0.2, b.y + b.r * 1.5}, 3, C(0x5A3A1E));
        p.Box(b.x - b.r * 0.22, b.y + b.r * 1.5, b.x + b.r * 0.22, b.y + b.r * 1.75, C(0x8A5A2B), 4);
    }
}

// 12: a lighthouse on the cliffs at dusk.
void Lighthouse(Painter& p) {
    p.Gradient(0, 860, C(0x3A4E8C), C(0xF5A66B));
    Seq seq{12};
    for (int i = 0; i < 30; ++i) p.Circle(seq.In(0, W), seq.In(0, 400), seq.In(1.5, 3.5), C(0xFFFFFF, 180));
    p.Polygon({{630, 330}, {W, 150}, {W, 520}}, C(0xFFF3B0, 90));
    p.Polygon({{570, 330}, {0, 120}, {0, 470}}, C(0xFFF3B0, 70));
    p.Gradient(860, H, C(0x2D5F8A), C(0x173A5E));
    for (int i = 0; i < 6; ++i) p.Wave(900 + i * 65, 8, 160 + i * 20, i * 0.25, 910 + i * 65, C(0xFFFFFF, 70));
    p.Polygon({{420, 760}, {W, 640}, {W, H}, {560, H}, {470, 1000}}, C(0x4A3A32));
    p.Polygon({{520, 720}, {W, 610}, {W, 680}, {500, 790}}, C(0x5E9B4F));
    p.Polygon({{540, 720}, {660, 720}, {640, 380}, {560, 380}}, C(0xFFFFFF));
    for (int i = 0; i < 3; ++i) {
        const double y = 420 + i * 100;
        // Widens the stripes by 7 on each side per step to follow the tower, which spreads 20 on
        // each side between y = 380 and 720. The double literal keeps the braced points below free
        // of int conversions.
        const double k = i * 7.0;
        p.Polygon({{560 - k, y}, {640 + k, y}, {643 + k, y + 45}, {557 - k, y + 45}}, C(0xD23C3C));
    }
    p.Box(550, 300, 650, 380, C(0xFFE070));
    p.Polygon({{535, 300}, {600, 240}, {665, 300}}, C(0x2F3A4E));
    p.Box(530, 375, 670, 390, C(0x2F3A4E));
    p.Circle(600, 340, 70, C(0xFFF6C8, 80));
}

// 13: a treasure island under a rainbow, for the last rank.
void Treasure(Painter& p) {
    p.Gradient(0, 800, C(0x4FB8F0), C(0xD8F2FF));
    const std::uint32_t bands[] = {0xE74C3C, 0xF39C12, 0xF1C40F, 0x2ECC71, 0x3498DB, 0x8E44AD};
    // Each band's inner radius is the next one's outer radius (520 to 492, then 492 to 464), so
    // the translucent rings touch without overlapping. Step and width must change together. The
    // sea painted next hides everything from y = 800 down.
    for (int i = 0; i < 6; ++i) p.Ring(480, 820, 520 - i * 28, 28, C(bands[i], 190));
    p.Gradient(800, H, C(0x2BB3C0), C(0x137A9C));
    p.Ellipse(480, 960, 400, 110, C(0xF4D58D));
    p.Ellipse(480, 930, 330, 70, C(0x7CC35A));
    p.Line({300, 930}, {260, 600}, 26, C(0x8A5A2B));
    for (int i = 0; i < 5; ++i) {
        // Angles run from -0.1 to -0.9 pi, which points upwards because y grows downwards. The
        // added 50 makes the side fronds droop: the first tip lies at y = 625, below the trunk's
        // top at 600, while the middle one rises to 570.
        const double a = -M_PI * (0.1 + 0.2 * i);
        p.Polygon({{260, 600}, {260 + std::cos(a) * 190, 600 + std::sin(a) * 80 + 50},
                   {260 + std::cos(a + 0.25) * 150, 600 + std::sin(a + 0.25) * 60 + 40}},
                  C(0x2F8A3A));
    }
    p.Box(520, 840, 720, 960, C(0x8A4B22), 10);
    p.Box(520, 820, 720, 870, C(0xA8642E), 18);
    p.Box(605, 860, 635, 900, C(0xFFC41E), 4);
    Seq seq{13};
    // Coin centres fall around the lid's top edge at y = 820. They come after the lid, so they lie
    // over it.
    for (int i = 0; i < 14; ++i) p.Circle(seq.In(540, 700), seq.In(805, 835), 14, C(0xFFD24A));
    for (int i = 0; i < 6; ++i) p.Star(seq.In(520, 720), seq.In(720, 800), 16, C(0xFFF3B0));
    for (int i = 0; i < 5; ++i) p.Wave(1060 + i * 45, 8, 180, i * 0.3, 1070 + i * 45, C(0xFFFFFF, 90));
}

using Scene = void (*)(Painter&);
// The position decides the file name: entry 0 becomes illust/1.png. Inserting or reordering scenes
// renames every picture that moves, so a new scene belongs at the end.
constexpr Scene kScenes[] = {Mountain, Sea, NightSky, Blossom, Castle, Gate, Autumn,
                             Snow, Fireworks, Bamboo, Balloons, Lighthouse, Treasure};

int GenerateIllustrations(const GeneratorContext& ctx) {
    int failures = 0;
    for (std::size_t i = 0; i < std::size(kScenes); ++i) {
        Sprite s(static_cast<int>(W), static_cast<int>(H));
        Painter p(s);
        kScenes[i](p);
        const fs::path file = ctx.out / "illust" / (std::to_string(i + 1) + ".png");
        // A failed write is counted and the loop goes on, so one run reports every picture that
        // could not be written.
        if (!s.Save(file)) {
            std::fprintf(stderr, "illustrations: cannot write %s\n", file.string().c_str());
            ++failures;
        }
    }
    // The completion mark of a row of the achievement list: a round stamp.
    engine::FontLibrary fonts;
    // Only the stamp needs a font, so this check comes after the scenes: without fonts the
    // pictures are still written, but the result is a failure.
    if (!fonts.Available()) {
        std::fprintf(stderr, "illustrations: %s\n", fonts.Error().c_str());
        return 1;
    }
    Sprite mark(128, 128);
    Painter m(mark);
    const Rgba red = FromTheme(zanbel::theme::Correct);
    // Later discs cover the middle of earlier ones, which leaves a red rim 8 wide, a white ring 6
    // wide and a red field for the text.
    m.Circle(64, 64, 60, red);
    m.Circle(64, 64, 52, C(0xFFFFFF));
    m.Circle(64, 64, 46, red);
    OutlinedText(mark, fonts, "達成", 34, C(0xFFFFFF), red, 0);
    if (!mark.Save(ctx.out / "UI/Complete.png")) ++failures;
    return failures == 0 ? 0 : 1;
}

}  // namespace

ZANBEL_GENERATOR("illustrations", GenerateIllustrations);
