/*
 * Paints antialiased shapes in software onto a single RGBA surface that the canvas owns and frees.
 * A shape call cuts its extent to the clip box with Bounds, walks the pixels left, and passes
 * Blend the share of each pixel that is covered. That share comes from the distance between the
 * pixel's centre and the shape's edge, except in FillRect, which measures the overlapping area.
 * The clip is held twice, in clip_ for these loops and in the surface for SDL's own fills and
 * blits, so change it through SetClip. Later calls paint over earlier ones.
 */
#include "QuizPictureCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zanbel {

namespace {

// Turns 0.5 - d into coverage, where d is the signed distance to the edge, negative inside. The
// edge thus fades over one pixel: d = 0.2 gives 0.3, and d = -0.5 or less gives full cover.
double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Distance from p to the segment a-b.
double SegmentDistance(QuizPictureCanvas::Point p, QuizPictureCanvas::Point a, QuizPictureCanvas::Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // A zero-length segment keeps t at 0, so the result is the distance to the point a. Clamping t
    // measures from an end point when p lies beyond it: a = (0,0), b = (10,0), p = (13,4) gives t
    // = 1 and distance 5.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Overlap of [a0, a1) with the pixel [p, p+1).
double Overlap(double a0, double a1, int p) { return std::max(0.0, std::min(a1, p + 1.0) - std::max(a0, double(p))); }

}  // namespace

// RGBA32 puts the bytes in memory as r, g, b, a on any platform, which Blend and At rely on.
// ResetClip needs width_, height_ and the surface to be set already.
QuizPictureCanvas::QuizPictureCanvas(int width, int height)
    : width_(width), height_(height),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
    if (!surface_) throw std::runtime_error(std::string("cannot make a picture surface: ") + SDL_GetError());
    ResetClip();
}

QuizPictureCanvas::~QuizPictureCanvas() { SDL_FreeSurface(surface_); }

// The box is half-open and cut to the surface: on a canvas 100 wide, x from -20 to 150 becomes 0
// to 100.
void QuizPictureCanvas::SetClip(int x0, int y0, int x1, int y1) {
    clip_ = {std::clamp(x0, 0, width_), std::clamp(y0, 0, height_), std::clamp(x1, 0, width_), std::clamp(y1, 0, height_)};
    SDL_Rect r{clip_.x0, clip_.y0, clip_.x1 - clip_.x0, clip_.y1 - clip_.y0};
    SDL_SetClipRect(surface_, &r);
}

void QuizPictureCanvas::ResetClip() { SetClip(0, 0, width_, height_); }

// SDL limits a fill without a rectangle to the surface's clip, so call ResetClip first to clear
// the whole picture.
void QuizPictureCanvas::Clear(Rgb color) {
    SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, color.r, color.g, color.b, 255));
}

// The extra pixel on each side leaves room for the soft edge: 10.3 to 20.2 becomes 9 to 22, end
// excluded. A shape outside the clip gives an empty or reversed box, and the callers' loops then
// do nothing.
QuizPictureCanvas::Box QuizPictureCanvas::Bounds(double x0, double y0, double x1, double y1) const {
    Box b{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
          static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
    b.x0 = std::max(b.x0, clip_.x0);
    b.y0 = std::max(b.y0, clip_.y0);
    b.x1 = std::min(b.x1, clip_.x1);
    b.y1 = std::min(b.y1, clip_.y1);
    return b;
}

// Does no range check; callers must pass pixels from Bounds. Rows are stepped by pitch, in bytes,
// because SDL may pad them.
void QuizPictureCanvas::Blend(int x, int y, Rgb c, double coverage) {
    if (coverage <= 0) return;
    auto* px = static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    if (coverage >= 1) {
        px[0] = c.r;
        px[1] = c.g;
        px[2] = c.b;
        px[3] = 255;
        return;
    }
    // Moves the old value towards the new by the coverage: 200 towards 100 at 0.25 gives 175. The
    // old alpha is not consulted, so the background has to be painted first.
    auto mix = [coverage](std::uint8_t d, std::uint8_t s) {
        return static_cast<std::uint8_t>(std::lround(d + (double(s) - d) * coverage));
    };
    px[0] = mix(px[0], c.r);
    px[1] = mix(px[1], c.g);
    px[2] = mix(px[2], c.b);
    px[3] = 255;
}

void QuizPictureCanvas::FillRect(double x, double y, double w, double h, Rgb color) {
    const Box b = Bounds(x, y, x + w, y + h);
    for (int py = b.y0; py < b.y1; ++py) {
        const double cy = Overlap(y, y + h, py);
        if (cy <= 0) continue;
        // The two overlaps multiply to the covered area. With x = 2.25 and w = 1.5, pixels 2 and 3
        // each get 0.75 across.
        for (int px = b.x0; px < b.x1; ++px) Blend(px, py, color, cy * Overlap(x, x + w, px));
    }
}

void QuizPictureCanvas::FillRoundRect(double x, double y, double w, double h, double radius, Rgb color) {
    const Box b = Bounds(x, y, x + w, y + h);
    const double hx = w / 2, hy = h / 2, cx = x + hx, cy = y + hy;
    for (int py = b.y0; py < b.y1; ++py)
        for (int px = b.x0; px < b.x1; ++px) {
            // Signed distance to the rounded box: its inner box grown by the radius.
            const double qx = std::abs(px + 0.5 - cx) - (hx - radius), qy = std::abs(py + 0.5 - cy) - (hy - radius);
            const double d = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
            Blend(px, py, color, Clamp01(0.5 - d));
        }
}

void QuizPictureCanvas::FillCircle(Point c, double radius, Rgb color) {
    const Box b = Bounds(c.x - radius, c.y - radius, c.x + radius, c.y + radius);
    for (int py = b.y0; py < b.y1; ++py)
        for (int px = b.x0; px < b.x1; ++px) {
            const double d = std::hypot(px + 0.5 - c.x, py + 0.5 - c.y) - radius;
            Blend(px, py, color, Clamp01(0.5 - d));
        }
}

void QuizPictureCanvas::FillEllipse(Point c, double rx, double ry, Rgb color) {
    const Box b = Bounds(c.x - rx, c.y - ry, c.x + rx, c.y + ry);
    for (int py = b.y0; py < b.y1; ++py)
        for (int px = b.x0; px < b.x1; ++px) {
            const double x = px + 0.5 - c.x, y = py + 0.5 - c.y;
            // First-order distance to the ellipse: its implicit function over its gradient.
            const double f = x * x / (rx * rx) + y * y / (ry * ry) - 1;
            const double gx = 2 * x / (rx * rx), gy = 2 * y / (ry * ry);
            const double g = std::hypot(gx, gy);
            // The gradient is zero only at the centre, where dividing would fail; the negative
            // smaller radius counts it as inside. Both radii must be above zero.
            const double d = g > 0 ? f / g : -std::min(rx, ry);
            Blend(px, py, color, Clamp01(0.5 - d));
        }
}

void QuizPictureCanvas::StrokeRing(Point c, double radius, double width, Rgb color) {
    const double outer = radius + width / 2;
    const Box b = Bounds(c.x - outer, c.y - outer, c.x + outer, c.y + outer);
    for (int py = b.y0; py < b.y1; ++py)
        for (int px = b.x0; px < b.x1; ++px) {
            // The stroke is centred on the radius: radius 20 and width 4 cover 18 to 22.
            const double d = std::abs(std::hypot(px + 0.5 - c.x, py + 0.5 - c.y) - radius) - width / 2;
            Blend(px, py, color, Clamp01(0.5 - d));
        }
}

void QuizPictureCanvas::FillPolygon(const std::vector<Point>& pts, Rgb color) {
    if (pts.size() < 3) return;
    double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const Point& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const Box b = Bounds(x0, y0, x1, y1);
    const size_t n = pts.size();
    for (int py = b.y0; py < b.y1; ++py)
        for (int px = b.x0; px < b.x1; ++px) {
            const Point p{px + 0.5, py + 0.5};
            int winding = 0;
            double dist = 1e30;
            for (size_t i = 0; i < n; ++i) {
                const Point& a = pts[i];
                // The modulo joins the last point to the first, so callers need not repeat it.
                const Point& e = pts[(i + 1) % n];
                dist = std::min(dist, SegmentDistance(p, a, e));
                const double cross = (e.x - a.x) * (p.y - a.y) - (p.x - a.x) * (e.y - a.y);
                // Counting one end of the edge but not the other keeps a vertex shared by two
                // edges from counting twice, and skips level edges. Upward and downward crossings
                // have opposite signs, so either point order fills.
                if (a.y <= p.y) {
                    if (e.y > p.y && cross > 0) ++winding;
                } else if (e.y <= p.y && cross < 0) {
                    --winding;
                }
            }
            // dist has no sign, so the winding supplies it: 0.2 from the edge gives 0.7 inside and
            // 0.3 outside.
            const double cover = winding != 0 ? 0.5 + dist : 0.5 - dist;
            Blend(px, py, color, Clamp01(cover));
        }
}

void QuizPictureCanvas::StrokePolyline(const std::vector<Point>& input, bool closed, double width, Rgb color,
                                       double dash) {
    if (input.empty()) return;
    std::vector<Point> path = input;
    if (closed && path.size() > 2) path.push_back(path.front());

    // Segments to stroke; a dashed path keeps every other piece of length dash.
    std::vector<std::pair<Point, Point>> segments;
    if (dash <= 0) {
        for (size_t i = 0; i + 1 < path.size(); ++i) segments.emplace_back(path[i], path[i + 1]);
        // A lone point becomes a zero-length segment, drawn as a round dot as wide as the stroke.
        if (path.size() == 1) segments.emplace_back(path[0], path[0]);
    } else {
        // The dash state carries over corners instead of restarting at each point. With dash 4, a
        // line of length 10 keeps 0 to 4 and 8 to 10.
        bool on = true;
        double left = dash;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            Point a = path[i];
            const Point b = path[i + 1];
            double len = std::hypot(b.x - a.x, b.y - a.y);
            // The small tolerance stops rounding leftovers from producing needless tiny pieces.
            while (len > 1e-9) {
                const double step = std::min(left, len);
                const double t = step / len;
                const Point m{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                if (on) segments.emplace_back(a, m);
                a = m;
                len -= step;
                left -= step;
                if (left <= 1e-9) {
                    on = !on;
                    left = dash;
                }
            }
        }
    }
    if (segments.empty()) return;

    // Segments get round ends reaching half the width past their points, so dashes look longer and
    // gaps shorter: dash 10 at width 4 leaves gaps of 6.
    const double half = width / 2;
    double x0 = 1e30, x1 = -1e30, y0 = 1e30, y1 = -1e30;
    for (const auto& [a, e] : segments) {
        x0 = std::min({x0, a.x, e.x});
        x1 = std::max({x1, a.x, e.x});
        y0 = std::min({y0, a.y, e.y});
        y1 = std::max({y1, a.y, e.y});
    }
    const Box b = Bounds(x0 - half, y0 - half, x1 + half, y1 + half);
    for (int py = b.y0; py < b.y1; ++py)
        for (int px = b.x0; px < b.x1; ++px) {
            const Point p{px + 0.5, py + 0.5};
            double dist = 1e30;
            for (const auto& [a, e] : segments) {
                // Cheap reject before the exact distance.
                if (p.x < std::min(a.x, e.x) - half - 1 || p.x > std::max(a.x, e.x) + half + 1 ||
                    p.y < std::min(a.y, e.y) - half - 1 || p.y > std::max(a.y, e.y) + half + 1)
                    continue;
                dist = std::min(dist, SegmentDistance(p, a, e));
            }
            // Blending once, with the nearest segment, keeps soft edges from being painted twice
            // where segments meet. If every segment was rejected, dist is still huge and nothing
            // is drawn.
            Blend(px, py, color, Clamp01(half + 0.5 - dist));
        }
}

// Rounds to whole pixels, so the picture stays sharp. The blend mode set here remains on the
// caller's surface, which is not freed.
void QuizPictureCanvas::BlitCentered(SDL_Surface* picture, double cx, double cy) {
    if (!picture) return;
    SDL_Rect dst{static_cast<int>(std::lround(cx - picture->w / 2.0)), static_cast<int>(std::lround(cy - picture->h / 2.0)),
                 picture->w, picture->h};
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(picture, nullptr, surface_, &dst);
}

// Needs x and y inside the surface; the clip is ignored and alpha is dropped.
QuizPictureCanvas::Rgb QuizPictureCanvas::At(int x, int y) const {
    const auto* px = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {px[0], px[1], px[2]};
}

}  // namespace zanbel
