// The game server's read of a request from the bytes of a connection, as
// the HTTP layer does it (the same parser, limits and conversion), then
// everything the application reads of it before a store is asked.
//
// Input: the bytes a client sends ("PUT /v1/saves/a HTTP/1.1\r\n..."). A
// failed read is one the server answers with 400, 413 or 431, or one it
// ends by closing the connection.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ServerChecks.h"
#include "http.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zs::ServerOptions options = [] {
        zs::ServerOptions o;
        // Limits an input of a few kilobytes can reach.
        o.maxBody = 2048;
        o.maxHeader = 1024;
        return o;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const zs::ParsedRequest parsed = zs::parseRequest(bytes, options);
    FUZZ_CHECK(parsed.used <= size);
    FUZZ_CHECK(parsed.request.has_value() != parsed.failure.has_value());
    if (parsed.failure) {
        const int status = parsed.failure->status;
        FUZZ_CHECK(status == 0 || status == 400 || status == 413 || status == 431);
        FUZZ_CHECK((status == 0) == parsed.failure->code.empty());
        return 0;
    }
    const zs::Request& req = *parsed.request;
    FUZZ_CHECK(!req.method.empty());
    FUZZ_CHECK(req.body.size() <= options.maxBody);
    const std::size_t q = req.target.find('?');
    FUZZ_CHECK(req.path == req.target.substr(0, q));
    FUZZ_CHECK(req.query == (q == std::string::npos ? std::string() : req.target.substr(q + 1)));
    for (const auto& [name, value] : req.headers) {
        FUZZ_CHECK(!name.empty());
        for (unsigned char c : name) FUZZ_CHECK(std::tolower(c) == c);
    }
    zanbel::fuzz::CheckRequest(req);
    return 0;
}
