/*
 * Feeds a table of byte strings to PrintableText and compares the text that comes back. Control
 * characters, bidirectional marks and broken UTF-8 must appear as readable escapes, while ordinary
 * text passes unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/PrintableText.h"

namespace {

using engine::Backslash;
using engine::PrintableText;

TEST(PrintableText, EscapesWhatCouldDriveATerminalAndKeepsTheRest) {
    struct Case {
        std::string text;
        std::string shown;
        // The limit counts source characters, not bytes or output: two three-byte kana fit in 2,
        // and so do two escapes of four letters each. The ellipsis comes on top.
        std::size_t maxChars = std::string::npos;
        Backslash backslash = Backslash::AsIs;
    } const cases[] = {
        {"見習いクイズ王 ok", "見習いクイズ王 ok"},
        {"\x1b]0;X\x07\x1b[31m", "\\x1b]0;X\\x07\\x1b[31m"},
        {"a\tb\nc\rd\x7f", "a\\tb\\nc\\rd\\x7f"},
        {"\xc2\x85 \xc2\x9b", "\\u0085 \\u009b"},                            // C1 controls, CSI among them
        {"\xe2\x80\xae" "abc\xe2\x81\xa6", "\\u202eabc\\u2066"},             // bidirectional override, isolate
        {"\xff\xc0\xaf \xed\xa0\x80 \xe3\x81", "\\xff\\xc0\\xaf \\xed\\xa0\\x80 \\xe3\\x81"},  // not UTF-8
        {"C:\\path", "C:\\path"},
        {"C:\\path", "C:\\\\path", std::string::npos, Backslash::Escaped},
        {"ああああ", "ああ…", 2},
        {"\x1b\x1b\x1b", "\\x1b\\x1b…", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PrintableText(c.text, c.maxChars, c.backslash), c.shown);
    }
}

}  // namespace
