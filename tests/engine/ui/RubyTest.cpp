/*
 * Tests how markup of the form {base|reading} is read, from two sides. Parsing is lenient and
 * leaves a malformed group in the text as written, while the check reports it with a kind and an
 * offset. Both tests run a table of cases, with the marked text as the trace so that a failure
 * shows its input.
 */
#include "engine/ui/Ruby.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Ruby;
using engine::RubyFault;
using K = RubyFault::Kind;

// The plain text and the groups (base text, reading) a marked-up text shows.
TEST(Ruby, ParseGivesThePlainTextAndEachGroupOverItsBase) {
    struct Case {
        const char* marked;
        const char* plain;
        std::vector<std::pair<std::string, std::string>> groups;  // base, reading
    };
    const Case cases[] = {
        {"{篳篥|ひちりき}の音", "篳篥の音", {{"篳篥", "ひちりき"}}},
        {"赤い{鴇色|ときいろ}と{鶸色|ひわいろ}", "赤い鴇色と鶸色", {{"鴇色", "ときいろ"}, {"鶸色", "ひわいろ"}}},
        {"{A|エー}", "A", {{"A", "エー"}}},
        {"no markup", "no markup", {}},
        // What is not a well-formed group stays as written.
        {"{篳篥ひちりき}", "{篳篥ひちりき}", {}},
        {"{|よみ}字", "{|よみ}字", {}},
        {"{字|}", "{字|}", {}},
        {"{字|じ", "{字|じ", {}},
        {"{a\n|b}", "{a\n|b}", {}},
        {"{{字|じ}|x}", "{字|x}", {{"字", "じ"}}},
        {"a|b}c", "a|b}c", {}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        const engine::RubyText r = Ruby::Parse(c.marked);
        EXPECT_EQ(r.plain, c.plain);
        EXPECT_EQ(Ruby::Plain(c.marked), c.plain);
        // Must agree with Parse: braces that form no valid group do not count as markup.
        EXPECT_EQ(Ruby::HasGroups(c.marked), !c.groups.empty());
        ASSERT_EQ(r.groups.size(), c.groups.size());
        for (std::size_t i = 0; i < r.groups.size(); ++i) {
            // begin and end are byte offsets into the plain text. For {{字|じ}|x} the outer brace
            // stays, so 字, three bytes in UTF-8, spans 1 to 4 of {字|x}.
            EXPECT_EQ(r.plain.substr(r.groups[i].begin, r.groups[i].end - r.groups[i].begin), c.groups[i].first);
            EXPECT_EQ(r.groups[i].reading, c.groups[i].second);
        }
    }
}

// The strict check names the first fault of each malformed group, where it starts.
TEST(Ruby, CheckNamesEachMalformedGroup) {
    struct Case {
        const char* marked;
        std::vector<std::pair<K, std::size_t>> faults;  // kind, byte offset
    };
    // Offsets count bytes of the marked text. In the last row the line break ends the group begun
    // at 0, so its bar at 1 + 3 + 1 = 5 and its closing brace at 5 + 1 + 3 = 9 are each reported
    // as unopened.
    const Case cases[] = {
        {"{篳篥|ひちりき}と{笙|ショウ}、{楽|がく・ー}", {}},
        {"ab{字|じ", {{K::Unclosed, 2}}},
        {"a}b|c", {{K::Unopened, 1}, {K::Unopened, 3}}},
        {"{雅{楽|がく}", {{K::Nested, 0}}},
        {"{字じ}", {{K::NoBar, 0}}},
        {"{字|じ|x}", {{K::TwoBars, 0}}},
        {"{|じ}", {{K::EmptyBase, 0}}},
        {"{字|}", {{K::EmptyReading, 0}}},
        {"{字|ji}", {{K::NotKana, 0}}},
        {"{字|漢}", {{K::NotKana, 0}}},
        {"{字\n|じ}", {{K::LineBreak, 0}, {K::Unopened, 5}, {K::Unopened, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        const auto faults = Ruby::Check(c.marked);
        ASSERT_EQ(faults.size(), c.faults.size());
        for (std::size_t i = 0; i < faults.size(); ++i) {
            EXPECT_EQ(faults[i].kind, c.faults[i].first) << Ruby::Describe(faults[i].kind);
            EXPECT_EQ(faults[i].offset, c.faults[i].second);
        }
    }
}

}  // namespace
