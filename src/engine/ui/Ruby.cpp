/*
 * Turns text with inline {base|reading} groups into plain text plus a list of readings, and
 * separately reports what is wrong with such markup. Parsing and the group test share one strict
 * matcher, so they agree on what counts as a group, and whatever it rejects stays in the text as
 * ordinary characters. The fault check scans on its own and is stricter: it also wants readings in
 * kana, which parsing does not. Nothing is kept between calls.
 */
#include "engine/ui/Ruby.h"

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Length of the well-formed group starting at marked[at] (a '{'), with its
// base and reading; 0 when there is none.
std::size_t GroupAt(std::string_view marked, std::size_t at, std::string_view& base, std::string_view& reading) {
    // Stopping at any structural character, not just the bar, is what rejects nested groups and
    // line breaks. The two out views are written only on success and point into `marked`, so they
    // live no longer than its text.
    const std::size_t bar = marked.find_first_of("{}|\n\r", at + 1);
    if (bar == std::string_view::npos || marked[bar] != '|' || bar == at + 1) return 0;
    const std::size_t close = marked.find_first_of("{}|\n\r", bar + 1);
    if (close == std::string_view::npos || marked[close] != '}' || close == bar + 1) return 0;
    base = marked.substr(at + 1, bar - at - 1);
    reading = marked.substr(bar + 1, close - bar - 1);
    return close + 1 - at;
}

}  // namespace

bool Ruby::IsKana(char32_t c) {
    // U+3097 to U+309A fall between the ranges, so the combining voicing marks are refused; the
    // long vowel mark U+30FC is accepted.
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x309B && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF) ||
           (c >= 0x31F0 && c <= 0x31FF);
}

RubyText Ruby::Parse(std::string_view marked) {
    RubyText out;
    out.plain.reserve(marked.size());
    std::size_t i = 0;
    while (i < marked.size()) {
        const std::size_t open = marked.find('{', i);
        if (open == std::string_view::npos) {
            out.plain.append(marked.substr(i));
            break;
        }
        out.plain.append(marked.substr(i, open - i));
        std::string_view base, reading;
        if (const std::size_t len = GroupAt(marked, open, base, reading); len > 0) {
            // Group offsets are bytes in the plain text, end exclusive: "a{b|c}" gives "ab" with a
            // group from 1 to 2.
            const std::size_t begin = out.plain.size();
            out.plain.append(base);
            out.groups.push_back({begin, out.plain.size(), std::string(reading)});
            i = open + len;
        } else {
            // Only the brace is consumed, so a good group further in is still found: "{a{b|c}"
            // becomes "{ab" with one group over the b.
            out.plain.push_back('{');
            i = open + 1;
        }
    }
    return out;
}

std::string Ruby::Plain(std::string_view marked) {
    if (marked.find('{') == std::string_view::npos) return std::string(marked);
    return Parse(marked).plain;
}

bool Ruby::HasGroups(std::string_view marked) {
    for (std::size_t open = marked.find('{'); open != std::string_view::npos; open = marked.find('{', open + 1)) {
        std::string_view base, reading;
        if (GroupAt(marked, open, base, reading) > 0) return true;
    }
    return false;
}

std::vector<RubyFault> Ruby::Check(std::string_view marked) {
    using K = RubyFault::Kind;
    std::vector<RubyFault> faults;
    std::size_t i = 0;
    while (i < marked.size()) {
        const char c = marked[i];
        if (c == '}' || c == '|') {
            faults.push_back({K::Unopened, i});
            ++i;
            continue;
        }
        if (c != '{') {
            ++i;
            continue;
        }
        // A group: read to its closing brace (or to where it cannot go on).
        const std::size_t open = i;
        std::size_t bars = 0, bar = 0, j = open + 1;
        bool closed = false;
        for (; j < marked.size(); ++j) {
            const char d = marked[j];
            if (d == '}') {
                closed = true;
                break;
            }
            if (d == '{') break;
            if (IsLineBreak(d)) break;
            // Only the first bar's position is kept; later ones are just counted.
            if (d == '|' && bars++ == 0) bar = j;
        }
        if (!closed) {
            const bool nested = j < marked.size() && marked[j] == '{';
            const bool broken = j < marked.size() && IsLineBreak(marked[j]);
            // Running off the end of the text leaves both flags false and so counts as unclosed.
            // The offset reported is that of the opening brace.
            faults.push_back({nested ? K::Nested : broken ? K::LineBreak : K::Unclosed, open});
            // A nested group is judged on its own; a broken line starts afresh after it.
            i = nested ? j : j + (j < marked.size() ? 1 : 0);
            continue;
        }
        i = j + 1;
        if (bars == 0) {
            faults.push_back({K::NoBar, open});
            continue;
        }
        if (bars > 1) {
            faults.push_back({K::TwoBars, open});
            continue;
        }
        // No `continue` here, so the reading is still checked: "{|}" yields both an empty base and
        // an empty reading.
        if (bar == open + 1) faults.push_back({K::EmptyBase, open});
        if (j == bar + 1) {
            faults.push_back({K::EmptyReading, open});
            continue;
        }
        const std::string_view reading = marked.substr(bar + 1, j - bar - 1);
        for (std::size_t pos = 0; pos < reading.size();) {
            // The loop has no step of its own and relies on Utf8::Next to move `pos` forward. One
            // fault per group is enough, hence the break.
            if (!IsKana(Utf8::Next(reading, pos))) {
                faults.push_back({K::NotKana, open});
                break;
            }
        }
    }
    return faults;
}

std::string Ruby::Describe(RubyFault::Kind kind) {
    using K = RubyFault::Kind;
    switch (kind) {
        case K::Unclosed: return "a reading group { has no closing }";
        case K::Unopened: return "a } or | stands outside a reading group {base|reading}";
        case K::Nested: return "a reading group holds another {";
        case K::NoBar: return "a reading group has no | between its base and its reading";
        case K::TwoBars: return "a reading group has more than one |";
        case K::EmptyBase: return "a reading group has an empty base";
        case K::EmptyReading: return "a reading group has an empty reading";
        case K::NotKana: return "a reading holds characters other than kana";
        case K::LineBreak: return "a reading group runs over a line break";
    }
    return "a reading group is malformed";
}

}  // namespace engine
