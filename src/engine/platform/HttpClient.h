#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::platform {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    long timeoutMs = 10000;            // the whole exchange, wall-clock
    std::size_t maxBytes = 1u << 20;   // a longer answer is refused, not read on
};

struct HttpResponse {
    int status = 0;                             // 0: no answer (see error)
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string error;                          // why there is no answer; empty when there is one
    bool timedOut = false;                      // no answer because the time limit passed
    bool Answered() const { return error.empty() && status != 0; }
};

// HTTP for the game's online services, never blocking a frame: requests run
// on libcurl's multi interface, driven by Pump() from the frame loop, and each
// answers its callback exactly once, from Pump(). Only HTTPS with the
// certificate checked (against the system's authorities, or the CA file
// given), or plain HTTP to a loopback address; no redirects are followed; an
// answer longer than its cap ends the request with an error.
class HttpClient {
public:
    struct Options {
        std::string caFile;  // empty: the system's certificate authorities
    };
    explicit HttpClient(Options options);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Send(HttpRequest request, std::function<void(HttpResponse)> done);
    // Moves the transfers on without waiting and delivers the finished ones.
    void Pump();
    // Requests sent and not yet answered.
    std::size_t InFlight() const;
    // Why a URL may not be used (empty when it may): not http(s), or plain
    // http to a host that is not a loopback address.
    static std::string RefusalOf(const std::string& url);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::platform
