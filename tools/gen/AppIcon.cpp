// Generates the application's icon for the desktop's menus: one drawing in the
// theme's colours (an answer card with the ○ and × marks on the action
// colour), written as PNG pictures at the usual icon sizes and as a scalable
// SVG from the same shapes. The install rules name them after the app id.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Generator.h"
#include "Sprite.h"
#include "common/Theme.h"

namespace {

namespace fs = std::filesystem;
using namespace zanbel::gen;

// The drawing, on a 512 × 512 square.
constexpr double kSide = 512;

struct Shape {
    enum Kind { Box, Ring, Stroke } kind;
    double a, b, c, d;  // Box: x0 y0 x1 y1; Ring: cx cy radius (d unused); Stroke: x0 y0 x1 y1
    double size;        // Box: corner radius; Ring and Stroke: line width
    engine::Color color;
};

const std::vector<Shape>& Drawing() {
    using namespace zanbel::theme;
    static const std::vector<Shape> shapes = {
        {Shape::Box, 24, 36, 488, 496, 104, AccentShadow},  // the tile and its shadow
        {Shape::Box, 24, 16, 488, 472, 104, Accent},
        {Shape::Box, 60, 92, 452, 412, 44, WoodDark},       // the answer card
        {Shape::Box, 60, 80, 452, 400, 44, Background},
        {Shape::Ring, 166, 240, 72, 0, 38, Correct},        // ○
        {Shape::Stroke, 306, 180, 398, 300, 38, Wrong},     // ×
        {Shape::Stroke, 398, 180, 306, 300, 38, Wrong},
    };
    return shapes;
}

// Signed distance (canvas units) from a point to a shape's painted area.
double Distance(const Shape& s, double x, double y) {
    switch (s.kind) {
    case Shape::Box:
        return RoundedBox(x, y, s.a, s.b, s.c, s.d, s.size);
    case Shape::Ring:
        return std::abs(std::hypot(x - s.a, y - s.b) - s.c) - s.size / 2;
    case Shape::Stroke: {
        const double dx = s.c - s.a, dy = s.d - s.b;
        const double t = std::clamp(((x - s.a) * dx + (y - s.b) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(x - (s.a + t * dx), y - (s.b + t * dy)) - s.size / 2;
    }
    }
    return 1e9;
}

std::string Hex(engine::Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

std::string Svg() {
    std::ostringstream o;
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSide << "\" height=\"" << kSide
      << "\" viewBox=\"0 0 " << kSide << ' ' << kSide << "\">\n";
    for (const auto& s : Drawing()) {
        const std::string col = Hex(s.color);
        switch (s.kind) {
        case Shape::Box:
            o << "  <rect x=\"" << s.a << "\" y=\"" << s.b << "\" width=\"" << s.c - s.a << "\" height=\"" << s.d - s.b
              << "\" rx=\"" << s.size << "\" fill=\"" << col << "\"/>\n";
            break;
        case Shape::Ring:
            o << "  <circle cx=\"" << s.a << "\" cy=\"" << s.b << "\" r=\"" << s.c
              << "\" fill=\"none\" stroke=\"" << col << "\" stroke-width=\"" << s.size << "\"/>\n";
            break;
        case Shape::Stroke:
            o << "  <line x1=\"" << s.a << "\" y1=\"" << s.b << "\" x2=\"" << s.c << "\" y2=\"" << s.d
              << "\" stroke=\"" << col << "\" stroke-width=\"" << s.size << "\" stroke-linecap=\"round\"/>\n";
            break;
        }
    }
    o << "</svg>\n";
    return o.str();
}

int GenerateAppIcon(const GeneratorContext& ctx) {
    const fs::path dir = ctx.out / "AppIcon";
    int rc = 0;
    for (const int px : {48, 64, 128, 256, 512}) {
        Sprite s(px, px);
        const double scale = px / kSide;
        for (const auto& shape : Drawing())
            s.Fill([&](double x, double y) { return Distance(shape, x / scale, y / scale) * scale; },
                   FromTheme(shape.color));
        const fs::path file = dir / (std::to_string(px) + "x" + std::to_string(px) + ".png");
        if (!s.Save(file)) {
            std::fprintf(stderr, "app-icon: cannot write %s\n", file.string().c_str());
            rc = 1;
        }
    }
    std::ofstream svg(dir / "scalable.svg", std::ios::binary | std::ios::trunc);
    svg << Svg();
    if (!svg.flush()) {
        std::fprintf(stderr, "app-icon: cannot write %s\n", (dir / "scalable.svg").string().c_str());
        rc = 1;
    }
    return rc;
}

}  // namespace

ZANBEL_GENERATOR("app-icon", GenerateAppIcon);
