#pragma once
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace zanbel {

// A small anti-aliased rasteriser over an SDL surface (RGBA32). Shapes are
// given in pixel coordinates with fractions; a pixel's centre is at (x+0.5, y+0.5).
// Edges are smoothed from the distance of the pixel centre to the outline,
// axis-aligned rectangles from their exact overlap, so touching stripes stay crisp.
class QuizPictureCanvas {
public:
    struct Point {
        double x = 0, y = 0;
    };
    struct Rgb {
        std::uint8_t r = 0, g = 0, b = 0;
    };

    QuizPictureCanvas(int width, int height);
    QuizPictureCanvas(const QuizPictureCanvas&) = delete;
    QuizPictureCanvas& operator=(const QuizPictureCanvas&) = delete;
    ~QuizPictureCanvas();

    int Width() const { return width_; }
    int Height() const { return height_; }
    SDL_Surface* Surface() const { return surface_; }

    // Painting is limited to the clip (whole pixels); the default is the whole canvas.
    void SetClip(int x0, int y0, int x1, int y1);
    void ResetClip();

    void Clear(Rgb color);
    void FillRect(double x, double y, double w, double h, Rgb color);
    // A rectangle with its corners rounded by `radius` (at most half the shorter side).
    void FillRoundRect(double x, double y, double w, double h, double radius, Rgb color);
    void FillCircle(Point center, double radius, Rgb color);
    void FillEllipse(Point center, double rx, double ry, Rgb color);
    void StrokeRing(Point center, double radius, double width, Rgb color);
    // Any simple or self-overlapping polygon (non-zero winding).
    void FillPolygon(const std::vector<Point>& points, Rgb color);
    // Round-ended strokes along the points; dash > 0 cuts the path into dashes of that length.
    void StrokePolyline(const std::vector<Point>& points, bool closed, double width, Rgb color, double dash = 0);
    // Blends a picture (e.g. rendered text) with its alpha, its centre at (cx, cy).
    void BlitCentered(SDL_Surface* picture, double cx, double cy);

    // The colour of one pixel, for tests and checks.
    Rgb At(int x, int y) const;

private:
    struct Box {
        int x0, y0, x1, y1;
    };
    Box Bounds(double x0, double y0, double x1, double y1) const;
    void Blend(int x, int y, Rgb color, double coverage);

    int width_, height_;
    SDL_Surface* surface_;
    Box clip_;
};

}  // namespace zanbel
