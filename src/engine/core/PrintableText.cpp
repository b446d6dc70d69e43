#include "engine/core/PrintableText.h"

#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// The length of the UTF-8 sequence at the start of text and its code point;
// zero when the first byte does not start a valid sequence (overlong forms,
// surrogates and values above U+10FFFF included).
std::size_t Sequence(std::string_view text, std::uint32_t* cp) {
    const auto c = static_cast<unsigned char>(text[0]);
    std::size_t extra;
    if (c < 0x80) {
        *cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        *cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        *cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        *cp = c & 0x07;
    } else {
        return 0;
    }
    if (extra >= text.size()) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(text[k]);
        if ((cc & 0xC0) != 0x80) return 0;
        *cp = (*cp << 6) | (cc & 0x3F);
    }
    if ((extra == 2 && *cp < 0x800) || (extra == 3 && (*cp < 0x10000 || *cp > 0x10FFFF)) ||
        (*cp >= 0xD800 && *cp <= 0xDFFF))
        return 0;
    return extra + 1;
}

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
        if (chars == maxChars) {
            out += "…";
            break;
        }
        std::uint32_t cp = 0;
        const std::size_t n = Sequence(text.substr(i), &cp);
        if (n == 0) {
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(text[i]));
            out += buf;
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
