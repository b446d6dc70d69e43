#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontMetrics;

// Breaks UTF-8 text into lines that fit a width, following Japanese line
// breaking: no line starts with closing brackets, 。、 and similar marks, small
// kana or ー, and no line ends with an opening bracket. Break opportunities
// come from ICU's strict Japanese line rules; the lines are filled greedily
// with measured glyph widths.
//
// - Explicit line breaks (LF, CR LF, CR, and the Unicode line/paragraph
//   separators) are kept; empty lines are preserved. Empty text gives no lines.
// - Spaces at a wrap point do not count toward the width and are dropped
//   from both lines.
// - A word wider than the line is broken between characters (grapheme
//   clusters), keeping the rules above. Where the width is too small for
//   that, a line overhangs rather than start with 。 or end with 「: it runs
//   on to the next point the rules allow. A line always takes at least one
//   character, so a tiny width gives one per line.
//
// The ICU iterators are created once per breaker because creating them is
// costly; if ICU fails, every character boundary counts as an opportunity
// (still filtered by the rules above). Not thread-safe: use one per thread.
class LineBreaker {
public:
    LineBreaker();
    ~LineBreaker();
    LineBreaker(LineBreaker&&) noexcept;
    LineBreaker& operator=(LineBreaker&&) noexcept;
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    // A breaker that does not use ICU: the same path as when ICU fails.
    static LineBreaker PerCharacter();

    // False when ICU could not be set up and the per-character rules are used.
    bool UsesIcu() const;

    std::vector<std::string> Break(std::string_view utf8, float width, float pointSize,
                                   const FontMetrics& metrics) const;

    // The lines of Break joined with '\n': the text as a label shows it.
    std::string BreakToText(std::string_view utf8, float width, float pointSize, const FontMetrics& metrics) const;

private:
    struct Impl;
    explicit LineBreaker(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
