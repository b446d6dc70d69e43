/*
 * Walks the text one UTF-8 sequence at a time and copies it out, turning control characters,
 * bidirectional controls and undecodable bytes into visible escapes.
 */
#include "engine/core/PrintableText.h"

#include "engine/ui/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

bool Hidden(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string PrintableText(std::string_view text, std::size_t maxChars, Backslash backslash) {
    std::string out;
    out.reserve(text.size());
    std::size_t chars = 0;
    std::size_t i = 0;
    char buf[16];
    while (i < text.size()) {
        // Checked only while text remains, so with maxChars 3 "abc" stays whole and "abcd" becomes
        // "abc…".
        if (chars == maxChars) {
            out += "…";
            break;
        }
        std::uint32_t cp = 0;
        const std::size_t n = Utf8::Sequence(text.substr(i), &cp);
        if (n == 0) {
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(text[i]));
            out += buf;
            // Skips just the one bad byte, so a valid character right after it is still decoded.
            ++i;
        } else {
            if (cp == '\t') {
                out += "\\t";
            } else if (cp == '\n') {
                out += "\\n";
            } else if (cp == '\r') {
                out += "\\r";
            } else if (cp == '\\' && backslash == Backslash::Escaped) {
                out += "\\\\";
            } else if (Hidden(cp) && cp < 0x80) {
                std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(cp));
                out += buf;
            } else if (Hidden(cp)) {
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
                out += buf;
            } else {
                out.append(text.substr(i, n));
            }
            i += n;
        }
        ++chars;
    }
    return out;
}

}  // namespace engine
