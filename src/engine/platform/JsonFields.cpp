/*
 * Parses JSON text and reads single fields from it, turning a parse error, a missing key or a
 * wrong type into an empty result or the fallback.
 */
#include "engine/platform/JsonFields.h"

#include <limits>

namespace engine::platform {
using nlohmann::json;

std::optional<json> ParseObject(std::string_view text) {
    json j = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

std::string TextField(const json& object, const char* key, std::string fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return fallback;
    return it->get_ref<const std::string&>();
}

std::int64_t IntField(const json& object, const char* key, std::int64_t fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // The parser stores non-negative numbers as unsigned, so they are range-checked before the
    // cast: 9223372036854775808 gives the fallback instead of wrapping negative. Fractions such as
    // 3.0 also give it.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? fallback
                                                                                          : static_cast<std::int64_t>(v);
    }
    if (it->is_number_integer()) return it->get<std::int64_t>();
    return fallback;
}

}  // namespace engine::platform
