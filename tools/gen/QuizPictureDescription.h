#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zanbel {

// The description of every quiz picture, read from a text file of simple
// drawing lines (the format is explained at the top of assets/QuizImages.txt).
// Parsing checks everything a painter would otherwise trip over later, so a
// bad line is reported with its file and line number before anything is drawn.
class QuizPictureDescription {
public:
    struct Color {
        std::uint8_t r = 0, g = 0, b = 0;
    };

    enum class Kind {
        Rect,            // x y w h
        RoundRect,       // x y w h r                         (corners rounded by r)
        Circle,          // cx cy r
        Ring,            // cx cy r width
        Ellipse,         // cx cy rx ry
        Arc,             // cx cy rx ry width fromDeg toDeg   (an outline part of an ellipse)
        DashedArc,       // cx cy rx ry width fromDeg toDeg
        Polygon,         // x1 y1 x2 y2 x3 y3 ...
        Outline,         // width x1 y1 x2 y2 x3 y3 ...       (closed)
        Path,            // width x1 y1 x2 y2 ...             (open, round ends)
        Line,            // x1 y1 x2 y2 width                 (round ends)
        DashedLine,      // x1 y1 x2 y2 width
        Regular,         // cx cy r sides rotationDeg         (filled regular polygon)
        RegularOutline,  // cx cy r sides rotationDeg width
        Text,            // cx cy size, then the text
        Clock,           // cx cy r hours minutes             (no colour: a whole clock face)
        Note,            // cx cy gap value                   (a note of 1, 2, 4, 8 or 16 per whole note)
    };

    struct Command {
        Kind kind = Kind::Rect;
        Color color;
        std::vector<double> numbers;
        std::string text;
        int line = 0;
    };

    enum class Frame {
        Flag,   // a flag of width x height units, centred on a neutral ground
        Board,  // a plain board of width x height units filling the picture
    };

    struct Picture {
        std::string name;
        Frame frame = Frame::Board;
        double width = 0, height = 0;
        Color background{255, 255, 255};
        std::vector<Command> commands;
        int line = 0;
    };

    // Thrown for the first line that cannot be used; what() is "FILE:LINE: message".
    class Error : public std::runtime_error {
    public:
        Error(const std::string& file, int line, const std::string& message);
        int Line() const { return line_; }

    private:
        int line_;
    };

    // fileName is only used in error messages.
    static std::vector<Picture> Parse(const std::string& text, const std::string& fileName);
};

}  // namespace zanbel
