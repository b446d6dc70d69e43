/*
 * Checks a value's text against a key's rule and gives the reason when it does not fit. Check
 * scans a text byte by byte and sends the other kinds through ParseInt, which lets
 * LooksLikeInteger judge the form before converting.
 */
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
    // std::from_chars reads a minus but not a plus, so "+7" would fail without this.
    if (text[0] == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> KeyRule::Check(std::string_view value) const {
    if (kind == Kind::Text) {
        if (value == "0") return std::nullopt;
        // One walk over the bytes: the seen-quiz record is the longest value.
        std::size_t chars = 0;
        bool afterC2 = false;
        for (char ch : value) {
            const auto c = static_cast<unsigned char>(ch);
            if (c < 0x20 || c == 0x7F || (afterC2 && c >= 0x80 && c <= 0x9F)) return "holds a control character";
            // In UTF-8 the C1 controls are C2 followed by 80 to 9F, so the byte before must be
            // remembered.
            afterC2 = c == 0xC2;
            // Continuation bytes (10xxxxxx) are not counted: "あい" is 6 bytes but 2 characters.
            if ((c & 0xC0) != 0x80 && ++chars > maxChars)
                return "is longer than " + std::to_string(maxChars) + " characters";
        }
        return std::nullopt;
    }
    const auto number = ParseInt(value);
    // "2147483648" gets the first wording, "1.5" the second.
    if (!number) return LooksLikeInteger(value) ? "is outside the 32-bit range" : "is not a decimal whole number";
    if (*number < min || *number > max)
        return "is " + std::to_string(*number) + ", outside " + std::to_string(min) + " to " + std::to_string(max);
    return std::nullopt;
}

}  // namespace zanbel
