#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/platform/HttpClient.h"

// Reading the game server's JSON answers: a field of the wrong type reads as
// missing, never as an exception.
namespace engine::platform::serverjson {

using nlohmann::json;

// An answer's body as a JSON object, or none (not JSON, or not an object).
inline std::optional<json> ObjectOf(const HttpResponse& r) {
    json j = json::parse(r.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

inline std::string TextOf(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An id the server may give as a number or a text.
inline std::string IdOf(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    return {};
}

inline std::optional<std::int64_t> IntegerOf(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

}  // namespace engine::platform::serverjson
