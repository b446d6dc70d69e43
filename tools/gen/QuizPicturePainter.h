#pragma once
#include <functional>
#include <string>

#include "QuizPictureCanvas.h"
#include "QuizPictureDescription.h"

typedef struct _TTF_Font TTF_Font;

namespace zanbel {

// Paints one described picture onto a canvas of the output size. A flag is
// fitted into the picture with a margin on a neutral ground and keeps its
// proportion; a board fills the picture, letterboxed in its own background.
class QuizPicturePainter {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 400;

    // The font at a pixel size; null when there is none.
    using FontSource = std::function<TTF_Font*(int size)>;

    QuizPicturePainter(FontSource fonts, std::string fileName);

    // Throws QuizPictureDescription::Error naming the line of a command that
    // cannot be painted (text without a font, a character the font lacks).
    void Paint(const QuizPictureDescription::Picture& picture, QuizPictureCanvas& canvas) const;

private:
    struct Transform {
        double sx = 1, sy = 1, ox = 0, oy = 0;
        QuizPictureCanvas::Point operator()(double x, double y) const { return {ox + x * sx, oy + y * sy}; }
        double Length(double v) const { return v * (sx + sy) / 2; }
    };

    void Draw(const QuizPictureDescription::Command& c, const Transform& t, QuizPictureCanvas& canvas) const;
    void DrawNote(const QuizPictureDescription::Command& c, const Transform& t, QuizPictureCanvas& canvas) const;
    void DrawClock(const QuizPictureDescription::Command& c, const Transform& t, QuizPictureCanvas& canvas) const;
    void DrawText(const std::string& text, QuizPictureCanvas::Rgb color, QuizPictureCanvas::Point center,
                  double size, int line, QuizPictureCanvas& canvas) const;

    FontSource fonts_;
    std::string fileName_;
};

}  // namespace zanbel
