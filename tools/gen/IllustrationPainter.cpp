/*
 * Paints filled, soft-edged shapes by signed distance. Most methods describe their outline as a
 * function that is negative inside and positive outside, in pixels, and give it with a bounding
 * box to Shape, which turns it into coverage for each pixel and blends the colour in. Star only
 * builds points for Polygon, and Gradient blends whole rows without a distance. All draw on the
 * same surface, so later calls lie over earlier ones.
 */
#include "IllustrationPainter.h"

#include <algorithm>
#include <cmath>

namespace zanbel::gen {

// Samples the distance at pixel centres. An edge through the centre gives coverage 0.5, half a
// pixel inside gives 1 and half a pixel outside gives 0. The box is widened by a pixel for that
// soft rim and clipped to the surface; a box that is too small cuts the shape off.
template <class F>
void Painter::Shape(double x0, double y0, double x1, double y1, F dist, Rgba c) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(s_.W(), static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(s_.H(), static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) s_.Blend(x, y, c, 0.5 - dist(x + 0.5, y + 0.5));
}

// Mixes alpha along with the colours and limits t to 0..1. From 200 to 100 at 0.25 a channel
// becomes 175.
Rgba Mix(Rgba a, Rgba b, double t) {
    auto m = [t](std::uint8_t p, std::uint8_t q) {
        return static_cast<std::uint8_t>(std::lround(p + (q - p) * std::clamp(t, 0.0, 1.0)));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Rgba WithAlpha(Rgba c, int alpha) {
    // Limiting before the cast matters: 300 becomes 255 instead of wrapping round to 44.
    c.a = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
    return c;
}

void Painter::Gradient(double y0, double y1, Rgba top, Rgba bottom) {
    const int a = std::max(0, static_cast<int>(y0)), b = std::min(s_.H(), static_cast<int>(std::ceil(y1)));
    for (int y = a; y < b; ++y) {
        // The fraction is counted from the unclipped y0, so a gradient that starts above the
        // surface keeps its colours in place. The lower limit of 1 avoids dividing by zero when y0
        // equals y1.
        const Rgba c = Mix(top, bottom, (y - y0) / std::max(1.0, y1 - y0));
        for (int x = 0; x < s_.W(); ++x) s_.Blend(x, y, c, 1.0);
    }
}

void Painter::Circle(double cx, double cy, double r, Rgba c) {
    Shape(cx - r, cy - r, cx + r, cy + r, [&](double x, double y) { return std::hypot(x - cx, y - cy) - r; }, c);
}

void Painter::Ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    // Scaling by the smaller radius brings the result back to roughly pixels. It is exact along
    // the short axis but too small along the long one: with radii 40 and 10, a point 4 pixels past
    // the long end counts as 1.
    const double k = std::min(rx, ry);
    Shape(cx - rx, cy - ry, cx + rx, cy + ry,
          [&](double x, double y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k; }, c);
}

void Painter::Box(double x0, double y0, double x1, double y1, Rgba c, double radius) {
    Shape(x0, y0, x1, y1, [&](double x, double y) { return RoundedBox(x, y, x0, y0, x1, y1, radius); }, c);
}

void Painter::Polygon(const std::vector<Pt>& pts, Rgba c) {
    if (pts.size() < 3) return;
    double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const Pt& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // The signed distance to a polygon: the nearest edge, negative inside by
    // the crossing count.
    auto dist = [&](double x, double y) {
        double d = 1e18;
        bool inside = false;
        // j starts at the last point, so the closing edge is included and callers need not repeat
        // the first point.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Pt a = pts[j], b = pts[i];
            const double ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
            // Finds the nearest place on the edge, held between its ends. The tiny floor keeps two
            // equal points in a row from dividing by zero.
            const double t = std::clamp((wx * ex + wy * ey) / std::max(1e-12, ex * ex + ey * ey), 0.0, 1.0);
            d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
            // The first test lets through only edges that cross this height, so ey is not zero in
            // the division. An odd number of crossings means inside.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        return inside ? -d : d;
    };
    Shape(x0, y0, x1, y1, dist, c);
}

void Painter::Line(Pt a, Pt b, double width, Rgba c) {
    const double h = width / 2;
    auto dist = [&](double x, double y) {
        const double ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
        // Holding t to the segment gives the line round ends, and equal end points give a disc as
        // wide as the line.
        const double t = std::clamp((wx * ex + wy * ey) / std::max(1e-12, ex * ex + ey * ey), 0.0, 1.0);
        return std::hypot(wx - ex * t, wy - ey * t) - h;
    };
    Shape(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h, dist, c);
}

void Painter::Wave(double y, double amplitude, double period, double phase, double bottom, Rgba c) {
    auto dist = [&](double px, double py) {
        // The phase counts in whole periods, so 0.5 shifts the wave by half of one.
        const double surface = y + amplitude * std::sin((px / period + phase) * 2 * M_PI);
        return std::max(surface - py, py - bottom);
    };
    Shape(0, y - std::abs(amplitude), s_.W(), bottom, dist, c);
}

void Painter::Crescent(double cx, double cy, double r, double dx, double dy, Rgba c) {
    auto dist = [&](double x, double y) {
        // The larger value keeps what is inside the first disc and outside the shifted one. With r
        // 10 and dx 5, a point 8 to the left gives -2 and is painted, while 8 to the right gives 7
        // and is not.
        return std::max(std::hypot(x - cx, y - cy) - r, r - std::hypot(x - cx - dx, y - cy - dy));
    };
    Shape(cx - r, cy - r, cx + r, cy + r, dist, c);
}

void Painter::Ring(double cx, double cy, double r, double width, Rgba c) {
    auto dist = [&](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        // The width grows inwards from r: radius 20 and width 4 cover 16 to 20.
        return std::max(d - r, r - width - d);
    };
    Shape(cx - r, cy - r, cx + r, cy + r, dist, c);
}

void Painter::Star(double cx, double cy, double r, Rgba c) {
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top, as y grows downwards, and alternates outer tips with inner corners
        // every 36 degrees.
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    Polygon(pts, c);
}

void Painter::Cloud(double cx, double cy, double w, Rgba c) {
    // One shape, so overlapping discs do not stack their alpha.
    const double r = w / 4;
    const Pt discs[] = {{-1.2 * r, 0.25 * r}, {-0.4 * r, -0.35 * r}, {0.5 * r, -0.5 * r}, {1.3 * r, 0.2 * r},
                        {0.2 * r, 0.3 * r}};
    auto dist = [&](double x, double y) {
        double d = 1e18;
        for (const Pt& p : discs) d = std::min(d, std::hypot(x - cx - p.x, y - cy - p.y) - r);
        // Taking the smallest disc distance joins the discs, and this cuts them off flat at 0.75 r
        // below the centre.
        return std::max(d, y - cy - 0.75 * r);
    };
    Shape(cx - 2.5 * r, cy - 1.6 * r, cx + 2.5 * r, cy + r, dist, c);
}

}  // namespace zanbel::gen
