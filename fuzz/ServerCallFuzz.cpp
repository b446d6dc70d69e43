// The game server's reading of one call before it asks a store: the route
// of the path, the body's checks (UTF-8, depth, an object), the bearer
// token, the Idempotency-Key, and the body or query of the call the route
// names (score, save, play, name, transfer password and code, If-Match,
// limit and radius). Without the HTTP framing, so that the mutations go to
// the JSON and the headers.
//
// Input:
//   line 1: the method and the target ("PUT /v1/saves/slot1?x=1")
//   then header lines "Name: value", until an empty line
//   the rest: the body
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ServerChecks.h"
#include "http.h"

namespace {

std::string_view TakeLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    zs::Request req;
    const std::string_view first = TakeLine(rest);
    const std::size_t space = first.find(' ');
    req.method = std::string(first.substr(0, space));
    req.target = space == std::string_view::npos ? std::string() : std::string(first.substr(space + 1));
    const std::size_t q = req.target.find('?');
    req.path = req.target.substr(0, q);
    if (q != std::string::npos) req.query = req.target.substr(q + 1);
    // Headers as the HTTP layer hands them over: names in lower case, a repeated one joined by commas.
    while (!rest.empty()) {
        const std::string_view line = TakeLine(rest);
        if (line.empty()) break;
        const std::size_t colon = line.find(':');
        std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        auto [it, fresh] = req.headers.emplace(Lower(line.substr(0, colon)), std::string(value));
        if (!fresh) it->second += "," + std::string(value);
    }
    req.body = std::string(rest);
    req.remote = "127.0.0.1";
    zanbel::fuzz::CheckRequest(req);
    return 0;
}
