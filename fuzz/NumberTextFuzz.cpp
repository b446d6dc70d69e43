// The readers of numbers in quiz fields and stored texts, held against the C
// library's own readers: whatever they accept is the number the C library
// reads, and a plain decimal that the C library reads in range is accepted.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "common/NumberText.h"

namespace {

using zanbel::NumberText;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trimmed(std::string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return std::string(t);
}

// Only the characters of a plain decimal: no "inf", "nan", hex or commas.
bool OnlyDecimalCharacters(const std::string& t, bool allowPointAndExponent) {
    for (char c : t) {
        const bool digit = c >= '0' && c <= '9';
        const bool sign = c == '+' || c == '-';
        const bool other = allowPointAndExponent && (c == '.' || c == 'e' || c == 'E');
        if (!digit && !sign && !other) return false;
    }
    return true;
}

void CheckInt(std::string_view text) {
    const auto value = NumberText::ParseInt(text);
    const std::string t = Trimmed(text);
    if (t.find('\0') != std::string::npos) {
        FUZZ_CHECK(!value);
        return;
    }
    errno = 0;
    char* end = nullptr;
    const long long reference = std::strtoll(t.c_str(), &end, 10);
    const bool whole = !t.empty() && end == t.c_str() + t.size() && !IsBlank(t[0]) && errno == 0 &&
                       reference >= std::numeric_limits<std::int32_t>::min() &&
                       reference <= std::numeric_limits<std::int32_t>::max();
    const bool plain = OnlyDecimalCharacters(t, false);
    if (value) {
        FUZZ_CHECK(whole && plain);
        FUZZ_CHECK(*value == reference);
    } else {
        FUZZ_CHECK(!(whole && plain));
    }
}

void CheckFloat(std::string_view text) {
    const auto value = NumberText::ParseFloat(text);
    const std::string t = Trimmed(text);
    if (t.find('\0') != std::string::npos) {
        FUZZ_CHECK(!value);
        return;
    }
    errno = 0;
    char* end = nullptr;
    const float reference = std::strtof(t.c_str(), &end);
    const bool readAll = !t.empty() && end == t.c_str() + t.size() && !IsBlank(t[0]);
    const bool plain = OnlyDecimalCharacters(t, true);
    if (value) {
        FUZZ_CHECK(readAll && plain);
        FUZZ_CHECK(std::isfinite(*value));
        FUZZ_CHECK(*value == reference);
        FUZZ_CHECK(std::signbit(*value) == std::signbit(reference));
        return;
    }
    // A refusal of text that C reads whole is only for a number out of range:
    // too large, or so small that it is no normal float (C sets errno then).
    const bool inRange = errno == 0 && std::isfinite(reference) &&
                         (reference == 0.0f || std::fabs(reference) >= std::numeric_limits<float>::min());
    FUZZ_CHECK(!(readAll && plain && inRange));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckInt(text);
    CheckFloat(text);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        CheckInt(text.substr(start, end - start));
        CheckFloat(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
