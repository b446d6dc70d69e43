/*
 * Decodes UTF-8 strictly, one sequence at a time, and measures a text's valid prefix by repeating
 * that until a sequence fails.
 */
#include "engine/core/Utf8.h"

namespace engine {

std::size_t Utf8Sequence(std::string_view text, std::uint32_t* cp) {
    if (text.empty()) return 0;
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
        // Continuation bytes, 0xC0 and 0xC1 (overlong forms only) and bytes above 0xF4 cannot lead
        // a sequence.
        return 0;
    }
    if (extra >= text.size()) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(text[k]);
        // A failure from here on leaves a partial value in *cp, which counts only when the result
        // is nonzero.
        if ((cc & 0xC0) != 0x80) return 0;
        *cp = (*cp << 6) | (cc & 0x3F);
    }
    // E0 80 80 passes the loop but yields 0, below 0x800, so it is overlong; ED A0 80 yields
    // 0xD800, a surrogate.
    if ((extra == 2 && *cp < 0x800) || (extra == 3 && (*cp < 0x10000 || *cp > 0x10FFFF)) ||
        (*cp >= 0xD800 && *cp <= 0xDFFF))
        return 0;
    return extra + 1;
}

std::size_t ValidUtf8Prefix(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t n = Utf8Sequence(text.substr(i), &cp);
        if (n == 0) return i;
        i += n;
    }
    return i;
}

}  // namespace engine
