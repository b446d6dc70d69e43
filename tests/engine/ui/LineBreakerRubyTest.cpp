#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/LineBreaker.h"
#include "engine/ui/Ruby.h"

namespace {

using engine::FixedFontMetrics;
using engine::LineBreaker;
using engine::Ruby;
using Lines = std::vector<std::string>;

// A reading group is never split, whatever the breaker (ICU and the phrase
// analyser, ICU alone, the per-character rules), and each line keeps the
// markup of its groups, so the lines put together give the text back.
TEST(LineBreakerRuby, NeverSplitsAGroupAndKeepsItsMarkup) {
    struct Case {
        const char* name;
        const char* text;
        float width;  // at size 10: a full-width character is 10
        bool showReadings;
        Lines expected;
    };
    const Case cases[] = {
        // The width would end the first line inside 篳篥: the group moves down whole.
        {"a group at the line's end moves down", "あいう{篳篥|ひちりき}の音", 40, true, {"あいう", "{篳篥|ひちりき}の音"}},
        // A group wider than the line overhangs rather than split.
        {"a group wider than the line", "{四字熟語|よじじゅくご}", 20, false, {"{四字熟語|よじじゅくご}"}},
        // Shown, a reading wider than its base widens the group: 笙 takes 15, not 10.
        {"a wide reading widens its group", "あいう{笙|しょう}", 40, true, {"あいう", "{笙|しょう}"}},
        {"hidden, it does not", "あいう{笙|しょう}", 40, false, {"あいう{笙|しょう}"}},
        {"explicit line breaks stay", "{雅楽|ががく}\n{笙|しょう}", 100, true, {"{雅楽|ががく}", "{笙|しょう}"}},
        {"a brace that opens no group is text", "{a}いう{字|じ}", 100, true, {"{a}いう{字|じ}"}},
    };
    const FixedFontMetrics metrics;
    const LineBreaker analysed;  // ICU and phrases, as the game breaks
    const LineBreaker icuOnly(LineBreaker::Phrases::None);
    const LineBreaker perCharacter = LineBreaker::PerCharacter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool marked = std::string(c.text).find('|') != std::string::npos;
        for (const LineBreaker* b : {&analysed, &icuOnly, &perCharacter}) {
            const Lines lines = marked ? b->BreakMarked(c.text, c.width, 10.0f, metrics, c.showReadings)
                                       : b->Break(c.text, c.width, 10.0f, metrics);
            EXPECT_EQ(lines, c.expected);
        }
    }
}

// Over the bank's kind of text and every width, no line ends inside a group.
TEST(LineBreakerRuby, NoWidthSplitsAGroup) {
    const std::string text =
        "平安時代から{雅楽|ががく}で使われてきた、{蘆|あし}の舌を付けた縦笛で、「{篳篥|ひちりき}」と呼ばれる楽器は？";
    const engine::RubyText whole = Ruby::Parse(text);
    const FixedFontMetrics metrics;
    const LineBreaker breaker;
    for (const bool show : {true, false}) {
        for (float width = 5; width <= 400; width += 5) {
            SCOPED_TRACE(width);
            std::string plain;
            std::size_t groups = 0;
            for (const std::string& line : breaker.BreakMarked(text, width, 10.0f, metrics, show)) {
                const engine::RubyText r = Ruby::Parse(line);
                EXPECT_EQ(r.plain.find_first_of("{|}"), std::string::npos) << line;
                plain += r.plain;
                groups += r.groups.size();
            }
            EXPECT_EQ(plain, whole.plain);
            EXPECT_EQ(groups, whole.groups.size());
        }
    }
}

}  // namespace
