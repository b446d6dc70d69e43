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
// Among the opportunities, a line ends between phrases (文節: a word with the
// particles, auxiliaries and suffixes that follow it, see PhraseSegmenter)
// wherever one fits, so words stay whole; it breaks inside a phrase only when
// the phrase at the line's start is wider than the line. Without the
// analyser's dictionary every opportunity counts alike, as it did before.
//
// The ICU iterators are created once per breaker because creating them is
// costly; if ICU fails, every character boundary counts as an opportunity
// (still filtered by the rules above). Phrases are found once per paragraph
// text and cached in the breaker. Not thread-safe: use one per thread.
class LineBreaker {
public:
    enum class Phrases { Analyser, None };

    // ICU's opportunities and the analyser's phrases.
    LineBreaker();
    // Phrases::None: ICU's opportunities alone, all alike.
    explicit LineBreaker(Phrases phrases);
    ~LineBreaker();
    LineBreaker(LineBreaker&&) noexcept;
    LineBreaker& operator=(LineBreaker&&) noexcept;
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    // A breaker that does not use ICU: the same path as when ICU fails.
    static LineBreaker PerCharacter();

    // ICU and the phrases of the MeCab dictionary in `dictionaryDir` (tests
    // and tools; a missing dictionary gives the breaking without phrases).
    static LineBreaker WithPhraseDictionary(const std::string& dictionaryDir);

    // False when ICU could not be set up and the per-character rules are used.
    bool UsesIcu() const;
    // False when the breaker was made without phrases or their dictionary is missing.
    bool UsesPhrases() const;

    std::vector<std::string> Break(std::string_view utf8, float width, float pointSize,
                                   const FontMetrics& metrics) const;

    // The lines of Break joined with '\n': the text as a label shows it.
    std::string BreakToText(std::string_view utf8, float width, float pointSize, const FontMetrics& metrics) const;

    // Text with readings written {base|reading} (Ruby.h): the plain text is
    // broken, a group never splits (a group wider than the line overhangs),
    // and while readings are shown a group whose reading is wider than its
    // base takes the reading's width. The lines keep their markup.
    std::vector<std::string> BreakMarked(std::string_view marked, float width, float pointSize,
                                         const FontMetrics& metrics, bool showReadings) const;
    std::string BreakMarkedToText(std::string_view marked, float width, float pointSize, const FontMetrics& metrics,
                                  bool showReadings) const;
    // Width of a reading as drawn over text of pointSize.
    static float ReadingWidth(std::string_view reading, float pointSize, const FontMetrics& metrics);

private:
    struct Impl;
    explicit LineBreaker(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
