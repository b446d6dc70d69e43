#include "engine/ui/LineBreaker.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/PhraseSegmenter.h"
#include "engine/ui/Ruby.h"

namespace engine {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// Widths are sums of floats; a line that fits exactly must not be rejected
// for rounding noise.
constexpr float kFitSlack = 0.01f;

// Decodes the code point starting at s[i] and returns its byte length. A byte
// that does not start a valid sequence decodes as U+FFFD with length 1, so
// any input is walked to its end.
std::size_t Decode(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    cp = 0xFFFD;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    char32_t c;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 1;
    }
    if (i + len > s.size()) return 1;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 1;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 1;
    cp = c;
    return len;
}

// The code point that ends just before byte pos (pos > 0).
char32_t DecodeBefore(std::string_view s, std::size_t pos) {
    std::size_t j = pos - 1;
    while (j > 0 && pos - j < 4 && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) --j;
    char32_t cp;
    return j + Decode(s, j, cp) == pos ? cp : 0xFFFD;
}

// Characters that may not begin a line: closing brackets and quotes, stops
// and commas, middle dots and colons, ! and ?, iteration marks, the long
// vowel mark, dashes that attach to what precedes, and small kana.
bool IsNoStart(char32_t c) {
    switch (c) {
        // closing brackets and quotes
        case U'）': case U'〕': case U'］': case U'｝': case U'〉': case U'》': case U'」': case U'』':
        case U'】': case U'〙': case U'〗': case U'〟': case U'’': case U'”': case U'｠': case U'»':
        case U')': case U']': case U'}': case U'｣':
        // stops, commas, dots, colons, marks
        case U'、': case U'。': case U'，': case U'．': case U'・': case U'：': case U'；': case U'！':
        case U'？': case U'‼': case U'⁇': case U'⁈': case U'⁉': case U',': case U'.': case U':':
        case U';': case U'!': case U'?': case U'｡': case U'､': case U'･':
        // iteration marks, long vowel marks, voicing marks, attaching dashes
        case U'ヽ': case U'ヾ': case U'ゝ': case U'ゞ': case U'々': case U'〻': case U'ー': case U'ｰ':
        case U'゛': case U'゜': case U'ﾞ': case U'ﾟ': case U'‐': case U'゠': case U'–': case U'〜':
        case U'～':
        // small kana
        case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ':
        case U'ょ': case U'ゎ': case U'ゕ': case U'ゖ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ':
        case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ': case U'ヮ': case U'ヵ': case U'ヶ':
        case U'ｧ': case U'ｨ': case U'ｩ': case U'ｪ': case U'ｫ': case U'ｬ': case U'ｭ': case U'ｮ':
        case U'ｯ':
            return true;
        default:
            return c >= 0x31F0 && c <= 0x31FF;  // small katakana for Ainu
    }
}

// Characters that may not end a line: opening brackets and quotes.
bool IsNoEnd(char32_t c) {
    switch (c) {
        case U'（': case U'〔': case U'［': case U'｛': case U'〈': case U'《': case U'「': case U'『':
        case U'【': case U'〘': case U'〖': case U'〝': case U'‘': case U'“': case U'｟': case U'«':
        case U'(': case U'[': case U'{': case U'｢':
            return true;
        default:
            return false;
    }
}

// Marks that belong to the preceding character; the per-character path must
// not separate them from it.
bool IsAttached(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Length of an explicit line break at s[i], or 0.
std::size_t HardBreakAt(std::string_view s, std::size_t i) {
    switch (s[i]) {
        case '\r': return i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
        case '\n': case '\v': case '\f': return 1;
        case '\xC2': return i + 1 < s.size() && s[i + 1] == '\x85' ? 2 : 0;  // NEL
        case '\xE2':                                                        // LS, PS
            return i + 2 < s.size() && s[i + 1] == '\x80' && (s[i + 2] == '\xA8' || s[i + 2] == '\xA9') ? 3 : 0;
        default: return 0;
    }
}

// One paragraph (text between explicit breaks) with its measurements.
class Paragraph {
public:
    Paragraph(std::string_view text, float pointSize, const FontMetrics& metrics) : text_(text), cum_(text.size() + 1) {
        float x = 0.0f;
        for (std::size_t i = 0; i < text.size();) {
            char32_t cp;
            std::size_t len = Decode(text, i, cp);
            for (std::size_t k = 0; k < len; ++k) cum_[i + k] = x;
            x += std::max(0.0f, metrics.Advance(cp, pointSize));
            i += len;
        }
        cum_[text.size()] = x;
    }

    // Makes every width that runs past byte pos wider by extra (a reading
    // wider than its base widens its group).
    void Widen(std::size_t pos, float extra) {
        for (std::size_t k = pos; k < cum_.size(); ++k) cum_[k] += extra;
    }

    std::size_t Size() const { return text_.size(); }
    std::string_view Text() const { return text_; }

    // End of [from, to) without the spaces at its end.
    std::size_t TrimmedEnd(std::size_t from, std::size_t to) const {
        while (to > from) {
            std::size_t start = to - 1;
            while (start > from && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80) --start;
            char32_t cp;
            if (start + Decode(text_, start, cp) != to || !IsSpace(cp)) break;
            to = start;
        }
        return to;
    }

    // Width of [from, to) as laid out on one line: spaces at the end are not counted.
    float Width(std::size_t from, std::size_t to) const { return cum_[TrimmedEnd(from, to)] - cum_[from]; }

    // Whether a line may end at pos (0 < pos < size) under the kinsoku rules.
    bool MayBreakAt(std::size_t pos) const {
        char32_t next;
        Decode(text_, pos, next);
        return !IsNoStart(next) && !IsNoEnd(DecodeBefore(text_, pos));
    }

    std::size_t SkipSpaces(std::size_t pos) const {
        while (pos < text_.size()) {
            char32_t cp;
            std::size_t len = Decode(text_, pos, cp);
            if (!IsSpace(cp)) break;
            pos += len;
        }
        return pos;
    }

    // Code point boundaries that do not split a base from its attached marks.
    std::vector<std::size_t> CharacterBoundaries() const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < text_.size();) {
            char32_t cp;
            std::size_t len = Decode(text_, i, cp);
            if (i > 0 && !IsAttached(cp) && DecodeBefore(text_, i) != 0x200D) out.push_back(i);
            i += len;
        }
        out.push_back(text_.size());
        return out;
    }

private:
    std::string_view text_;
    std::vector<float> cum_;  // x position at each byte offset (start of its code point)
};

// Collects the boundaries (after 0, up to and including the end) of an ICU
// iterator over UTF-8 text; the UText's native indices are byte offsets.
bool IcuBoundaries(icu::BreakIterator& it, std::string_view text, std::vector<std::size_t>& out) {
    UErrorCode status = U_ZERO_ERROR;
    UText ut = UTEXT_INITIALIZER;
    utext_openUTF8(&ut, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_SUCCESS(status)) it.setText(&ut, status);
    bool ok = U_SUCCESS(status);
    if (ok) {
        std::size_t last = 0;
        for (int32_t b = it.next(); b != icu::BreakIterator::DONE; b = it.next()) {
            auto pos = static_cast<std::size_t>(b);
            if (pos <= last || pos > text.size()) continue;
            out.push_back(pos);
            last = pos;
        }
        if (out.empty() || out.back() != text.size()) out.push_back(text.size());
    }
    // The iterator keeps only a shallow clone of ut, which points into text;
    // it is always given new text before its next use.
    utext_close(&ut);
    return ok;
}

}  // namespace

struct LineBreaker::Impl {
    std::unique_ptr<icu::BreakIterator> lines;
    std::unique_ptr<icu::BreakIterator> characters;
    std::unique_ptr<PhraseSegmenter> phrases;

    std::vector<std::size_t> Opportunities(const Paragraph& p) const {
        std::vector<std::size_t> out;
        if (!lines || !IcuBoundaries(*lines, p.Text(), out)) out = p.CharacterBoundaries();
        // ICU's strict rules already give nearly all of this; the check is
        // kept so that the rules hold whatever the iterator's data says.
        std::erase_if(out, [&](std::size_t b) { return b < p.Size() && !p.MayBreakAt(b); });
        return out;
    }

    // The opportunities that fall between phrases (and the paragraph's end);
    // all of them when there are no phrases to go by.
    std::vector<std::size_t> BetweenPhrases(const Paragraph& p, const std::vector<std::size_t>& opportunities) const {
        if (!phrases || !phrases->Available()) return opportunities;
        const std::vector<std::size_t>& boundaries = phrases->Boundaries(p.Text());
        std::vector<std::size_t> out;
        out.reserve(boundaries.size() + 1);
        for (std::size_t b : opportunities)
            if (b == p.Size() || std::binary_search(boundaries.begin(), boundaries.end(), b)) out.push_back(b);
        return out;
    }

    std::vector<std::size_t> Graphemes(const Paragraph& p) const {
        std::vector<std::size_t> out;
        if (!characters || !IcuBoundaries(*characters, p.Text(), out)) out = p.CharacterBoundaries();
        return out;
    }

    // The end of a line starting at `from` when no break opportunity fits.
    // Preferred: the longest run of whole characters that fits and obeys the
    // kinsoku rules. When the width is too small for that, the line runs on
    // to the next point the rules allow (so 「シー）」、 is not split), as
    // long as that is at most kMaxHang characters further; only a pathological
    // run of marks (ーーーー…) is cut against the rules, at the longest run
    // that fits, and a line always takes at least one character.
    static constexpr std::size_t kMaxHang = 6;
    static std::size_t ForcedEnd(const Paragraph& p, const std::vector<std::size_t>& graphemes, std::size_t from,
                                 float width) {
        const auto firstIt = std::upper_bound(graphemes.begin(), graphemes.end(), from);
        if (firstIt == graphemes.end()) return p.Size();
        const auto first = static_cast<std::size_t>(firstIt - graphemes.begin());
        auto valid = [&](std::size_t k) { return graphemes[k] == p.Size() || p.MayBreakAt(graphemes[k]); };
        std::size_t fitting = kNone, allowed = kNone;
        for (std::size_t k = first; k < graphemes.size(); ++k) {
            if (p.Width(from, graphemes[k]) > width + kFitSlack) break;
            fitting = k;
            if (valid(k)) allowed = k;
        }
        if (allowed != kNone) return graphemes[allowed];
        const std::size_t base = fitting != kNone ? fitting : first;
        for (std::size_t k = fitting != kNone ? base + 1 : base; k <= base + kMaxHang && k < graphemes.size(); ++k)
            if (valid(k)) return graphemes[k];
        return graphemes[base];
    }

    // The furthest of `candidates` after `from` that fits, or kNone.
    static std::size_t FurthestFit(const Paragraph& p, const std::vector<std::size_t>& candidates, std::size_t from,
                                   float width) {
        std::size_t end = kNone;
        for (auto it = std::upper_bound(candidates.begin(), candidates.end(), from); it != candidates.end(); ++it) {
            if (p.Width(from, *it) > width + kFitSlack) break;
            // A line of nothing but spaces is only taken at the very end.
            if (*it == p.Size() || p.TrimmedEnd(from, *it) > from) end = *it;
        }
        return end;
    }

    // The lines of one paragraph as byte ranges of it. No line ends inside
    // one of `unbreakable` (sorted ranges of the paragraph: the bases of
    // readings), not even a forced one: a group wider than the line overhangs.
    void BreakParagraph(const Paragraph& p, float width, std::vector<std::pair<std::size_t, std::size_t>>& lines,
                        const std::vector<std::pair<std::size_t, std::size_t>>& unbreakable = {}) const {
        const std::size_t n = p.Size();
        if (n == 0) {
            lines.emplace_back(0, 0);
            return;
        }
        auto inside = [&](std::size_t b) {
            auto it = std::upper_bound(unbreakable.begin(), unbreakable.end(), std::make_pair(b, kNone));
            return it != unbreakable.begin() && b > std::prev(it)->first && b < std::prev(it)->second;
        };
        auto keepWhole = [&](std::vector<std::size_t> v) {
            if (!unbreakable.empty()) std::erase_if(v, inside);
            return v;
        };
        const std::vector<std::size_t> opportunities = keepWhole(Opportunities(p));
        // A line ends between phrases where one fits; inside a phrase only
        // when the phrase at the line's start is wider than the line.
        const std::vector<std::size_t> preferred = BetweenPhrases(p, opportunities);
        std::vector<std::size_t> graphemes;  // only needed for words wider than the line
        std::size_t from = 0;
        while (from < n) {
            std::size_t end = FurthestFit(p, preferred, from, width);
            if (end == kNone && preferred.size() != opportunities.size()) end = FurthestFit(p, opportunities, from, width);
            if (end == kNone) {
                if (graphemes.empty()) graphemes = keepWhole(Graphemes(p));
                end = ForcedEnd(p, graphemes, from, width);
            }
            if (end < n) {
                lines.emplace_back(from, p.TrimmedEnd(from, end));
                from = p.SkipSpaces(end);
            } else {
                lines.emplace_back(from, n);
                from = n;
            }
        }
    }
};

LineBreaker::LineBreaker() : LineBreaker(Phrases::Analyser) {}

LineBreaker::LineBreaker(Phrases phrases) : impl_(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("ja@lb=strict");
    impl_->lines.reset(icu::BreakIterator::createLineInstance(locale, status));
    if (U_FAILURE(status)) impl_->lines.reset();
    status = U_ZERO_ERROR;
    impl_->characters.reset(icu::BreakIterator::createCharacterInstance(locale, status));
    if (U_FAILURE(status)) impl_->characters.reset();
    if (phrases == Phrases::Analyser) impl_->phrases = std::make_unique<PhraseSegmenter>();
}

LineBreaker::LineBreaker(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
LineBreaker::~LineBreaker() = default;
LineBreaker::LineBreaker(LineBreaker&&) noexcept = default;
LineBreaker& LineBreaker::operator=(LineBreaker&&) noexcept = default;

LineBreaker LineBreaker::PerCharacter() { return LineBreaker(std::make_unique<Impl>()); }

LineBreaker LineBreaker::WithPhraseDictionary(const std::string& dictionaryDir) {
    LineBreaker b(Phrases::None);
    b.impl_->phrases = std::make_unique<PhraseSegmenter>(dictionaryDir);
    return b;
}

bool LineBreaker::UsesIcu() const { return impl_ && impl_->lines != nullptr; }

bool LineBreaker::UsesPhrases() const { return impl_ && impl_->phrases && impl_->phrases->Available(); }

std::vector<std::string> LineBreaker::Break(std::string_view utf8, float width, float pointSize,
                                            const FontMetrics& metrics) const {
    std::vector<std::string> lines;
    if (utf8.empty()) return lines;
    static const Impl perCharacter;
    const Impl& impl = impl_ ? *impl_ : perCharacter;  // a moved-from breaker still works
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t start = 0;
    for (std::size_t i = 0;; ++i) {
        const std::size_t hard = i < utf8.size() ? HardBreakAt(utf8, i) : 0;
        if (i < utf8.size() && hard == 0) continue;
        const std::string_view paragraph = utf8.substr(start, i - start);
        ranges.clear();
        impl.BreakParagraph(Paragraph(paragraph, pointSize, metrics), width, ranges);
        for (const auto& [from, to] : ranges) lines.emplace_back(paragraph.substr(from, to - from));
        if (i >= utf8.size()) break;
        i += hard - 1;
        start = i + 1;
    }
    return lines;
}

namespace {

// Bytes [from, to) of the plain text with the markup of every group wholly
// inside put back: a line of the marked-up text.
std::string Remarked(const RubyText& r, std::size_t from, std::size_t to) {
    std::string out;
    std::size_t at = from;
    for (const RubyGroup& g : r.groups) {
        if (g.end <= from || g.begin >= to) continue;
        if (g.begin < from || g.end > to) continue;  // split by a line end the text itself holds
        out.append(r.plain, at, g.begin - at);
        out += '{';
        out.append(r.plain, g.begin, g.end - g.begin);
        out += '|';
        out += g.reading;
        out += '}';
        at = g.end;
    }
    out.append(r.plain, at, to - at);
    return out;
}

}  // namespace

float LineBreaker::ReadingWidth(std::string_view reading, float pointSize, const FontMetrics& metrics) {
    float w = 0.0f;
    for (std::size_t i = 0; i < reading.size();) {
        char32_t cp;
        i += Decode(reading, i, cp);
        w += std::max(0.0f, metrics.Advance(cp, pointSize * Ruby::kSizeRatio));
    }
    return w;
}

std::vector<std::string> LineBreaker::BreakMarked(std::string_view marked, float width, float pointSize,
                                                  const FontMetrics& metrics, bool showReadings) const {
    std::vector<std::string> lines;
    if (marked.empty()) return lines;
    static const Impl perCharacter;
    const Impl& impl = impl_ ? *impl_ : perCharacter;
    const RubyText r = Ruby::Parse(marked);
    const std::string_view plain = r.plain;
    std::vector<std::pair<std::size_t, std::size_t>> ranges, whole;
    std::size_t start = 0;
    for (std::size_t i = 0;; ++i) {
        const std::size_t hard = i < plain.size() ? HardBreakAt(plain, i) : 0;
        if (i < plain.size() && hard == 0) continue;
        Paragraph p(plain.substr(start, i - start), pointSize, metrics);
        whole.clear();
        for (const RubyGroup& g : r.groups) {
            if (g.begin < start || g.end > i) continue;
            whole.emplace_back(g.begin - start, g.end - start);
            if (!showReadings) continue;
            const float extra = ReadingWidth(g.reading, pointSize, metrics) - p.Width(g.begin - start, g.end - start);
            if (extra > 0.0f) p.Widen(g.end - start, extra);
        }
        ranges.clear();
        impl.BreakParagraph(p, width, ranges, whole);
        for (const auto& [from, to] : ranges) lines.push_back(Remarked(r, start + from, start + to));
        if (i >= plain.size()) break;
        i += hard - 1;
        start = i + 1;
    }
    return lines;
}

std::string LineBreaker::BreakMarkedToText(std::string_view marked, float width, float pointSize,
                                           const FontMetrics& metrics, bool showReadings) const {
    std::string out;
    for (const std::string& line : BreakMarked(marked, width, pointSize, metrics, showReadings)) {
        out += line;
        out += '\n';
    }
    if (!out.empty()) out.pop_back();
    return out;
}

std::string LineBreaker::BreakToText(std::string_view utf8, float width, float pointSize,
                                     const FontMetrics& metrics) const {
    std::string out;
    for (const std::string& line : Break(utf8, width, pointSize, metrics)) {
        out += line;
        out += '\n';
    }
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace engine
