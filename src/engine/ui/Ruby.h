#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Readings (ruby) written into a text as {base|reading}: 「{篳篥|ひちりき}の音」
// is the plain text 「篳篥の音」 with ひちりき drawn small above 篳篥.
//
// Parse() is lenient, for what a screen shows: a brace that does not open a
// well-formed group ({, then a non-empty base without { } | or a line break,
// then |, a non-empty reading of the same kind, then }) stays in the text as
// written. Check() is strict, for the content checker: it names every brace
// and bar that is not part of a well-formed group, and readings that are not
// kana.
struct RubyGroup {
    std::size_t begin = 0, end = 0;  // the base: bytes [begin, end) of the plain text
    std::string reading;
};

struct RubyText {
    std::string plain;               // the text without markup: the bases in place of the groups
    std::vector<RubyGroup> groups;   // in text order, never overlapping
};

struct RubyFault {
    enum class Kind {
        Unclosed,      // { without its }
        Unopened,      // } or | outside a group
        Nested,        // { inside a group
        NoBar,         // {…} without | between base and reading
        TwoBars,       // {a|b|c}
        EmptyBase,     // {|よみ}
        EmptyReading,  // {字|}
        NotKana,       // the reading holds something other than kana (and ー ・ ゛ ゜)
        LineBreak,     // a line break inside a group
    };
    Kind kind;
    std::size_t offset = 0;  // byte offset in the marked-up text where the group (or stray mark) starts
};

struct Ruby {
    // A reading is drawn at this part of its text's size, in a band of
    // kBandRatio of the size above each line of a text that shows readings.
    static constexpr float kSizeRatio = 0.5f;
    static constexpr float kBandRatio = 0.3f;

    static RubyText Parse(std::string_view marked);
    // The plain text only (what is judged, searched, shared and recorded).
    static std::string Plain(std::string_view marked);
    // Whether the text holds any well-formed group.
    static bool HasGroups(std::string_view marked);
    static std::vector<RubyFault> Check(std::string_view marked);
    // One line on the fault, in English, without the text itself.
    static std::string Describe(RubyFault::Kind kind);
    // Hiragana, katakana, the long vowel mark, the middle dot and the voicing marks.
    static bool IsKana(char32_t c);
};

}  // namespace engine
