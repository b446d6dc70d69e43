/*
 * Turns drawing lines into checked pictures and throws at the first line that fails. Parse cuts
 * the text into lines and words and gives the words to a LineParser, which yields either a new
 * picture or one command for the picture opened last, so a picture line has to come before its
 * drawing lines. On the command side kShapes tells the kind, the count of numbers and whether a
 * colour comes first, and CheckValues then tests the ranges for that kind. Words are views into
 * the caller's text; what ends up in the result is copied.
 */
#include "QuizPictureDescription.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

namespace zanbel {

namespace {

using Kind = QuizPictureDescription::Kind;

// One row of the command table. A new command needs a row here, and a case in CheckValues for its
// ranges.
struct Shape {
    const char* word;
    Kind kind;
    // Not read for `text`, which takes its three numbers in a branch of its own.
    int fixedCount;  // numbers after the colour; -1 for a point list
    // When false, the numbers start at the second word of the line, as in `clock CX CY ...`.
    bool colored;
};

// The leading numbers of a point-list command (Outline's width) come before the points.
constexpr Shape kShapes[] = {
    {"rect", Kind::Rect, 4, true},
    {"roundrect", Kind::RoundRect, 5, true},
    {"circle", Kind::Circle, 3, true},
    {"ring", Kind::Ring, 4, true},
    {"ellipse", Kind::Ellipse, 4, true},
    {"arc", Kind::Arc, 7, true},
    {"dashedarc", Kind::DashedArc, 7, true},
    {"polygon", Kind::Polygon, -1, true},
    {"outline", Kind::Outline, -1, true},
    {"path", Kind::Path, -1, true},
    {"line", Kind::Line, 5, true},
    {"dashedline", Kind::DashedLine, 5, true},
    {"regular", Kind::Regular, 5, true},
    {"regularoutline", Kind::RegularOutline, 6, true},
    {"text", Kind::Text, 3, true},
    {"clock", Kind::Clock, 5, false},
    {"note", Kind::Note, 4, true},
};

// Cuts at runs of blanks and tabs without copying, so the characters behind `line` must outlive
// the result. CommandLine also relies on the words pointing into the line to find where a text
// begins.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // After trailing blanks start already equals line.size(), and no empty word is added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Reads the whole of `s` as one finite number. from_chars ignores the locale and takes no leading
// blank or plus sign, but it does take exponents: "1e3" is 1000.
bool ParsePlain(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // ptr == end refuses leftovers as in "12px"; "inf" and "nan" are read by from_chars and turned
    // away by isfinite. `out` may be overwritten even when the result is false.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A number is decimal ("12", "-0.5") or a fraction of two decimals ("9/20"),
// which keeps flag constructions readable.
bool ParseNumber(std::string_view s, double& out) {
    size_t slash = s.find('/');
    if (slash == std::string_view::npos) return ParsePlain(s, out);
    double num = 0, den = 0;
    // Only the first slash splits, so "1/2/3" leaves "2/3" as denominator, which is no plain
    // number and fails.
    if (!ParsePlain(s.substr(0, slash), num) || !ParsePlain(s.substr(slash + 1), den) || den == 0) return false;
    out = num / den;
    return true;
}

// Takes exactly '#' and six hex digits in either case; "#FFF" fails by its length. `out` is
// written only on success.
bool ParseColor(std::string_view s, QuizPictureDescription::Color& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned value = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        // Moves the earlier digits up by four bits, so "#9AA1A9" ends as 0x9AA1A9.
        value = value * 16 + digit;
    }
    // Each cast keeps the low eight bits: 0x9AA1A9 gives r 0x9A, g 0xA1, b 0xA9.
    out.r = static_cast<std::uint8_t>(value >> 16);
    out.g = static_cast<std::uint8_t>(value >> 8);
    out.b = static_cast<std::uint8_t>(value);
    return true;
}

// The generator uses the name as the file name NAME.png, so path separators and dots must not
// pass. With lower case only, no two names differ by case alone.
bool IsPictureName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Handles the words of a single line. It keeps a reference to the file name, so it must not
// outlive that string.
class LineParser {
public:
    LineParser(const std::string& file, int line) : file_(file), line_(line) {}

    // Never returns, and callers build on that: CommandLine dereferences `shape` right after its
    // null test.
    [[noreturn]] void Fail(const std::string& message) const { throw QuizPictureDescription::Error(file_, line_, message); }

    double Number(std::string_view word, const char* what) const {
        double v = 0;
        if (!ParseNumber(word, v)) Fail(std::string(what) + " is not a number: " + std::string(word));
        return v;
    }

    QuizPictureDescription::Picture PictureLine(const std::vector<std::string_view>& w) const {
        QuizPictureDescription::Picture p;
        p.line = line_;
        if (w.size() < 3) Fail("a picture line is: picture NAME flag|board ...");
        if (!IsPictureName(w[1])) Fail("picture name must be lower-case letters, digits and _: " + std::string(w[1]));
        p.name = std::string(w[1]);
        if (w[2] == "flag") {
            p.frame = QuizPictureDescription::Frame::Flag;
            if (w.size() != 5) Fail("a flag is: picture NAME flag WIDTH HEIGHT");
        } else if (w[2] == "board") {
            p.frame = QuizPictureDescription::Frame::Board;
            if (w.size() != 5 && w.size() != 6) Fail("a board is: picture NAME board WIDTH HEIGHT [#BACKGROUND]");
            // Without a sixth word the background keeps the white default of Picture.
            if (w.size() == 6 && !ParseColor(w[5], p.background)) Fail("background is not a #RRGGBB colour: " + std::string(w[5]));
        } else {
            Fail("unknown picture frame (flag or board): " + std::string(w[2]));
        }
        // Both frame branches demand at least five words, so w[3] and w[4] exist here.
        p.width = Number(w[3], "width");
        p.height = Number(w[4], "height");
        if (p.width <= 0 || p.height <= 0) Fail("picture width and height must be positive");
        // Must follow the test for positive sizes, as it divides by both. 800 x 100 is exactly 8
        // and passes, 900 x 100 fails.
        if (p.width / p.height > 8 || p.height / p.width > 8) Fail("picture proportion is too extreme");
        return p;
    }

    // `raw` must be the very line the words were cut from, since the text branch subtracts
    // pointers into it. The count of numbers is settled before CheckValues runs, because that
    // method indexes without looking at the size.
    QuizPictureDescription::Command CommandLine(std::string_view raw, const std::vector<std::string_view>& w) const {
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes)
            if (w[0] == s.word) shape = &s;
        if (!shape) Fail("unknown drawing command: " + std::string(w[0]));

        QuizPictureDescription::Command c;
        c.kind = shape->kind;
        c.line = line_;
        size_t next = 1;
        if (shape->colored) {
            if (w.size() < 2 || !ParseColor(w[1], c.color)) Fail(std::string(shape->word) + " needs a #RRGGBB colour first");
            next = 2;
        }

        if (c.kind == Kind::Text) {
            // Three numbers and at least one word of text: `text #000000 10 20 5 Hi` has six
            // words, next + 4 with next = 2.
            if (w.size() < next + 4) Fail("text is: text #COLOR CX CY SIZE TEXT");
            for (size_t i = next; i < next + 3; ++i) c.numbers.push_back(Number(w[i], "text position or size"));
            // The text is the rest of the line, inner spaces kept.
            size_t at = static_cast<size_t>(w[next + 3].data() - raw.data());
            // The pointer difference is the offset of the first text character: 19 in `text
            // #000000 1 2 3 A  B`, where both inner blanks survive.
            std::string_view rest = raw.substr(at);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
            c.text = std::string(rest);
            // Checked in place, as text returns before CheckValues.
            if (c.numbers[2] <= 0) Fail("text size must be positive");
            return c;
        }

        for (size_t i = next; i < w.size(); ++i) c.numbers.push_back(Number(w[i], "argument"));
        const size_t n = c.numbers.size();
        if (shape->fixedCount >= 0) {
            if (n != static_cast<size_t>(shape->fixedCount))
                Fail(std::string(shape->word) + " takes " + std::to_string(shape->fixedCount) + " numbers, got " +
                     std::to_string(n));
        } else {
            // A polygon has no width in front, and an open path can do with two points. A path
            // with five numbers passes: 1 + 2 * 2 = 5, and the four after the width pair up. A
            // sixth would be an x without its y.
            const size_t lead = c.kind == Kind::Polygon ? 0 : 1;
            const size_t least = c.kind == Kind::Path ? 2 : 3;
            if (n < lead + 2 * least || (n - lead) % 2 != 0)
                Fail(std::string(shape->word) + " needs at least " + (least == 2 ? "two" : "three") + " x y points" +
                     (lead ? " after its width" : ""));
        }
        CheckValues(c);
        return c;
    }

private:
    // Tests only sizes, counts and times; coordinates and angles are left free.
    void CheckValues(const QuizPictureDescription::Command& c) const {
        const auto& v = c.numbers;
        auto positive = [&](size_t i, const char* what) {
            if (!(v[i] > 0)) Fail(std::string(what) + " must be positive");
        };
        switch (c.kind) {
        case Kind::Rect: positive(2, "width"); positive(3, "height"); break;
        case Kind::RoundRect:
            positive(2, "width");
            positive(3, "height");
            // Exactly half is allowed: a 10 x 6 rectangle takes a radius up to 3.
            if (!(v[4] >= 0) || v[4] * 2 > std::min(v[2], v[3])) Fail("corner radius must be from 0 to half the shorter side");
            break;
        case Kind::Circle: positive(2, "radius"); break;
        case Kind::Ring: positive(2, "radius"); positive(3, "line width"); break;
        case Kind::Ellipse: positive(2, "radius"); positive(3, "radius"); break;
        case Kind::Arc:
        case Kind::DashedArc: positive(2, "radius"); positive(3, "radius"); positive(4, "line width"); break;
        case Kind::Outline:
        case Kind::Path: positive(0, "line width"); break;
        case Kind::Note:
            positive(2, "staff gap");
            // Fractions and other values fail, so the painter's cast to int loses nothing.
            if (v[3] != 1 && v[3] != 2 && v[3] != 4 && v[3] != 8 && v[3] != 16)
                Fail("a note value is 1 (whole), 2, 4, 8 or 16");
            break;
        case Kind::Line:
        case Kind::DashedLine: positive(4, "line width"); break;
        case Kind::Regular:
        case Kind::RegularOutline:
            positive(2, "radius");
            // Comparing with floor refuses 6.5 but lets 12/2 pass as 6.
            if (v[3] < 3 || v[3] > 64 || v[3] != std::floor(v[3])) Fail("sides must be a whole number from 3 to 64");
            if (c.kind == Kind::RegularOutline) positive(5, "line width");
            break;
        case Kind::Clock:
            positive(2, "radius");
            if (v[3] < 0 || v[3] > 23 || v[3] != std::floor(v[3])) Fail("clock hours must be a whole number from 0 to 23");
            if (v[4] < 0 || v[4] > 59 || v[4] != std::floor(v[4])) Fail("clock minutes must be a whole number from 0 to 59");
            break;
        // A polygon has nothing but coordinates, and text never gets here. With these two the
        // switch names every kind and needs no default.
        case Kind::Polygon:
        case Kind::Text: break;
        }
    }

    const std::string& file_;
    int line_;
};

}  // namespace

QuizPictureDescription::Error::Error(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), line_(line) {}

// Returns the pictures in the order of the text. Empty text gives an empty list, not an error.
std::vector<QuizPictureDescription::Picture> QuizPictureDescription::Parse(const std::string& text,
                                                                          const std::string& fileName) {
    std::vector<Picture> pictures;
    std::set<std::string> names;
    int lineNumber = 0;
    size_t pos = 0;
    // Checks the picture opened last once its commands are complete, so it runs before the next
    // picture is added and again after the loop. The error names the picture's own line, not the
    // line reached by then.
    auto finish = [&]() {
        if (!pictures.empty() && pictures.back().commands.empty())
            throw Error(fileName, pictures.back().line, "picture " + pictures.back().name + " draws nothing");
    };
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // The last line may lack its newline; pos then goes one past the size and the loop still
        // ends.
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // In text with CRLF line ends the '\r' would stick to the last word and spoil its number
        // or colour.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::vector<std::string_view> words = SplitWords(line);
        // Only a '#' at the start of the first word marks a comment, so colours further on are
        // unaffected. words[0][0] exists because SplitWords gives no empty words.
        if (words.empty() || words[0][0] == '#') continue;
        LineParser parser(fileName, lineNumber);
        if (words[0] == "picture") {
            finish();
            Picture p = parser.PictureLine(words);
            // Two pictures of one name would be written to the same PNG.
            if (!names.insert(p.name).second) parser.Fail("picture " + p.name + " is described twice");
            pictures.push_back(std::move(p));
        } else {
            if (pictures.empty()) parser.Fail("a drawing line before the first picture line");
            pictures.back().commands.push_back(parser.CommandLine(line, words));
        }
    }
    finish();
    return pictures;
}

}  // namespace zanbel
