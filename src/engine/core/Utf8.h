#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// The length of the UTF-8 sequence at the start of text and its code point;
// zero when text is empty or its first byte does not start a valid sequence
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t Utf8Sequence(std::string_view text, std::uint32_t* cp);

// How many leading bytes of text are valid UTF-8 (text.size() when all are).
std::size_t ValidUtf8Prefix(std::string_view text);

inline bool IsValidUtf8(std::string_view text) { return ValidUtf8Prefix(text) == text.size(); }

}  // namespace engine
