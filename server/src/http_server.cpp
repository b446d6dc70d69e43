// The only translation unit that compiles Boost.Beast: accepts connections (plain or TLS), reads requests
// within the size and time limits, hands each to the application and writes its answer.
#include "http.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace zs {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {
// Gives the plain and TLS sessions, two distinct instantiations of one template, a common type, so
// that a single map can list both and beginStop can reach them.
class SessionBase {
 public:
  virtual ~SessionBase() = default;
  virtual void closeIfIdle() = 0;
};
}  // namespace

// State shared by the accept loop, the sessions and the stop sequence. listen() fills `ssl` and
// opens the acceptor, then run() drives `ioc` from several threads, so the counters are atomic and
// `sessions` is touched only under `mu`.
struct HttpServer::Impl {
  // Declared before the io_context: sessions still queued in it at destruction touch these.
  ServerOptions opt;
  HttpHandler& handler;
  std::atomic<int> connections{0};
  std::atomic<bool> stopping{false};
  std::function<void()> onStopping;
  std::mutex mu;
  // Weak pointers, so the list does not keep a finished session alive. The raw key lets the
  // destructor remove its own entry, when shared_from_this() no longer works.
  std::unordered_map<SessionBase*, std::weak_ptr<SessionBase>> sessions;
  // Stays empty for plain HTTP; accept() picks the session type by whether it is set.
  std::optional<net::ssl::context> ssl;
  net::io_context ioc;
  tcp::acceptor acceptor{ioc};
  net::signal_set signals{ioc, SIGTERM, SIGINT};
  net::steady_timer stopTimer{ioc};

  Impl(ServerOptions o, HttpHandler& h) : opt(std::move(o)), handler(h) {}

  void accept();
  void beginStop();
  void pollStopped(std::chrono::steady_clock::time_point deadline);
};

namespace {

std::string lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 can be in a plain char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// The answer to a read that failed, or none when the connection just ends (closed, timed out, cut short).
std::optional<RequestFailure> readFailure(const beast::error_code& ec) {
  if (ec == http::error::body_limit) return RequestFailure{413, "body_too_large", "The request body is too large."};
  if (ec == http::error::header_limit)
    return RequestFailure{431, "headers_too_large", "The request headers are too large."};
  // Any error of the HTTP library will do here; it only supplies the category. Socket errors,
  // cancellations and timeouts belong to other categories and so get no answer, while the parser's
  // own complaints become a 400.
  const beast::error_code httpError = http::error::end_of_stream;
  if (ec.category() == httpError.category() && ec != http::error::end_of_stream && ec != http::error::partial_message)
    return RequestFailure{400, "bad_request", "The request is not valid HTTP."};
  return std::nullopt;
}

// The application's record of a parsed message: the query split off, header names in lower case, the
// values of a repeated header joined by commas.
Request requestFrom(http::request<http::string_body>&& msg) {
  Request request;
  request.method = std::string(msg.method_string());
  request.target = std::string(msg.target());
  // Only the first '?' splits: "/a?x=1?2" gives path "/a" and query "x=1?2". Without one, q is
  // npos and the path is the whole target.
  auto q = request.target.find('?');
  request.path = request.target.substr(0, q);
  if (q != std::string::npos) request.query = request.target.substr(q + 1);
  for (auto& field : msg) {
    std::string name = lower(std::string(field.name_string()));
    auto [it, fresh] = request.headers.emplace(name, std::string(field.value()));
    if (!fresh) it->second += "," + std::string(field.value());
  }
  request.body = std::move(msg.body());
  return request;
}

// One connection, from handshake to close. Each pending operation's handler holds a shared_ptr to
// the session, so it lives as long as something is outstanding and is destroyed when nothing is.
// The stream and timer share the connection's strand, so the handlers change the state without a
// lock.
template <bool Tls>
class Session : public SessionBase, public std::enable_shared_from_this<Session<Tls>> {
  using Stream = std::conditional_t<Tls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;
  // Normally Starting, then Reading, Handling, Writing and back to Reading while the connection is
  // kept alive. A rejected connection goes from Starting straight to Writing; a failed read skips
  // Handling.
  enum class State { Starting, Reading, Handling, Writing, Closing };

 public:
  Session(HttpServer::Impl& server, tcp::socket&& socket, bool reject)
      : server_(server), stream_(makeStream(server, std::move(socket))), timer_(stream_.get_executor()),
        reject_(reject) {
    server_.connections++;
  }
  ~Session() override {
    server_.connections--;
    std::lock_guard lock(server_.mu);
    server_.sessions.erase(this);
  }

  // Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
  // object. The work then moves to the strand, as the accept handler does not run on it.
  void start() {
    {
      std::lock_guard lock(server_.mu);
      server_.sessions[this] = this->shared_from_this();
    }
    net::dispatch(stream_.get_executor(), [self = this->shared_from_this()] { self->begin(); });
  }

  // Called from the stop sequence on another strand or none, so the state is looked at only after
  // posting to this one. The cancelled read or handshake completes with an error and ends in
  // close(). Sessions in Handling or Writing are left to finish their answer.
  void closeIfIdle() override {
    net::post(stream_.get_executor(), [self = this->shared_from_this()] {
      if (self->state_ == State::Reading || self->state_ == State::Starting) beast::get_lowest_layer(self->stream_).cancel();
    });
  }

 private:
  static Stream makeStream(HttpServer::Impl& server, tcp::socket&& socket) {
    if constexpr (Tls) return Stream(std::move(socket), *server.ssl);
    else return Stream(std::move(socket));
  }

  void begin() {
    if constexpr (Tls) {
      beast::get_lowest_layer(stream_).expires_after(server_.opt.readTimeout);
      stream_.async_handshake(net::ssl::stream_base::server,
                              [self = this->shared_from_this()](beast::error_code ec) {
                                if (ec) return self->close();
                                self->afterHandshake();
                              });
    } else {
      afterHandshake();
    }
  }

  void afterHandshake() {
    // Checked after the handshake, since a TLS client can read the 503 only over an established
    // session.
    if (reject_) {
      keepAlive_ = false;
      return write(server_.handler.error(503, "too_many_connections", "The server has too many open connections."));
    }
    read();
  }

  void read() {
    // Catches a session that was writing when the stop began: closeIfIdle passed it over, so it
    // must not start another read.
    if (server_.stopping) return close();
    state_ = State::Reading;
    // A Beast parser serves one message only, so each request gets a new one, and the limits must
    // be set again with it.
    parser_.emplace();
    parser_->body_limit(server_.opt.maxBody);
    parser_->header_limit(std::uint32_t(server_.opt.maxHeader));
    // A new connection is expected to send at once and gets readTimeout; a kept-alive one may sit
    // quiet for idleTimeout before its next request.
    beast::get_lowest_layer(stream_).expires_after(first_ ? server_.opt.readTimeout : server_.opt.idleTimeout);
    first_ = false;
    http::async_read(stream_, buffer_, *parser_,
                     [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
  }

  void onRead(beast::error_code ec) {
    if (ec) {
      // After a failed read the position in the byte stream is unknown, so the connection cannot
      // carry another request even when an error is answered.
      keepAlive_ = false;
      if (auto answer = readFailure(ec)) return write(server_.handler.error(answer->status, answer->code, answer->message));
      return close();
    }
    auto msg = parser_->release();
    keepAlive_ = msg.keep_alive();
    Request request = requestFrom(std::move(msg));
    beast::error_code epErr;
    auto ep = beast::get_lowest_layer(stream_).socket().remote_endpoint(epErr);
    request.remote = epErr ? "?" : ep.address().to_string();
    request.received = std::chrono::steady_clock::now();

    state_ = State::Handling;
    // From here the timeout and the application's answer compete. Both run on the strand, and
    // whichever finds answered_ false sets it and writes; the other returns without a second
    // response.
    answered_ = false;
    beast::get_lowest_layer(stream_).expires_never();
    timer_.expires_after(server_.opt.handlerTimeout);
    timer_.async_wait([self = this->shared_from_this()](beast::error_code tec) {
      if (tec || self->answered_) return;
      self->answered_ = true;
      // Closing after a timeout also keeps the late answer harmless: no further request resets
      // answered_, so it cannot be sent as the reply to a later one.
      self->keepAlive_ = false;
      self->write(self->server_.handler.error(503, "timeout", "The request took too long."));
    });
    auto self = this->shared_from_this();
    // The answer may come from a worker thread, so it is posted to the strand. Posting also means
    // that an answer given inside handle() is written only after onRead has returned.
    server_.handler.handle(std::move(request), [self](Response response) {
      net::post(self->stream_.get_executor(), [self, response = std::move(response)]() mutable {
        if (self->answered_) return;
        self->answered_ = true;
        self->timer_.cancel();
        self->write(std::move(response));
      });
    });
  }

  void write(Response r) {
    state_ = State::Writing;
    auto res = std::make_shared<http::response<http::string_body>>(http::status(r.status), 11);
    res->set(http::field::content_type, r.contentType);
    // set() replaces a field of the same name, so the last of several equal names wins and a
    // Content-Type given here overrides contentType.
    for (auto& [name, value] : r.headers) res->set(name, value);
    res->body() = std::move(r.body);
    res->keep_alive(keepAlive_ && !server_.stopping);
    // Derives Content-Length from the body, so it must follow the body's assignment.
    res->prepare_payload();
    // async_write keeps only a reference to the message; this member holds it until the write
    // completes, and the handler then asks it whether to keep the connection.
    response_ = res;
    beast::get_lowest_layer(stream_).expires_after(server_.opt.readTimeout);
    http::async_write(stream_, *res, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec || !self->response_->keep_alive()) return self->close();
      self->response_.reset();
      self->read();
    });
  }

  // Starts no further read, so once the shutdown is done and the remaining handlers let go, the
  // destructor closes the socket and lowers the count. TLS first tries to exchange close
  // notifications, for at most two seconds, so a silent peer cannot hold the session.
  void close() {
    if (state_ == State::Closing) return;
    state_ = State::Closing;
    if constexpr (Tls) {
      beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(2));
      stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
        beast::error_code ignored;
        beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
      });
    } else {
      beast::error_code ignored;
      stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }
  }

  HttpServer::Impl& server_;
  // Declared before timer_, which is constructed from this stream's executor.
  Stream stream_;
  net::steady_timer timer_;
  // Kept across requests: bytes read past the end of one message are the start of the next.
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::shared_ptr<http::response<http::string_body>> response_;
  State state_ = State::Starting;
  bool reject_;
  bool first_ = true;
  bool keepAlive_ = true;
  bool answered_ = true;
};

}  // namespace

void HttpServer::Impl::accept() {
  // One accept is outstanding at a time, and each new socket gets its own strand, which the
  // session's handlers then run on.
  acceptor.async_accept(net::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
    if (ec) {
      if (stopping || ec == net::error::operation_aborted) return;
      return accept();
    }
    socket.set_option(tcp::no_delay(true), ec);
    // Read before the session counts itself: with a limit of 4096, the connection that finds 4095
    // open is served and the one that finds 4096 gets the 503. Rejected connections count too
    // while they last.
    bool reject = connections.load() >= opt.maxConnections;
    if (ssl) std::make_shared<Session<true>>(*this, std::move(socket), reject)->start();
    else std::make_shared<Session<false>>(*this, std::move(socket), reject)->start();
    accept();
  });
}

// Reached from a signal or from stop(); the exchange lets only the first call through. The flag is
// set before sessions are visited, so one that finishes writing meanwhile closes by itself.
void HttpServer::Impl::beginStop() {
  if (stopping.exchange(true)) return;
  if (onStopping) onStopping();
  beast::error_code ec;
  acceptor.close(ec);
  signals.cancel(ec);
  // Outlives the lock below on purpose. If one of these were the last reference and dropped under
  // `mu`, the session's destructor would lock the same mutex and deadlock.
  std::vector<std::shared_ptr<SessionBase>> live;
  {
    std::lock_guard lock(mu);
    for (auto& [_, weak] : sessions)
      if (auto s = weak.lock()) live.push_back(s);
  }
  for (auto& s : live) s->closeIfIdle();
  pollStopped(std::chrono::steady_clock::now() + opt.stopGrace);
}

// Looks every 20 ms whether the connections are gone. At the deadline it stops the io_context
// regardless, which abandons the requests still in flight and lets run() return.
void HttpServer::Impl::pollStopped(std::chrono::steady_clock::time_point deadline) {
  if (connections.load() == 0 || std::chrono::steady_clock::now() >= deadline) {
    ioc.stop();
    return;
  }
  stopTimer.expires_after(std::chrono::milliseconds(20));
  stopTimer.async_wait([this, deadline](beast::error_code) { pollStopped(deadline); });
}

HttpServer::HttpServer(ServerOptions options, HttpHandler& handler) : impl_(new Impl(std::move(options), handler)) {}
HttpServer::~HttpServer() { delete impl_; }

unsigned short HttpServer::listen() {
  auto& o = impl_->opt;
  if (!o.tlsCert.empty()) {
    impl_->ssl.emplace(net::ssl::context::tls_server);
    auto& ctx = *impl_->ssl;
    ctx.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 |
                    net::ssl::context::no_sslv3 | net::ssl::context::no_tlsv1 | net::ssl::context::no_tlsv1_1);
    SSL_CTX_set_min_proto_version(ctx.native_handle(), TLS1_2_VERSION);
    try {
      ctx.use_certificate_chain_file(o.tlsCert);
      ctx.use_private_key_file(o.tlsKey, net::ssl::context::pem);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("cannot load the TLS certificate or key: ") + e.what());
    }
  }
  beast::error_code ec;
  // Takes numeric addresses only; a host name is refused, not resolved.
  auto address = net::ip::make_address(o.address, ec);
  if (ec) throw std::runtime_error("not an IP address: " + o.address);
  tcp::endpoint ep(address, o.port);
  auto& a = impl_->acceptor;
  a.open(ep.protocol(), ec);
  // Each step runs only if the one before succeeded, so the check at the end reports the first
  // failure.
  if (!ec) a.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) a.bind(ep, ec);
  if (!ec) a.listen(net::socket_base::max_listen_connections, ec);
  if (ec) throw std::runtime_error("cannot listen on " + o.address + ":" + std::to_string(o.port) + ": " + ec.message());
  // Asks the socket, not the options: with port 0 the system picks the port.
  return a.local_endpoint().port();
}

void HttpServer::run(std::function<void()> onStopping) {
  impl_->onStopping = std::move(onStopping);
  impl_->signals.async_wait([this](beast::error_code ec, int) {
    if (!ec) impl_->beginStop();
  });
  impl_->accept();
  std::vector<std::thread> threads;
  // The calling thread is one of the I/O threads, so threads = 2 starts one more, and 0 or 1
  // starts none.
  for (int i = 1; i < std::max(1, impl_->opt.threads); ++i) threads.emplace_back([this] { impl_->ioc.run(); });
  impl_->ioc.run();
  for (auto& t : threads) t.join();
}

void HttpServer::stop() {
  // Posted so that the stop sequence runs on an I/O thread, whatever thread asks for it.
  net::post(impl_->ioc, [this] { impl_->beginStop(); });
}

int HttpServer::openConnections() const { return impl_->connections.load(); }

ParsedRequest parseRequest(std::string_view bytes, const ServerOptions& options) {
  ParsedRequest out;
  http::request_parser<http::string_body> parser;
  // Lets the parser go on into the body after the header, as Beast's own whole-message read does.
  parser.eager(true);
  parser.body_limit(options.maxBody);
  parser.header_limit(std::uint32_t(options.maxHeader));
  beast::error_code ec;
  net::const_buffer rest(bytes.data(), bytes.size());
  // A connection's read: the parser takes what it can of the bytes so far, until the message is whole.
  while (!parser.is_done()) {
    std::size_t used = parser.put(rest, ec);
    rest += used;
    out.used += used;
    // Progress was made and bytes remain, so the parser is offered the rest before the input is
    // called incomplete.
    if (ec == http::error::need_more && used > 0 && rest.size() > 0) {
      ec = {};
      continue;
    }
    if (ec == http::error::need_more || (!ec && (used == 0 || rest.size() == 0) && !parser.is_done())) {
      // The bytes end before the message does: the peer closed the connection (before any byte: the end
      // of a kept-alive connection).
      if (!parser.got_some()) {
        ec = http::error::end_of_stream;
        break;
      }
      parser.put_eof(ec);
      if (!ec && !parser.is_done()) ec = http::error::partial_message;
      if (ec == http::error::need_more) ec = http::error::partial_message;
    }
    if (ec) break;
  }
  if (ec) {
    out.failure = readFailure(ec);
    // Status 0 stands for closing without an answer. Empty input gets here through end_of_stream,
    // and "GET / HT" through partial_message.
    if (!out.failure) out.failure = RequestFailure{0, "", ""};
    return out;
  }
  out.keepAlive = parser.get().keep_alive();
  out.request = requestFrom(parser.release());
  return out;
}

}  // namespace zs
