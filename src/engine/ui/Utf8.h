#pragma once
#include <cstddef>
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
};

}  // namespace engine
