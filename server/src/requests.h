// What the server reads out of a request before any store is asked: the route's path segments, the query,
// the JSON body, the bearer token, the Idempotency-Key, the If-Match version and the bodies of the calls.
// No network, no database: the handlers call these, and so do the fuzz targets and the unit tests.
#pragma once
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "http.h"

namespace zs {

// An answer that refuses a request: the status and the body's code and message.
struct Refusal {
  int status;
  std::string code;
  std::string message;
};

constexpr int kMaxJsonDepth = 16;
constexpr long long kMaxScore = 2147483647LL;  // 2^31 - 1
constexpr std::size_t kMaxSaveBytes = 256 * 1024;

// The segments of a path after its leading '/' ("/v1/saves/a" → v1, saves, a); none without one.
std::vector<std::string> pathSegments(std::string_view path);
// Whether a path's segments fit a pattern's, whose "{}" segments match any one segment; those go to `params`
// in order.
bool matchSegments(const std::vector<std::string>& pattern, const std::vector<std::string>& path,
                   std::vector<std::string>& params);

// "a=1&b" → {a: 1, b: ""}; a later key wins.
std::map<std::string, std::string> parseQuery(std::string_view query);
// The query's whole decimal number under `key` in [lo, hi]; `fallback` when the key is absent, nullopt when
// its value is not such a number.
std::optional<long long> queryNumber(const std::map<std::string, std::string>& query, const std::string& key,
                                     long long lo, long long hi, long long fallback);

// A save slot or a play id: 1 to 64 of A-Z a-z 0-9 _ -.
bool validSlot(std::string_view s);
// The version of an If-Match header: digits, quoted or not.
std::optional<long long> parseVersion(std::string_view header);
// The token of "Authorization: Bearer <token>" (possibly empty), or nullopt.
std::optional<std::string_view> bearerToken(const std::string* authorization);
// 8 to 128 letters, digits or -_.:
bool validIdempotencyKey(std::string_view key);

// The checks every call passes before a store is asked, in this order: the body of a call that changes
// something (valid UTF-8, nested at most kMaxJsonDepth deep, a JSON object; empty reads as {}), the bearer
// token where the route needs one, the Idempotency-Key of a call that changes something.
struct CallStart {
  nlohmann::json body = nlohmann::json::object();
  std::optional<std::string> token;                 // set when the route needs one
  std::optional<std::string> idempotencyKey;        // a valid key of a call that changes something
};
std::variant<CallStart, Refusal> startCall(const Request& request, bool tokenRequired);

// POST /v1/boards/{}/scores: {"score": 0..2^31-1}.
std::optional<long long> scoreOf(const nlohmann::json& body);

// PUT /v1/saves/{}: {"description": text, "playTime": seconds, "data": base64}.
struct SaveBody {
  std::string description;
  long long playTime = 0;
  std::string data;  // decoded
};
std::variant<SaveBody, Refusal> readSave(const nlohmann::json& body);

// POST /v1/plays: {"playId": id, "answers": [{"question": n, "correct": bool, "time": seconds}]} with at
// most 100 answers; per question the answers, the correct ones and the time in ms, summed.
struct PlayBody {
  std::string playId;
  std::map<long long, std::array<long long, 3>> sums;
};
std::optional<PlayBody> readPlay(const nlohmann::json& body);

// The "password" of a transfer call after NFKC: 6 to 32 characters.
std::optional<std::string> transferPassword(const nlohmann::json& body);

// PUT /v1/me/name: the name after NFKC and its checks, or the refusal.
std::variant<std::string, Refusal> readName(const nlohmann::json& body);

}  // namespace zs
