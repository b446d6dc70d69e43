#pragma once
// Shapes for the gallery pictures, painted onto a Sprite. Every shape only
// visits the pixels of its own bounding box, so a picture of a million pixels
// with a hundred shapes stays quick to draw at build time.
#include <vector>

#include "Sprite.h"

namespace zanbel::gen {

struct Pt {
    double x, y;
};

class Painter {
public:
    explicit Painter(Sprite& s) : s_(s) {}
    Sprite& Target() { return s_; }

    // Sky and water: colour from `top` at y0 to `bottom` at y1, full width.
    void Gradient(double y0, double y1, Rgba top, Rgba bottom);
    void Circle(double cx, double cy, double r, Rgba c);
    void Ellipse(double cx, double cy, double rx, double ry, Rgba c);
    void Box(double x0, double y0, double x1, double y1, Rgba c, double radius = 0);
    // Any polygon whose edges do not cross.
    void Polygon(const std::vector<Pt>& pts, Rgba c);
    // A stroke with round ends.
    void Line(Pt a, Pt b, double width, Rgba c);
    // Everything below a wave from x = 0 to the right edge, down to y = bottom.
    void Wave(double y, double amplitude, double period, double phase, double bottom, Rgba c);
    // A crescent: the disc at (cx, cy) less the disc moved by (dx, dy).
    void Crescent(double cx, double cy, double r, double dx, double dy, Rgba c);
    void Star(double cx, double cy, double r, Rgba c);
    // A band between the radii r - width and r.
    void Ring(double cx, double cy, double r, double width, Rgba c);
    // A cloud of overlapping discs.
    void Cloud(double cx, double cy, double w, Rgba c);

private:
    template <class F>
    void Shape(double x0, double y0, double x1, double y1, F dist, Rgba c);
    Sprite& s_;
};

// Mixes two colours, t from 0 (a) to 1 (b).
Rgba Mix(Rgba a, Rgba b, double t);
Rgba WithAlpha(Rgba c, int alpha);

}  // namespace zanbel::gen
