/*
 * Draws a picture by mapping its units to canvas pixels and turning each command into canvas
 * calls. Paint clears the canvas, builds the Transform for the frame and sends the commands in
 * order to Draw, so later ones cover earlier ones. Draw hands notes, clocks and texts to their own
 * methods and paints the other kinds directly. Numbers are read by index without a check, because
 * Parse has settled their count and ranges; commands built another way must keep the same rules.
 * Errors raised here come from text and carry the line of the command.
 */
#include "QuizPicturePainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/ui/Utf8.h"

namespace zanbel {

namespace {

using Kind = QuizPictureDescription::Kind;
using Point = QuizPictureCanvas::Point;
using Rgb = QuizPictureCanvas::Rgb;

constexpr Rgb kFlagGround{0xE4, 0xE7, 0xEB};
constexpr Rgb kFlagEdge{0x9A, 0xA1, 0xA9};
// Kept free on each side of a flag: a 640 x 400 canvas leaves 560 x 330 for it.
constexpr int kFlagMarginX = 40, kFlagMarginY = 35;

Rgb ToRgb(QuizPictureDescription::Color c) { return {c.r, c.g, c.b}; }

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Points of an ellipse from one angle to another (degrees, counter-clockwise
// from the right as on a protractor; the screen's y axis points down).
std::vector<Point> EllipsePoints(Point c, double rx, double ry, double fromDeg, double toDeg) {
    // Keeps its sign, so an end angle below the start angle runs clockwise.
    const double span = toDeg - fromDeg;
    // A step for each 3 degrees, but at least 8: 90 degrees take 30 steps, 10 degrees still take
    // 8.
    const int steps = std::max(8, static_cast<int>(std::ceil(std::abs(span) / 3.0)));
    std::vector<Point> pts;
    // Both ends are included, so a full turn ends on its first point and the open stroke closes by
    // itself.
    for (int i = 0; i <= steps; ++i) {
        const double a = Radians(fromDeg + span * i / steps);
        pts.push_back({c.x + rx * std::cos(a), c.y - ry * std::sin(a)});
    }
    return pts;
}

std::vector<Point> RegularPoints(Point c, double r, int sides, double rotationDeg) {
    // The first corner points straight up, then the rotation turns the shape clockwise.
    std::vector<Point> pts;
    // The first corner is not repeated; the fill or the closed stroke joins the ends. Four sides
    // without rotation give top, right, bottom, left, so an upright square needs 45 degrees.
    for (int i = 0; i < sides; ++i) {
        const double a = Radians(rotationDeg + 360.0 * i / sides);
        pts.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return pts;
}

// Dashes grow with the stroke but stay at least 7 pixels long: width 2 gives 7, width 4 gives 10.
double DashLength(double width) { return std::max(7.0, width * 2.5); }

// Bounds of the drawn (non-transparent) pixels of a rendered text, so that the
// ink and not the line box is centred.
SDL_Rect InkBounds(SDL_Surface* s) {
    // Starts inside out, so the first inked pixel sets all four sides; x1 stays -1 when there is
    // none.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows lie pitch bytes apart, which can be more than the pixels take. Reading Uint32 needs
        // a 32-bit surface, as blended text rendering gives.
        const auto* row = static_cast<const Uint32*>(static_cast<const void*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch));
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            // Nearly transparent pixels do not count, so faint smoothing at the edges cannot widen
            // the box.
            if (a > 16) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    SDL_UnlockSurface(s);
    // Without ink the whole surface counts, which makes the shift in DrawText zero.
    if (x1 < 0) return {0, 0, s->w, s->h};
    // Both end pixels belong to the box: columns 3 to 7 are 5 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

QuizPicturePainter::QuizPicturePainter(FontSource fonts, std::string fileName)
    : fonts_(std::move(fonts)), fileName_(std::move(fileName)) {}

// Only a flag is clipped to its own area. Commands of a board may also paint on the stripes beside
// or above it.
void QuizPicturePainter::Paint(const QuizPictureDescription::Picture& picture, QuizPictureCanvas& canvas) const {
    Transform t;
    const double w = canvas.Width(), h = canvas.Height();
    if (picture.frame == QuizPictureDescription::Frame::Flag) {
        canvas.Clear(kFlagGround);
        // The smaller ratio makes both sides fit: a 3 x 2 flag on 640 x 400 gets min(186.7, 165) =
        // 165 and becomes 495 x 330.
        const double scale = std::min((w - 2 * kFlagMarginX) / picture.width, (h - 2 * kFlagMarginY) / picture.height);
        // Whole-pixel flag edges; the two scales then differ by a fraction of a percent.
        const int fw = static_cast<int>(std::lround(picture.width * scale));
        const int fh = static_cast<int>(std::lround(picture.height * scale));
        // Integer halves keep the flag on whole pixels: 640 - 495 = 145 gives fx = 72, and the odd
        // pixel goes to the right.
        const int fx = (canvas.Width() - fw) / 2, fy = (canvas.Height() - fh) / 2;
        // The scales are taken again from the rounded size, so the full width in units lands on fx
        // + fw, where the clip ends.
        t = {fw / picture.width, fh / picture.height, double(fx), double(fy)};
        // One pixel larger on each side than the flag. It has to be painted before the clip is
        // set, which then keeps the commands off this rim.
        canvas.FillRect(fx - 1, fy - 1, fw + 2, fh + 2, kFlagEdge);
        canvas.SetClip(fx, fy, fx + fw, fy + fh);
        for (const auto& c : picture.commands) Draw(c, t, canvas);
        canvas.ResetClip();
        return;
    }
    canvas.Clear(ToRgb(picture.background));
    // A 4 x 4 board on 640 x 400 gets scale 100 and shows 120 pixels of background on the left and
    // right.
    const double scale = std::min(w / picture.width, h / picture.height);
    t = {scale, scale, (w - picture.width * scale) / 2, (h - picture.height * scale) / 2};
    for (const auto& c : picture.commands) Draw(c, t, canvas);
}

// Positions go through t. Radii and line widths use t.Length, the mean of both scales, so circles
// stay round; the radii of ellipses and arcs take the scale of their own axis.
void QuizPicturePainter::Draw(const QuizPictureDescription::Command& c, const Transform& t,
                              QuizPictureCanvas& canvas) const {
    const auto& v = c.numbers;
    const Rgb color = ToRgb(c.color);
    // `from` skips the leading line width: 0 for a polygon, 1 for an outline or path.
    auto points = [&](size_t from) {
        std::vector<Point> pts;
        for (size_t i = from; i + 1 < v.size(); i += 2) pts.push_back(t(v[i], v[i + 1]));
        return pts;
    };
    switch (c.kind) {
    case Kind::Rect: {
        // Maps both corners and takes the size as their difference, so the end of one stripe and
        // the start of the next go through the same mapping.
        const Point a = t(v[0], v[1]), b = t(v[0] + v[2], v[1] + v[3]);
        canvas.FillRect(a.x, a.y, b.x - a.x, b.y - a.y, color);
        break;
    }
    case Kind::RoundRect: {
        const Point a = t(v[0], v[1]), b = t(v[0] + v[2], v[1] + v[3]);
        canvas.FillRoundRect(a.x, a.y, b.x - a.x, b.y - a.y, t.Length(v[4]), color);
        break;
    }
    case Kind::Circle: canvas.FillCircle(t(v[0], v[1]), t.Length(v[2]), color); break;
    case Kind::Ring: canvas.StrokeRing(t(v[0], v[1]), t.Length(v[2]), t.Length(v[3]), color); break;
    case Kind::Ellipse: canvas.FillEllipse(t(v[0], v[1]), v[2] * t.sx, v[3] * t.sy, color); break;
    case Kind::Arc:
    case Kind::DashedArc: {
        // Already in pixels, so the minimum in DashLength is one of pixels too, whatever the units
        // of the picture.
        const double width = t.Length(v[4]);
        canvas.StrokePolyline(EllipsePoints(t(v[0], v[1]), v[2] * t.sx, v[3] * t.sy, v[5], v[6]), false, width, color,
                              c.kind == Kind::DashedArc ? DashLength(width) : 0);
        break;
    }
    case Kind::Polygon: canvas.FillPolygon(points(0), color); break;
    case Kind::Outline: canvas.StrokePolyline(points(1), true, t.Length(v[0]), color); break;
    case Kind::Path: canvas.StrokePolyline(points(1), false, t.Length(v[0]), color); break;
    case Kind::Note: DrawNote(c, t, canvas); break;
    case Kind::Line:
    case Kind::DashedLine: {
        const double width = t.Length(v[4]);
        canvas.StrokePolyline({t(v[0], v[1]), t(v[2], v[3])}, false, width, color,
                              c.kind == Kind::DashedLine ? DashLength(width) : 0);
        break;
    }
    case Kind::Regular:
    case Kind::RegularOutline: {
        // The cast is exact, as the parser takes only whole numbers of sides.
        auto pts = RegularPoints(t(v[0], v[1]), t.Length(v[2]), static_cast<int>(v[3]), v[4]);
        if (c.kind == Kind::Regular) canvas.FillPolygon(pts, color);
        else canvas.StrokePolyline(pts, true, t.Length(v[5]), color);
        break;
    }
    case Kind::Text: DrawText(c.text, color, t(v[0], v[1]), t.Length(v[2]), c.line, canvas); break;
    case Kind::Clock: DrawClock(c, t, canvas); break;
    }
}

// A note as engraved on a staff whose lines are `gap` apart: an oval head
// tilted up to the right (open for whole and half notes), a stem rising from
// its right side for all but the whole note, and one flag per halving beyond
// the quarter note.
void QuizPicturePainter::DrawNote(const QuizPictureDescription::Command& c, const Transform& t,
                                  QuizPictureCanvas& canvas) const {
    // The centre of the head. The other measures below are multiples of the gap, so the note
    // scales as a whole.
    const Point o = t(c.numbers[0], c.numbers[1]);
    const double gap = t.Length(c.numbers[2]);
    const int value = static_cast<int>(c.numbers[3]);
    const Rgb color = ToRgb(c.color);
    const bool whole = value == 1;
    const double rx = gap * (whole ? 0.78 : 0.66), ry = gap * 0.47, tilt = Radians(whole ? 8 : 22);
    // Points 5 degrees apart on an ellipse, turned by the tilt. With y pointing down, the minus
    // before x * sin(tilt) lifts the right end.
    auto head = [&](double sx, double sy) {
        std::vector<Point> pts;
        for (int i = 0; i < 72; ++i) {
            const double a = Radians(i * 5.0), x = sx * std::cos(a), y = sy * std::sin(a);
            pts.push_back({o.x + x * std::cos(tilt) + y * std::sin(tilt), o.y - x * std::sin(tilt) + y * std::cos(tilt)});
        }
        return pts;
    };
    if (value <= 2) {
        // The open head is a stroke along a smaller ellipse, so that its outer edge comes back to
        // the full size: for a half note 0.66 - 0.08 + 0.16 / 2 = 0.66 gaps.
        canvas.StrokePolyline(head(rx - gap * (whole ? 0.14 : 0.08), ry - gap * (whole ? 0.11 : 0.08)), true,
                              gap * (whole ? 0.26 : 0.16), color);
    } else {
        canvas.FillPolygon(head(rx, ry), color);
    }
    if (whole) return;
    // Slightly inside the right end of the head, so that stem and head overlap without a notch.
    const double stemX = o.x + rx * 0.93, stemTop = o.y - gap * 3.4;
    canvas.StrokePolyline({{stemX, o.y - gap * 0.15}, {stemX, stemTop}}, false, gap * 0.12, color);
    // Half and quarter notes get a stem but no flag.
    const int flags = value == 8 ? 1 : value == 16 ? 2 : 0;
    for (int f = 0; f < flags; ++f) {
        // The second flag starts 0.8 gaps lower and ends 0.8 + 2.6 = 3.4 gaps below the top of the
        // stem, level with the centre of the head.
        const double y = stemTop + f * gap * 0.8;
        canvas.StrokePolyline({{stemX, y}, {stemX + gap * 0.35, y + gap * 0.7}, {stemX + gap * 0.9, y + gap * 1.3},
                               {stemX + gap * 0.95, y + gap * 2.0}, {stemX + gap * 0.7, y + gap * 2.6}},
                              false, gap * 0.16, color);
    }
}

void QuizPicturePainter::DrawClock(const QuizPictureDescription::Command& c, const Transform& t,
                                   QuizPictureCanvas& canvas) const {
    const Point o = t(c.numbers[0], c.numbers[1]);
    const double r = t.Length(c.numbers[2]);
    const int hours = static_cast<int>(c.numbers[3]), minutes = static_cast<int>(c.numbers[4]);
    constexpr Rgb rim{0x2F, 0x36, 0x3D}, face{0xFF, 0xFF, 0xFF}, ink{0x1E, 0x22, 0x26}, tick{0x55, 0x5C, 0x63};

    // Painted from back to front: face, rim, ticks, numerals, hands, and last the hub that covers
    // the crossing of the hands.
    canvas.FillCircle(o, r, face);
    // The radius is shortened by half the ring's width, so a stroke centred on it ends at r.
    canvas.StrokeRing(o, r - r * 0.035, r * 0.07, rim);
    // A direction on the dial: 0 degrees at twelve, turning clockwise.
    auto at = [&](double deg, double len) {
        const double a = Radians(deg);
        return Point{o.x + len * std::sin(a), o.y - len * std::cos(a)};
    };
    // Ticks are 6 degrees apart and share their outer end; every fifth marks an hour, reaches
    // further in and is thicker.
    for (int i = 0; i < 60; ++i) {
        const bool hour = i % 5 == 0;
        canvas.StrokePolyline({at(i * 6.0, r * (hour ? 0.78 : 0.84)), at(i * 6.0, r * 0.89)}, false,
                              r * (hour ? 0.035 : 0.014), hour ? ink : tick);
    }
    // The numerals need a font, so a clock can fail as a text does; the error then names the
    // clock's line.
    for (int n = 1; n <= 12; ++n) DrawText(std::to_string(n), ink, at(n * 30.0, r * 0.62), r * 0.2, c.line, canvas);

    const double minuteDeg = minutes * 6.0;
    // The hour hand creeps half a degree a minute: 15:30 gives 3 * 30 + 15 = 105 degrees. The
    // remainder puts both 0 and 12 at the top.
    const double hourDeg = (hours % 12) * 30.0 + minutes * 0.5;
    // Adding 180 degrees starts the hand a little behind the centre, as a short tail.
    canvas.StrokePolyline({at(hourDeg + 180, r * 0.1), at(hourDeg, r * 0.5)}, false, r * 0.09, ink);
    canvas.StrokePolyline({at(minuteDeg + 180, r * 0.12), at(minuteDeg, r * 0.84)}, false, r * 0.04, ink);
    canvas.FillCircle(o, r * 0.055, ink);
}

void QuizPicturePainter::DrawText(const std::string& text, Rgb color, Point center, double size, int line,
                                  QuizPictureCanvas& canvas) const {
    // Throws each time, and the code below counts on it: past a failed test no null font or
    // surface is used.
    auto fail = [&](const std::string& message) { throw QuizPictureDescription::Error(fileName_, line, message); };
    // A size below half a pixel would round to 0.
    int px = std::max(1, static_cast<int>(std::lround(size)));
    // An empty fonts_ counts as having no font; calling it would throw a different exception.
    TTF_Font* font = fonts_ ? fonts_(px) : nullptr;
    if (!font) fail("no font to draw the text \"" + text + "\"");
    for (std::size_t pos = 0; pos < text.size();) {
        // The loop has no step of its own; Next moves pos past the character it returns.
        const char32_t cp = engine::Utf8::Next(text, pos);
        // Without this test a missing character could end up as a placeholder box in the finished
        // picture.
        if (!TTF_GlyphIsProvided32(font, cp)) fail("the font has no glyph for a character of \"" + text + "\"");
    }

    // Too wide a text is made smaller until it fits with a margin.
    const int maxWidth = canvas.Width() - 64;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    if (w > maxWidth) {
        // Multiplies before dividing, as maxWidth / w alone would be 0 in integers. Size 60
        // measured 800 wide against 576 becomes 34560 / 800 = 43, rounded down.
        px = std::max(1, px * maxWidth / w);
        font = fonts_(px);
        if (!font) fail("no font to draw the text \"" + text + "\"");
    }

    // Gives a new surface that this method owns and frees after the blit.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!rendered) fail(std::string("cannot render text: ") + TTF_GetError());
    const SDL_Rect ink = InkBounds(rendered);
    // Shift so that the ink's centre lands on the requested centre.
    const double dx = rendered->w / 2.0 - (ink.x + ink.w / 2.0);
    // Ink 20 high starting at row 12 of a 40 high surface has its centre at 22, so dy is 20 - 22 =
    // -2 and the text moves up.
    const double dy = rendered->h / 2.0 - (ink.y + ink.h / 2.0);
    canvas.BlitCentered(rendered, center.x + dx, center.y + dy);
    SDL_FreeSurface(rendered);
}

}  // namespace zanbel
