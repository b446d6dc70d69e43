#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

// Reading JSON that comes from a file someone else may have written: nothing
// here throws. A field that is missing or of another type gives the fallback.

// The text parsed as a JSON object; none when it is not one.
std::optional<nlohmann::json> ParseObject(std::string_view text);
// A text field, or the fallback.
std::string TextField(const nlohmann::json& object, const char* key, std::string fallback = {});
// A whole-number field that fits in 64 signed bits, or the fallback.
std::int64_t IntField(const nlohmann::json& object, const char* key, std::int64_t fallback = 0);

// The JSON text of a value; invalid UTF-8 in a text becomes U+FFFD instead
// of an exception, so writing never fails on what a player typed or stored.
template <class Json>
std::string JsonText(const Json& value, int indent = -1) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::platform
