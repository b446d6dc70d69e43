// Blocking PostgreSQL and Redis connections, one of each per worker thread. A lost connection throws
// Unavailable (the request answers 503) and is made again on the next call, so the server recovers by itself.
#pragma once
#include <hiredis/hiredis.h>
#include <libpq-fe.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zs {

struct Unavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct SqlError : std::runtime_error {
  std::string state;
  SqlError(std::string s, const std::string& m) : std::runtime_error(m), state(std::move(s)) {}
};

struct Param {
  std::optional<std::string> value;
  bool binary = false;
  Param(std::nullopt_t) {}
  Param(std::string v) : value(std::move(v)) {}
  Param(const char* v) : value(std::string(v)) {}
  Param(long long v) : value(std::to_string(v)) {}
  Param(int v) : value(std::to_string(v)) {}
  static Param bytes(std::string v) {
    Param p(std::move(v));
    p.binary = true;
    return p;
  }
};

class Rows {
 public:
  explicit Rows(PGresult* r) : r_(r, PQclear) {}
  int size() const { return PQntuples(r_.get()); }
  bool empty() const { return size() == 0; }
  bool null(int row, int col) const { return PQgetisnull(r_.get(), row, col); }
  std::string text(int row, int col) const { return PQgetvalue(r_.get(), row, col); }
  long long integer(int row, int col) const { return std::stoll(text(row, col)); }
  bool boolean(int row, int col) const { return text(row, col) == "t"; }
  std::string bytes(int row, int col) const;  // a bytea column in text form
  int affected() const;

 private:
  std::shared_ptr<PGresult> r_;
};

class Pg {
 public:
  explicit Pg(std::string url) : url_(std::move(url)) {}
  ~Pg();
  Pg(const Pg&) = delete;
  Rows exec(const std::string& sql, const std::vector<Param>& params = {});
  void script(const std::string& sql);  // several statements, no parameters
  void begin() { exec("BEGIN"); }
  void commit() { exec("COMMIT"); }
  void rollback() noexcept;
  bool healthy();
  void drop();

 private:
  PGconn* connection();
  std::string url_;
  PGconn* c_ = nullptr;
};

class Reply {
 public:
  explicit Reply(redisReply* r) : r_(r, freeReplyObject) {}
  redisReply* operator->() const { return r_.get(); }
  redisReply* get() const { return r_.get(); }

 private:
  std::shared_ptr<redisReply> r_;
};

class Redis {
 public:
  explicit Redis(std::string url) : url_(std::move(url)) {}
  ~Redis();
  Redis(const Redis&) = delete;
  Reply command(const std::vector<std::string>& args);
  // EVALSHA with a fallback to EVAL when the script cache was emptied.
  Reply script(const std::string& source, const std::vector<std::string>& keys, const std::vector<std::string>& args);
  bool healthy();
  void drop();

 private:
  redisContext* context();
  std::string url_;
  redisContext* c_ = nullptr;
  std::map<std::string, std::string> shas_;
};

}  // namespace zs
