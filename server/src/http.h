// Plain request and response records shared by the HTTP layer and the application: the application never
// sees the network library, so only http_server.cpp compiles it.
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zs {

struct Request {
  std::string method;   // upper case, as sent
  std::string target;   // path and query, as sent
  std::string path;     // without the query
  std::string query;    // after '?', without it
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string remote;   // peer address
  std::chrono::steady_clock::time_point received;

  const std::string* header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? nullptr : &it->second;
  }
};

struct Response {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
};

// Called once per request on an I/O thread; must not block. `respond` may be called from any thread, once.
using Respond = std::function<void(Response)>;
class HttpHandler {
 public:
  virtual ~HttpHandler() = default;
  virtual void handle(Request request, Respond respond) = 0;
  // Answers the HTTP layer gives by itself (oversized body, bad syntax, timeout, too many connections).
  virtual Response error(int status, const std::string& code, const std::string& message) = 0;
};

struct ServerOptions {
  std::string address = "127.0.0.1";
  unsigned short port = 8787;
  int threads = 2;
  std::size_t maxBody = 512 * 1024;
  std::size_t maxHeader = 8 * 1024;
  std::chrono::milliseconds readTimeout{10000};     // whole request, from its first byte
  std::chrono::milliseconds idleTimeout{30000};     // a kept-alive connection without a request
  std::chrono::milliseconds handlerTimeout{10000};  // from a whole request to its answer
  std::chrono::milliseconds stopGrace{10000};       // SIGTERM: time for requests in flight
  int maxConnections = 4096;
  std::string tlsCert, tlsKey;                      // both set: TLS 1.2 or later
};

// What a connection's read of a request ends in: the request, or a failure the server answers (status 400,
// 413 or 431 with its code and message) or, with status 0, one it answers by closing the connection.
struct RequestFailure {
  int status;
  std::string code;
  std::string message;
};
struct ParsedRequest {
  std::optional<Request> request;
  std::optional<RequestFailure> failure;
  bool keepAlive = false;
  std::size_t used = 0;  // bytes of the input the parser took
};
// Reads one request from `bytes` as a connection does, with the options' size limits; no socket involved.
ParsedRequest parseRequest(std::string_view bytes, const ServerOptions& options);

class HttpServer {
 public:
  HttpServer(ServerOptions options, HttpHandler& handler);
  ~HttpServer();
  // Binds; throws std::runtime_error on failure. Returns the bound port.
  unsigned short listen();
  // Runs the I/O threads until SIGTERM/SIGINT (or stop()) and every connection is done.
  void run(std::function<void()> onStopping);
  void stop();
  int openConnections() const;

  struct Impl;

 private:
  Impl* impl_;
};

}  // namespace zs
