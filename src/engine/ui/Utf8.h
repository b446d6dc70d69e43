#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// Small helpers for walking UTF-8 text by code point. Malformed bytes are
// taken one at a time as U+FFFD, so no input can stall a loop or read past
// the end.
struct Utf8 {
    // Decodes the code point at pos and moves pos past it. pos must be < text.size().
    static char32_t Next(std::string_view text, std::size_t& pos);
    // Number of code points.
    static std::size_t Count(std::string_view text);
    // The first n code points of the text (all of it when it has fewer).
    static std::string_view Prefix(std::string_view text, std::size_t n);

    // Strict checks, for text that must be valid as it stands (stored data,
    // shipped files, what goes into a message):
    // the length of the UTF-8 sequence at the start of text and its code
    // point; zero when text is empty or its first byte does not start a valid
    // sequence (overlong forms, surrogates and values above U+10FFFF included).
    static std::size_t Sequence(std::string_view text, std::uint32_t* cp);
    // How many leading bytes of text are valid UTF-8 (text.size() when all are).
    static std::size_t ValidPrefix(std::string_view text);
    static bool IsValid(std::string_view text) { return ValidPrefix(text) == text.size(); }
};

}  // namespace engine
