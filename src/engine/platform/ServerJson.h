#pragma once
#include <cstdint>
#include <cstdio>
#include <ctime>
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

// The server's "2026-12-29T22:41:12.345Z" as local time in a strftime format,
// or empty when it is not such a time.
inline std::string LocalTimeText(const std::string& iso, const char* format) {
    std::tm utc{};
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec) != 6)
        return {};
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::time_t t = timegm(&utc);
    std::tm local{};
    localtime_r(&t, &local);
    char out[32];
    std::strftime(out, sizeof out, format, &local);
    return out;
}

}  // namespace engine::platform::serverjson
