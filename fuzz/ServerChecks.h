/*
 * Puts one request through the server's own reading functions and checks each result against rules
 * written out here, so that a wrong answer fails as plainly as a crash. CheckRequest is the entry:
 * it matches the route, opens the call with startCall, and stops there if the call is refused.
 * Otherwise it checks the opened call and hands its parsed body to CheckBodyOfRoute, which picks
 * the checks by the route's pattern. Nothing is kept between requests; all state travels in the
 * parameters.
 */
#pragma once
// Shared by the game server's fuzz targets: what the server reads out of one
// request before it asks a store — the route, the body, the token, the
// Idempotency-Key, the query, the If-Match version and the body of the call
// the route names — and what has to hold for any request.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app.h"
#include "requests.h"
#include "util.h"

namespace zanbel::fuzz {

// Counts nested containers, not values: a plain 5 has depth 0, [] has 1 and {"a":[1]} has 2. It
// recurses once per level, so the depth of the input bounds the stack used.
inline int JsonDepth(const nlohmann::json& j) {
    int deepest = 0;
    if (j.is_array() || j.is_object())
        for (const auto& child : j) deepest = std::max(deepest, JsonDepth(child));
    return j.is_array() || j.is_object() ? deepest + 1 : 0;
}

// The code must be one the caller lists, and the message must not be empty: a listed code without
// a message still fails.
inline bool IsRefusal(const zs::Refusal& r, std::initializer_list<const char*> codes) {
    if (r.message.empty()) return false;
    for (const char* code : codes)
        if (r.code == code) return true;
    return false;
}

// The route's pattern with its "{}" segments filled in.
inline std::string Fill(std::string_view pattern, const std::vector<std::string>& params) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // At the last character substr gives just one character, which cannot equal "{}", so the
        // look-ahead stays in range.
        if (pattern.substr(i, 2) == "{}") {
            FUZZ_CHECK(next < params.size());
            out += params[next++];
            // Together with the loop's own step this passes both braces.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    // A parameter left over means the route captured more segments than its pattern has.
    FUZZ_CHECK(next == params.size());
    return out;
}

inline void CheckQueryNumber(const std::string& query, const char* key, long long lo, long long hi, long long fallback) {
    const auto q = zs::parseQuery(query);
    // Names and values must occur in the query as they stand, so this holds only while parseQuery
    // leaves escapes undecoded.
    for (const auto& [k, v] : q) FUZZ_CHECK(query.find(k) != std::string::npos && query.find(v) != std::string::npos);
    const auto n = zs::queryNumber(q, key, lo, hi, fallback);
    if (!q.count(key)) FUZZ_CHECK(n == fallback);
    // The range is widened to take in the fallback, which may lie outside lo to hi. No number at
    // all is accepted too, but only when the key is present, since the line above demands the
    // fallback otherwise.
    if (n) FUZZ_CHECK(*n >= std::min(lo, fallback) && *n <= std::max(hi, fallback));
}

// Expects body to be an object, as CheckRequest has checked before the call. Where a reader
// returns an empty optional, the input was turned down and there is nothing more to check.
inline void CheckBodyOfRoute(std::string_view pattern, const zs::Request& req, const nlohmann::json& body) {
    using nlohmann::json;
    if (pattern == "/v1/boards/{}/scores") {
        if (auto score = zs::scoreOf(body)) {
            FUZZ_CHECK(*score >= 0 && *score <= zs::kMaxScore);
            FUZZ_CHECK(body.at("score").get<long long>() == *score);
        }
    } else if (pattern == "/v1/boards/{}/top") {
        CheckQueryNumber(req.query, "limit", 1, 100, 10);
    } else if (pattern == "/v1/boards/{}/around-me") {
        CheckQueryNumber(req.query, "radius", 0, 50, 5);
    } else if (pattern == "/v1/saves/{}") {
        // The version is read whatever the method; the body counts only for PUT.
        if (const std::string* h = req.header("if-match")) {
            if (auto v = zs::parseVersion(*h)) FUZZ_CHECK(*v >= 0);
        }
        if (req.method == "PUT") {
            const auto read = zs::readSave(body);
            if (const auto* save = std::get_if<zs::SaveBody>(&read)) {
                FUZZ_CHECK(zs::codePoints(save->description) <= 200);
                // Text goes to the database as a C string: what is accepted is stored whole.
                FUZZ_CHECK(save->description.find('\0') == std::string::npos);
                FUZZ_CHECK(save->playTime >= 0 && save->playTime <= (1LL << 40));
                FUZZ_CHECK(save->data.size() <= zs::kMaxSaveBytes);
                // Compares the decoded bytes, not the text the client sent, after one trip through
                // the encoder and back.
                FUZZ_CHECK(zs::base64Decode(zs::base64Encode(save->data)) == save->data);
            } else {
                FUZZ_CHECK(IsRefusal(std::get<zs::Refusal>(read), {"invalid_save", "save_too_large"}));
            }
        }
    } else if (pattern == "/v1/plays") {
        if (const auto play = zs::readPlay(body)) {
            FUZZ_CHECK(zs::validSlot(play->playId));
            long long answers = 0;
            for (const auto& [question, s] : play->sums) {
                FUZZ_CHECK(question >= 0 && question <= 1000000000LL);
                // s[0] counts the answers to one question, so an entry exists only with at least
                // one, and s[1] can't exceed it. s[2] is bounded per answer: two answers allow up
                // to 7200000.
                FUZZ_CHECK(s[0] >= 1 && s[1] >= 0 && s[1] <= s[0]);
                FUZZ_CHECK(s[2] >= 0 && s[2] <= 3600000LL * s[0]);
                answers += s[0];
            }
            // No answer may be lost or counted twice in the grouping: answers to questions 4, 4
            // and 9 give counts 2 and 1, which add up to the 3 sent.
            FUZZ_CHECK(answers == static_cast<long long>(body.at("answers").size()));
            FUZZ_CHECK(answers <= 100);
        }
    } else if (pattern == "/v1/me/name") {
        const auto read = zs::readName(body);
        if (const auto* name = std::get_if<std::string>(&read)) {
            FUZZ_CHECK(zs::validUtf8(*name));
            FUZZ_CHECK(!name->empty() && zs::codePoints(*name) <= 12);
            FUZZ_CHECK(name->find('\0') == std::string::npos);
            // The name must already be in normal form, so normalising it once more changes
            // nothing.
            FUZZ_CHECK(zs::nfkc(*name) == *name);
            // The stored name, sent again, is the same name.
            const auto again = zs::readName(json{{"name", *name}});
            FUZZ_CHECK(std::holds_alternative<std::string>(again) && std::get<std::string>(again) == *name);
        } else {
            FUZZ_CHECK(IsRefusal(std::get<zs::Refusal>(read),
                                 {"name_missing", "name_empty", "name_too_long", "name_invalid_character",
                                  "name_surrounding_space", "invalid_utf8"}));
        }
    } else if (pattern == "/v1/transfer" || pattern == "/v1/me/transfer-code") {
        if (const auto pw = zs::transferPassword(body)) {
            FUZZ_CHECK(zs::codePoints(*pw) >= 6 && zs::codePoints(*pw) <= 32);
            FUZZ_CHECK(zs::nfkc(*pw) == *pw);
        }
        auto code = body.find("code");
        // The type is tested first because get<std::string> throws on any other JSON type.
        if (code != body.end() && code->is_string()) {
            if (const auto normal = zs::normaliseTransferCode(code->get<std::string>())) {
                FUZZ_CHECK(normal->size() == 13);
                // The normal form is a fixed point: normalising it again returns it unchanged.
                FUZZ_CHECK(zs::normaliseTransferCode(*normal) == *normal);
            }
        }
    }
}

// Everything the server reads of a request before a store: the route, the
// checks every call passes, the body of the call.
inline void CheckRequest(const zs::Request& req) {
    std::vector<std::string> params;
    bool pathKnown = false;
    // A null pattern with pathKnown set means the path exists, but not for this method.
    const char* pattern = zs::App::routeOf(req.method, req.path, params, pathKnown);
    if (pattern) {
        FUZZ_CHECK(pathKnown);
        FUZZ_CHECK(Fill(pattern, params) == req.path);
        for (const std::string& p : params) FUZZ_CHECK(p.find('/') == std::string::npos);
    }
    if (!pattern && !pathKnown) {
        // No route has this path, whatever the method.
        for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
            bool known = false;
            std::vector<std::string> unused;
            FUZZ_CHECK(zs::App::routeOf(method, req.path, unused, known) == nullptr && !known);
        }
    }

    // Without a route nothing says whether a token is needed, so the parity of the path's length
    // decides: "/abc" asks for one, "/ab" does not. Both ways get exercised, and the same input
    // always takes the same one.
    const bool needsToken = pattern ? zs::App::routeNeedsToken(pattern, req.method) : (req.path.size() % 2 == 0);
    const bool mutating = req.method != "GET";
    const auto started = zs::startCall(req, needsToken);
    if (const auto* refused = std::get_if<zs::Refusal>(&started)) {
        FUZZ_CHECK(IsRefusal(*refused, {"invalid_utf8", "json_too_deep", "invalid_json", "missing_token",
                                        "invalid_idempotency_key"}));
        // These three checks run one way only: a code implies its cause, but a request with
        // several faults is refused with just one code.
        if (refused->code == "invalid_utf8") FUZZ_CHECK(mutating && !zs::validUtf8(req.body));
        if (refused->code == "missing_token") FUZZ_CHECK(needsToken);
        if (refused->code == "invalid_idempotency_key") FUZZ_CHECK(mutating && req.header("idempotency-key"));
        return;
    }
    const auto& start = std::get<zs::CallStart>(started);
    FUZZ_CHECK(start.body.is_object());
    FUZZ_CHECK(JsonDepth(start.body) <= zs::kMaxJsonDepth);
    // A GET's body is ignored and a missing one is read as an empty object, so later code can look
    // up fields either way.
    if (!mutating || req.body.empty()) FUZZ_CHECK(start.body.empty());
    // The body written out reads back as the same text (a number past a double's range is written as null).
    const std::string dumped = start.body.dump();
    FUZZ_CHECK(zs::validUtf8(dumped));
    // With false as the third argument a parse error gives a discarded value instead of an
    // exception. The texts are compared, not the values, because a number written as null would
    // differ from the original.
    const auto again = nlohmann::json::parse(dumped, nullptr, false);
    FUZZ_CHECK(!again.is_discarded() && again.dump() == dumped);
    // Holds both ways: a token sent to a route that needs none is not handed on.
    FUZZ_CHECK(start.token.has_value() == needsToken);
    if (start.token) {
        FUZZ_CHECK(!start.token->empty());
        // The header must match to the letter, with one space: token "abc" comes only from "Bearer
        // abc".
        FUZZ_CHECK(*req.header("authorization") == "Bearer " + *start.token);
    }
    if (start.idempotencyKey) {
        FUZZ_CHECK(mutating);
        FUZZ_CHECK(zs::validIdempotencyKey(*start.idempotencyKey));
    }
    if (pattern) {
        // rfind from position 0 tests for the prefix alone. The slot rule is spelled out
        // separately, 1 to 64 characters of the listed set, so validSlot is held to it both when
        // it accepts and when it rejects.
        if (!params.empty() && std::string_view(pattern).rfind("/v1/saves/", 0) == 0)
            FUZZ_CHECK(zs::validSlot(params[0]) == (!params[0].empty() && params[0].size() <= 64 &&
                                                    params[0].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
                                                        std::string::npos));
        CheckBodyOfRoute(pattern, req, start.body);
    }
}

}  // namespace zanbel::fuzz
