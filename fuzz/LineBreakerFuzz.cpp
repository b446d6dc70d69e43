// Japanese line breaking of any bytes at any width: the lines hold all of the
// text in order, losing only spaces at wrap points and the explicit line
// breaks, and every call ends (libFuzzer's -timeout reports one that does not).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/LineBreaker.h"
#include "engine/ui/Ruby.h"

namespace {

using engine::FixedFontMetrics;
using engine::LineBreaker;

// Length of an explicit line break at s[i] (LF, CR, CR LF, VT, FF, NEL, LS, PS), or 0.
// Byte by byte: this runs for every byte of every line, and a comparison
// through the sanitizers' memcmp costs more than the breaking itself.
std::size_t HardBreak(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    switch (at(0)) {
        case '\r': return at(1) == '\n' ? 2 : 1;
        case '\n':
        case '\v':
        case '\f': return 1;
        case 0xC2: return at(1) == 0x85 ? 2 : 0;
        case 0xE2: return at(1) == 0x80 && (at(2) == 0xA8 || at(2) == 0xA9) ? 3 : 0;
        default: return 0;
    }
}

// Length of a space the breaker may drop at a wrap (space, tab, ideographic space), or 0.
std::size_t Space(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    if (at(0) == ' ' || at(0) == '\t') return 1;
    return at(0) == 0xE3 && at(1) == 0x80 && at(2) == 0x80 ? 3 : 0;
}

std::size_t Gap(std::string_view s, std::size_t i) {
    const std::size_t hard = HardBreak(s, i);
    return hard ? hard : Space(s, i);
}

// Every position reachable from one of `starts` over breaks and spaces,
// ascending. Gaps lead forward only, so the positions are taken smallest
// first and each once, however many starts share a run of spaces.
std::vector<std::size_t> SkipGaps(std::string_view text, const std::vector<std::size_t>& starts) {
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> next(starts.begin(), starts.end());
    std::vector<std::size_t> out;
    while (!next.empty()) {
        const std::size_t p = next.top();
        next.pop();
        if (!out.empty() && out.back() == p) continue;
        out.push_back(p);
        if (const std::size_t gap = Gap(text, p)) next.push(p + gap);
    }
    return out;
}

std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t hard = HardBreak(text, i)) {
            out.push_back(text.substr(start, i - start));
            i += hard;
            start = i;
        } else {
            ++i;
        }
    }
    out.push_back(text.substr(start));
    return out;
}

void Check(const LineBreaker& breaker, std::string_view text, float width, float pointSize, bool sampled) {
    const FixedFontMetrics metrics;
    const std::vector<std::string> lines = breaker.Break(text, width, pointSize, metrics);

    // The joined text is the same lines (on a sample: it breaks the text again).
    if (sampled) {
        std::string joined;
        for (const std::string& line : lines) joined += line + "\n";
        if (!joined.empty()) joined.pop_back();
        FUZZ_CHECK(breaker.BreakToText(text, width, pointSize, metrics) == joined);
    }

    if (text.empty()) {
        FUZZ_CHECK(lines.empty());
        return;
    }
    // Each explicit break ends a paragraph, and each paragraph gives at least one line.
    const std::vector<std::string_view> paragraphs = Paragraphs(text);
    FUZZ_CHECK(lines.size() >= paragraphs.size());

    // The text is the lines in order with only breaks and spaces between
    // them. Bytes alone can be read more than one way (a broken sequence may
    // begin like an ideographic space), so every reading is followed.
    std::vector<std::size_t> starts = {0};
    for (const std::string& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) FUZZ_CHECK(HardBreak(line, i) == 0);
        std::vector<std::size_t> ends;
        for (std::size_t pos : SkipGaps(text, starts))
            if (text.substr(pos, line.size()) == line) ends.push_back(pos + line.size());
        FUZZ_CHECK(!ends.empty());
        starts = std::move(ends);
    }
    const std::vector<std::size_t> last = SkipGaps(text, starts);
    FUZZ_CHECK(std::find(last.begin(), last.end(), text.size()) != last.end());

    // With room for anything, nothing wraps: one line per paragraph, as written.
    if (std::isinf(width) && width > 0) {
        FUZZ_CHECK(lines.size() == paragraphs.size());
        for (std::size_t i = 0; i < lines.size(); ++i) FUZZ_CHECK(lines[i] == paragraphs[i]);
    }
}

// The same text read for readings ({base|reading}): the lines put together
// give the text's groups, none split (each line's groups are groups of the
// whole text, in order, never more of them), and the strict check of the
// markup ends on any bytes.
void CheckMarked(const LineBreaker& breaker, std::string_view text, float width, float pointSize, bool show) {
    const FixedFontMetrics metrics;
    const std::vector<std::string> lines = breaker.BreakMarked(text, width, pointSize, metrics, show);
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    if (!joined.empty()) joined.pop_back();
    FUZZ_CHECK(breaker.BreakMarkedToText(text, width, pointSize, metrics, show) == joined);
    const engine::RubyText whole = engine::Ruby::Parse(text);
    std::size_t next = 0;
    for (const std::string& line : lines) {
        for (const engine::RubyGroup& g : engine::Ruby::Parse(line).groups) {
            while (next < whole.groups.size() && whole.groups[next].reading != g.reading) ++next;
            FUZZ_CHECK(next < whole.groups.size());
            ++next;
        }
    }
    (void)engine::Ruby::Check(text);
}

float WidthOf(int choice) {
    switch (choice) {
        case 0: return std::numeric_limits<float>::infinity();
        case 1: return std::numeric_limits<float>::quiet_NaN();
        case 2: return 0.0f;
        case 3: return -10.0f;
        case 4: return 0.5f;
        default: return static_cast<float>(choice) * 5.0f;  // 25 to 400
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const LineBreaker icu;
    static const LineBreaker perCharacter = LineBreaker::PerCharacter();
    // The settings come from the last bytes, so the text of a seed file reads as text.
    zanbel::fuzz::TailBytes in(data, size);
    const float width = WidthOf(in.IntInRange(0, 80));
    static const float kPointSizes[] = {10.0f, 1.0f, 0.0f, 37.5f, -4.0f, 64.0f};
    const float pointSize = in.Pick(kPointSizes);
    const bool useIcu = in.Bool();
    const std::string text = in.Rest();
    const LineBreaker& breaker = useIcu ? icu : perCharacter;
    // The breaker keeps the phrases it found per paragraph, as in the game: a
    // mutation changes one paragraph of a question, and the others are not
    // analysed again.
    Check(breaker, text, width, pointSize, zanbel::fuzz::Sampled(zanbel::fuzz::HashOf(text)));
    // Readings shown or not: taken from the text, so the seeds keep their meaning.
    CheckMarked(breaker, text, width, pointSize, text.size() % 2 == 0);
    return 0;
}
