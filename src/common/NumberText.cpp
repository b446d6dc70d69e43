/*
 * Reads a whole number or a float from text. Both readers trim blanks, drop one leading plus and
 * let from_chars do the conversion, accepting the result only if it used up the whole remaining
 * text. They work on views into the caller's text and copy nothing.
 */
#include "common/NumberText.h"

#include <charconv>
#include <cmath>

namespace zanbel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

// from_chars takes a minus but no plus; a plus before a minus is not a number.
bool DropPlus(std::string_view& t) {
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        // Without this test "+-5" would be read as -5. "++5" keeps its second plus, which the
        // later steps refuse.
        if (!t.empty() && t.front() == '-') return false;
    }
    return true;
}

// digits [ "." digits ] [ ("e"|"E") [sign] digits ], with a digit on at least one side of the point.
bool IsPlainDecimal(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
        // An exponent needs a digit of its own: "1e" and "1e+" end here.
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

}  // namespace

std::optional<std::int32_t> NumberText::ParseInt(std::string_view text) {
    std::string_view t = Trim(text);
    if (!DropPlus(t) || t.empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), end, value);
    // Stopping short of the end means leftovers, as in "12a" or "1.5"; 2147483648 sets ec because
    // it is out of range.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    std::string_view t = Trim(text);
    // from_chars by itself would also take "inf" and "nan", so the form is checked first.
    if (!DropPlus(t) || !IsPlainDecimal(t)) return std::nullopt;
    float value = 0.0f;
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace zanbel
