/*
 * Carries SQL to PostgreSQL through libpq and commands to Redis through hiredis, turning library
 * results into owning Rows and Reply objects and failures into exceptions. Both connections are
 * opened lazily: a call first asks connection() or context(), which hands back the live handle or
 * makes a new one, so callers need no repair step after a failure. A session's state, such as an
 * open transaction, does not survive a reconnect; a caller that got Unavailable has to start again
 * from BEGIN.
 */
#include "store.h"

#include "util.h"

#include <cstring>
#include <map>

namespace zs {

// exec asks for results in text form, so a bytea arrives escaped and is decoded here. The length
// comes from libpq rather than from a terminator, so zero bytes inside the value survive.
std::string Rows::bytes(int row, int col) const {
  std::size_t len = 0;
  unsigned char* p = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r_.get(), row, col)), &len);
  if (!p) throw std::runtime_error("bad bytea");
  std::string out(reinterpret_cast<char*>(p), len);
  PQfreemem(p);
  return out;
}

int Rows::affected() const {
  // PQcmdTuples gives an empty string for commands that report no row count, such as BEGIN; that
  // reads as 0.
  const char* n = PQcmdTuples(r_.get());
  return n && *n ? std::atoi(n) : 0;
}

Pg::~Pg() { drop(); }

void Pg::drop() {
  if (c_) PQfinish(c_);
  c_ = nullptr;
}

PGconn* Pg::connection() {
  // This status is what libpq last noticed, without asking the server. A connection that died
  // since then is found by the next statement, which throws and drops it.
  if (c_ && PQstatus(c_) == CONNECTION_OK) return c_;
  drop();
  const char* keys[] = {"dbname", "connect_timeout", "options", nullptr};
  // The final 1 makes libpq expand the URL given as dbname. Later keys win over the URL's own, so
  // these limits hold whatever it says: 2 s to connect, 8 s per statement, 5 s waiting for a lock.
  const char* values[] = {url_.c_str(), "2", "-c statement_timeout=8000 -c lock_timeout=5000", nullptr};
  c_ = PQconnectdbParams(keys, values, 1);
  if (PQstatus(c_) != CONNECTION_OK) {
    drop();
    throw Unavailable("database unreachable");
  }
  return c_;
}

Rows Pg::exec(const std::string& sql, const std::vector<Param>& params) {
  PGconn* c = connection();
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  for (auto& p : params) {
    // The arrays point into `params`, which must stay unchanged until PQexecParams returns. A null
    // pointer sends SQL NULL; the length counts for binary values only, as libpq reads text values
    // up to their terminator.
    values.push_back(p.value ? p.value->data() : nullptr);
    lengths.push_back(p.value ? int(p.value->size()) : 0);
    formats.push_back(p.binary ? 1 : 0);
  }
  PGresult* r = PQexecParams(c, sql.c_str(), int(params.size()), nullptr, values.data(), lengths.data(),
                             formats.data(), 0);
  auto status = PQresultStatus(r);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return Rows(r);
  // The state belongs to the result and the message to the connection, so both are copied before
  // PQclear and drop() free them.
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  std::string st = state ? state : "";
  std::string msg = PQerrorMessage(c);
  PQclear(r);
  // Class 08 (connection), 57P (shutdown) and 53 (resources) mean "try again later".
  if (PQstatus(c) != CONNECTION_OK || st.rfind("08", 0) == 0 || st.rfind("57P", 0) == 0 || st.rfind("53", 0) == 0) {
    drop();
    throw Unavailable("database unavailable");
  }
  // A statement cancelled by the time limit has state 57014, which does not begin with 57P, so it
  // ends here as a SqlError and the connection is kept.
  throw SqlError(st, msg);
}

void Pg::script(const std::string& sql) {
  PGconn* c = connection();
  // PQexec accepts several statements in one string, which PQexecParams does not. It stops at the
  // first one that fails.
  PGresult* r = PQexec(c, sql.c_str());
  auto status = PQresultStatus(r);
  std::string msg = PQerrorMessage(c);
  PQclear(r);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    if (PQstatus(c) != CONNECTION_OK) throw Unavailable("database unavailable");
    throw SqlError("", msg);
  }
}

// Goes round exec, which could reconnect or throw in the middle of another error's handling. With
// the connection gone there is nothing to undo: the server discards the transaction itself.
void Pg::rollback() noexcept {
  if (!c_ || PQstatus(c_) != CONNECTION_OK) return;
  if (PQtransactionStatus(c_) == PQTRANS_IDLE) return;
  PQclear(PQexec(c_, "ROLLBACK"));
}

bool Pg::healthy() {
  try {
    // Runs through connection(), so a health check also reconnects after an outage.
    exec("SELECT 1");
    return true;
  } catch (...) {
    return false;
  }
}

Redis::~Redis() { drop(); }

void Redis::drop() {
  if (c_) redisFree(c_);
  c_ = nullptr;
}

redisContext* Redis::context() {
  // hiredis does not let a context be used again once err is set, so it is replaced.
  if (c_ && c_->err == 0) return c_;
  drop();
  // redis://[:password@]host[:port][/db] or unix:///path/to/socket[?db=N&password=P]
  std::string url = url_, password, path, host = "127.0.0.1";
  int port = 6379, db = 0;
  timeval timeout{2, 0};
  if (url.rfind("unix:", 0) == 0) {
    path = url.substr(5);
    while (path.rfind("//", 0) == 0) path = path.substr(1);
    auto q = path.find('?');
    if (q != std::string::npos) {
      std::string query = path.substr(q + 1);
      path = path.substr(0, q);
      std::size_t start = 0;
      while (start < query.size()) {
        auto amp = query.find('&', start);
        std::string kv = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        auto eq = kv.find('=');
        if (eq != std::string::npos) {
          if (kv.substr(0, eq) == "db") db = std::atoi(kv.c_str() + eq + 1);
          if (kv.substr(0, eq) == "password") password = kv.substr(eq + 1);
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
      }
    }
    c_ = redisConnectUnixWithTimeout(path.c_str(), timeout);
  } else {
    std::string rest = url.rfind("redis://", 0) == 0 ? url.substr(8) : url;
    // The last '@' ends the credentials, so a password may contain one.
    auto at = rest.rfind('@');
    if (at != std::string::npos) {
      password = rest.substr(0, at);
      if (!password.empty() && password[0] == ':') password = password.substr(1);
      auto colon = password.find(':');  // user:password
      if (colon != std::string::npos) password = password.substr(colon + 1);
      rest = rest.substr(at + 1);
    }
    // The database is cut off before the port is looked for: "cache:6380/2" gives database 2, then
    // port 6380, then host "cache". Parts left out keep their defaults.
    auto slash = rest.find('/');
    if (slash != std::string::npos) {
      db = std::atoi(rest.c_str() + slash + 1);
      rest = rest.substr(0, slash);
    }
    auto colon = rest.rfind(':');
    if (colon != std::string::npos) {
      port = std::atoi(rest.c_str() + colon + 1);
      rest = rest.substr(0, colon);
    }
    if (!rest.empty()) host = rest;
    c_ = redisConnectWithTimeout(host.c_str(), port, timeout);
  }
  if (!c_ || c_->err) {
    drop();
    throw Unavailable("redis unreachable");
  }
  redisSetTimeout(c_, timeout);
  // Frees the reply in every case. On failure the context is dropped too, so a connection without
  // its password or database set is never handed out later.
  auto check = [&](redisReply* r) {
    bool ok = r && r->type != REDIS_REPLY_ERROR;
    if (r) freeReplyObject(r);
    if (!ok) {
      drop();
      throw Unavailable("redis refused the connection set-up");
    }
  };
  if (!password.empty()) check(static_cast<redisReply*>(redisCommand(c_, "AUTH %b", password.data(), password.size())));
  if (db != 0) check(static_cast<redisReply*>(redisCommand(c_, "SELECT %d", db)));
  return c_;
}

Reply Redis::command(const std::vector<std::string>& args) {
  redisContext* c = context();
  std::vector<const char*> argv;
  std::vector<std::size_t> lens;
  for (auto& a : args) {
    argv.push_back(a.data());
    lens.push_back(a.size());
  }
  // Arguments travel with their lengths, so they may hold zero bytes or spaces. A null reply means
  // the connection failed, and does not tell whether Redis ran the command.
  auto* r = static_cast<redisReply*>(redisCommandArgv(c, int(args.size()), argv.data(), lens.data()));
  if (!r) {
    drop();
    throw Unavailable("redis unavailable");
  }
  Reply reply(r);
  if (r->type == REDIS_REPLY_ERROR) {
    std::string msg(r->str, r->len);
    if (msg.rfind("LOADING", 0) == 0 || msg.rfind("BUSY", 0) == 0 || msg.rfind("MASTERDOWN", 0) == 0)
      throw Unavailable("redis not ready");
  }
  // Other error replies are returned, not thrown, so callers have to look at the type.
  return reply;
}

Reply Redis::script(const std::string& source, const std::vector<std::string>& keys,
                    const std::vector<std::string>& args) {
  // Script hashes are kept by source text and outlive a reconnect; a server that has forgotten
  // them answers NOSCRIPT below.
  auto it = shas_.find(source);
  if (it == shas_.end()) {
    Reply loaded = command({"SCRIPT", "LOAD", source});
    if (loaded->type != REDIS_REPLY_STRING) throw Unavailable("redis refused a script");
    it = shas_.emplace(source, std::string(loaded->str, loaded->len)).first;
  }
  const std::string& sha = it->second;
  std::vector<std::string> argv = {"EVALSHA", sha, std::to_string(keys.size())};
  argv.insert(argv.end(), keys.begin(), keys.end());
  argv.insert(argv.end(), args.begin(), args.end());
  Reply r = command(argv);
  if (r->type == REDIS_REPLY_ERROR && std::string(r->str, r->len).rfind("NOSCRIPT", 0) == 0) {
    // The rest of argv fits both commands. EVAL also puts the script back in the server's cache,
    // so the next EVALSHA finds it.
    argv[0] = "EVAL";
    argv[1] = source;
    r = command(argv);
  }
  return r;
}

bool Redis::healthy() {
  try {
    auto r = command({"PING"});
    return r->type == REDIS_REPLY_STATUS;
  } catch (...) {
    return false;
  }
}

}  // namespace zs
