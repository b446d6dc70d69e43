#include "common/KeyRule.h"

#include <charconv>
#include <system_error>

namespace zanbel {

bool KeyRule::LooksLikeInteger(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<std::int32_t> KeyRule::ParseInt(std::string_view text) {
    if (!LooksLikeInteger(text)) return std::nullopt;
    if (text[0] == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool KeyRule::HasControlCharacter(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // U+0080 to U+009F are C2 80 to C2 9F.
        if (c == 0xC2 && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

std::size_t KeyRule::Characters(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::optional<std::string> KeyRule::Check(std::string_view value) const {
    if (kind == Kind::Text) {
        if (value == "0") return std::nullopt;
        if (HasControlCharacter(value)) return "holds a control character";
        const std::size_t chars = Characters(value);
        if (chars > maxChars)
            return "is " + std::to_string(chars) + " characters long, more than " + std::to_string(maxChars);
        return std::nullopt;
    }
    const auto number = ParseInt(value);
    if (!number) return LooksLikeInteger(value) ? "is outside the 32-bit range" : "is not a decimal whole number";
    if (*number < min || *number > max)
        return "is " + std::to_string(*number) + ", outside " + std::to_string(min) + " to " + std::to_string(max);
    return std::nullopt;
}

}  // namespace zanbel
