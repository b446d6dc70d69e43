/*
 * Answers a game server's HTTP calls, with PostgreSQL as the lasting record and Redis as a ranking
 * that can be made again from it. A request goes from handle(), which applies rate limits and
 * picks a worker pool, through run(), which turns exceptions into answers, to execute() or
 * withIdempotency(), which check the token and call the handler from the route table. For calls
 * other than GET the handler's writes share one transaction, and Redis updates wait in afterCommit
 * until it has committed. start() must run before pooled requests arrive: it migrates the schema,
 * rebuilds the boards, and then creates the pools and the keeper thread. That thread watches the
 * ready keys, the settings file and old idempotency rows until shutdown() stops it.
 */
#include "app.h"

#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "migrations.h"
#include "requests.h"
#include "util.h"

namespace zs {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// With 31 bits for the tie-break and 31 for the score, a packed value fills bits 0 to 61. Changing
// this makes the encoded values already in the scores table decode wrongly.
constexpr long long kTieBits = 31;
// This is 2147483647 seconds, about 68 years from a board's epoch before the tie-break reaches 0.
constexpr long long kTieMax = (1LL << kTieBits) - 1;
// putSave() puts this number into its SQL, while its too_many_slots message spells the 4 out, so
// the two change together.
constexpr int kMaxSlots = 4;

// A 204 answer must have no body, so the JSON is dropped for that status.
Response jsonResponse(int status, const json& body) {
  Response r;
  r.status = status;
  r.body = status == 204 ? "" : body.dump();
  return r;
}

// Fields in extra sit beside code and message at the top level of the answer, and an extra field
// with either of those names is overwritten.
Response fail(int status, const std::string& code, const std::string& message, json extra = json::object()) {
  extra["code"] = code;
  extra["message"] = message;
  return jsonResponse(status, extra);
}

// The braces are a Redis Cluster hash tag: the keys of one board land in one slot, which scripts
// that take several of them require. Reads use live, a rebuild fills next, building tells posts to
// write to both, ready marks live as complete, and lock admits one rebuilder.
std::string liveKey(const std::string& b) { return "lb:{" + b + "}:live"; }
std::string nextKey(const std::string& b) { return "lb:{" + b + "}:next"; }
std::string buildingKey(const std::string& b) { return "lb:{" + b + "}:building"; }
std::string readyKey(const std::string& b) { return "lb:{" + b + "}:ready"; }
std::string lockKey(const std::string& b) { return "lb:{" + b + "}:lock"; }

// A post: raise the live key, and the key being rebuilt while a rebuild runs.
const std::string kPostScript = R"(
redis.call('ZADD', KEYS[1], 'GT', ARGV[1], ARGV[2])
if redis.call('EXISTS', KEYS[2]) == 1 then redis.call('ZADD', KEYS[3], 'GT', ARGV[1], ARGV[2]) end
return 1)";
const std::string kRemoveScript = R"(
redis.call('ZREM', KEYS[1], ARGV[1])
redis.call('ZREM', KEYS[2], ARGV[1])
return 1)";
// Rank and score of one member, only from a complete key.
const std::string kRankScript = R"(
if redis.call('EXISTS', KEYS[2]) == 0 then return {0} end
local r = redis.call('ZREVRANK', KEYS[1], ARGV[1])
if not r then return {1} end
return {1, r, redis.call('ZSCORE', KEYS[1], ARGV[1])})";
// A range by rank; with ARGV[3] a member, the range is centred on it.
const std::string kRangeScript = R"(
if redis.call('EXISTS', KEYS[2]) == 0 then return {0} end
local first = tonumber(ARGV[1])
local last = tonumber(ARGV[2])
if ARGV[3] ~= '' then
  local r = redis.call('ZREVRANK', KEYS[1], ARGV[3])
  if not r then return {1, -1} end
  first = math.max(0, r - tonumber(ARGV[1]))
  last = r + tonumber(ARGV[2])
end
return {1, first, redis.call('ZREVRANGE', KEYS[1], first, last, 'WITHSCORES')})";
// Swaps the finished ranking in as one atomic step, so a reader sees the old board or the new one.
// A board without scores has no next key; its live key is then deleted and it still becomes ready,
// as an empty board.
const std::string kFinishScript = R"(
if redis.call('EXISTS', KEYS[1]) == 1 then redis.call('RENAME', KEYS[1], KEYS[2]) else redis.call('DEL', KEYS[2]) end
redis.call('SET', KEYS[3], ARGV[1])
redis.call('DEL', KEYS[4])
return 1)";

// The Redis score of a best score: the 64 bits of a positive double order like the same bits read as an
// integer, so score (31 bits) and tie-break (31 bits) are packed side by side and the bits handed to Redis as
// the double they spell. The tie-break counts down one per second from the board's epoch: of two equal
// scores, the earlier ranks first (within one second, the larger account id). Never Inf or NaN: bit 62 is 0.
long long encodeScore(long long score, long long epoch) {
  // Seconds since the board's epoch; the clamp below gives a clock before the epoch the full
  // tie-break and one beyond the 31-bit range a tie-break of 0, so the score bits are not touched.
  long long seconds = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count() - epoch;
  // For example, 1000 seconds after the epoch the tie-break is 2147483647 - 1000 = 2147482647. A
  // score of 100 then packs to 100 * 2^31 + 2147482647 = 216895847447, and shifting that right by
  // 31 bits gives 100 again.
  long long tie = std::clamp(kTieMax - seconds, 0LL, kTieMax);
  return (score << kTieBits) | tie;
}
// Seventeen significant digits bring a double back bit for bit. Fewer could alter the low bits,
// which hold the tie-break, and so reorder equal scores.
std::string redisScore(long long encoded) {
  double d;
  std::memcpy(&d, &encoded, sizeof d);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  return buf;
}
// Undoes redisScore() and shifts the tie-break away. Scores below 2^21 = 2097152 leave the
// exponent bits zero, so such values are subnormal doubles.
long long decodeScore(const std::string& text) {
  double d = std::strtod(text.c_str(), nullptr);  // std::stod throws on subnormals
  long long bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits >> kTieBits;
}

}  // namespace

// ---- rate limits and metrics ----

bool RateLimiter::take(const std::string& key, double rate, double burst, double& retryAfter) {
  // A token bucket per key: it starts with burst tokens, gains rate tokens per second up to burst,
  // and a call takes one. The rate must be above zero because the wait is divided by it, and
  // retryAfter is written on refusal alone.
  auto now = Clock::now();
  std::lock_guard lock(mu_);
  if (buckets_.size() > 200000) buckets_.clear();  // a flood of addresses: start over rather than grow
  // try_emplace leaves an existing bucket as it is, so the full burst is granted just to a key not
  // in the map.
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst, now});
  auto& b = it->second;
  b.tokens = std::min(burst, b.tokens + std::chrono::duration<double>(now - b.last).count() * rate);
  b.last = now;
  if (b.tokens >= 1) {
    b.tokens -= 1;
    return true;
  }
  // The time until the bucket holds one whole token: with 0.25 tokens left and a rate of 0.5 per
  // second, (1 - 0.25) / 0.5 = 1.5 seconds. A refused call takes no token, so retrying early does
  // not lengthen the wait.
  retryAfter = (1 - b.tokens) / rate;
  return false;
}

// Counts the failures of the last 60 seconds without adding one; the caller reports a failure
// through addFailure() once it knows the outcome. The limit must be at least 1, since q.front()
// below needs a queue that is not empty.
bool RateLimiter::peekFailures(const std::string& key, int limit, double& retryAfter) {
  auto now = Clock::now();
  std::lock_guard lock(mu_);
  auto& q = failures_[key];
  while (!q.empty() && now - q.front() > std::chrono::seconds(60)) q.pop_front();
  if (int(q.size()) < limit) return true;
  // The wait lasts until the oldest failure leaves the window: one made 45 seconds ago gives 15
  // seconds.
  retryAfter = 60 - std::chrono::duration<double>(now - q.front()).count();
  return false;
}

// Times are appended in the order the lock is won, which keeps the oldest at the front, where
// peekFailures() trims.
void RateLimiter::addFailure(const std::string& key) {
  std::lock_guard lock(mu_);
  failures_[key].push_back(Clock::now());
}

void Metrics::observe(const std::string& route, int status, double seconds) {
  std::lock_guard lock(mu_);
  counts_[{route, status}]++;
  auto& h = histograms_[route];
  // One slot more than there are bounds: the last one counts requests slower than the largest
  // bound.
  if (h.empty()) h.assign(std::size(kBuckets) + 1, 0);
  // Finds the first bound that is not below the time, so a time equal to a bound counts in that
  // bucket, as the Prometheus label le (less than or equal) asks. One slot is raised here; text()
  // does the adding up.
  std::size_t i = 0;
  while (i < std::size(kBuckets) && seconds > kBuckets[i]) ++i;
  h[i]++;
  sums_[route] += seconds;
}

// The gauges callback runs while mu_ is held, so it must not call back into this object, and
// observe() waits until the text is done.
std::string Metrics::text(const std::function<void(std::string&)>& gauges) {
  std::ostringstream o;
  std::lock_guard lock(mu_);
  o << "# HELP zanbel_requests_total Requests answered, by route and status.\n"
       "# TYPE zanbel_requests_total counter\n";
  for (auto& [k, n] : counts_)
    o << "zanbel_requests_total{route=\"" << k.first << "\",status=\"" << k.second << "\"} " << n << "\n";
  o << "# HELP zanbel_request_seconds Time from a whole request to its answer.\n"
       "# TYPE zanbel_request_seconds histogram\n";
  for (auto& [route, h] : histograms_) {
    // Prometheus buckets are cumulative: stored counts 3, 2, 1 are written as 3, 5, 6. The +Inf
    // bucket therefore equals the total, which is also written as the count.
    long long cumulative = 0;
    for (std::size_t i = 0; i < h.size(); ++i) {
      cumulative += h[i];
      o << "zanbel_request_seconds_bucket{route=\"" << route << "\",le=\"";
      if (i < std::size(kBuckets)) o << kBuckets[i];
      else o << "+Inf";
      o << "\"} " << cumulative << "\n";
    }
    o << "zanbel_request_seconds_sum{route=\"" << route << "\"} " << sums_[route] << "\n";
    o << "zanbel_request_seconds_count{route=\"" << route << "\"} " << cumulative << "\n";
  }
  std::string g;
  gauges(g);
  return o.str() + g;
}

// ---- routing ----

struct Call {
  // The worker's own connections. The hooks in afterCommit refer to them too, which holds because
  // they run on the same worker before the call ends.
  WorkerCtx& w;
  Request& req;
  // The path segments matched by "{}", in order; the board and save handlers read params[0]
  // without checking, so their patterns must contain a "{}".
  std::vector<std::string> params;
  json body;
  // Stays 0 until the token is checked or a handler sets it; withIdempotency() stores 0 as a null
  // account.
  long long account = 0;
  std::string tokenHash;  // SHA-256 of the bearer token, raw
  // Run in order after a commit and dropped on a rollback, so Redis does not learn of a write that
  // PostgreSQL gave up. A failing hook has to handle its own exception, because the data is
  // already committed by then.
  std::vector<std::function<void()>> afterCommit;
};

enum class Auth { None, Required };
// Io runs on the thread that called handle(), Hash goes to the pool for the costly password
// hashes, and Db is split by handle() into one pool for GET and one for the other methods.
enum class PoolKind { Io, Db, Hash };

// Adding an endpoint means adding one entry to the table below: matching, the token check, the
// choice of pool and the metric names all follow from it.
struct Route {
  const char* method;
  const char* pattern;  // "{}" matches one segment
  Response (App::*handler)(Call&);
  Auth auth;
  PoolKind pool;
};

// One path may have several entries with different methods. A handler marked Io gets a worker
// context without real connections, so it must not use PostgreSQL or Redis.
static const Route kRoutes[] = {
    {"POST", "/v1/accounts", &App::createAccount, Auth::None, PoolKind::Db},
    {"GET", "/v1/me", &App::getMe, Auth::Required, PoolKind::Db},
    {"DELETE", "/v1/me", &App::deleteMe, Auth::Required, PoolKind::Db},
    {"PUT", "/v1/me/name", &App::putName, Auth::Required, PoolKind::Db},
    {"POST", "/v1/me/transfer-code", &App::createTransferCode, Auth::Required, PoolKind::Hash},
    {"POST", "/v1/transfer", &App::transfer, Auth::None, PoolKind::Hash},
    {"POST", "/v1/boards/{}/scores", &App::postScore, Auth::Required, PoolKind::Db},
    {"GET", "/v1/boards/{}/top", &App::boardTop, Auth::Required, PoolKind::Db},
    {"GET", "/v1/boards/{}/me", &App::boardMe, Auth::Required, PoolKind::Db},
    {"GET", "/v1/boards/{}/around-me", &App::boardAround, Auth::Required, PoolKind::Db},
    {"GET", "/v1/saves", &App::listSaves, Auth::Required, PoolKind::Db},
    {"GET", "/v1/saves/{}", &App::getSave, Auth::Required, PoolKind::Db},
    {"PUT", "/v1/saves/{}", &App::putSave, Auth::Required, PoolKind::Db},
    {"DELETE", "/v1/saves/{}", &App::deleteSave, Auth::Required, PoolKind::Db},
    {"GET", "/v1/config", &App::getConfig, Auth::None, PoolKind::Io},
    {"POST", "/v1/plays", &App::postPlay, Auth::Required, PoolKind::Db},
    {"GET", "/v1/questions/stats", &App::questionStats, Auth::Required, PoolKind::Db},
    {"GET", "/healthz", &App::healthz, Auth::None, PoolKind::Db},
    {"GET", "/metrics", &App::metrics, Auth::None, PoolKind::Io},
};

// Matches the path to a route; `pathKnown` tells a wrong method (405) from an unknown path (404).
static const Route* match(const std::string& method, const std::string& path, std::vector<std::string>& params,
                          bool& pathKnown) {
  // The patterns' segments, split once.
  static const auto patterns = [] {
    // Kept in the order of kRoutes, because the loop below uses one index for both.
    std::vector<std::vector<std::string>> out;
    for (auto& r : kRoutes) out.push_back(pathSegments(r.pattern));
    return out;
  }();
  const auto segs = pathSegments(path);
  pathKnown = false;
  for (std::size_t i = 0; i < std::size(kRoutes); ++i) {
    std::vector<std::string> found;
    if (!matchSegments(patterns[i], segs, found)) continue;
    // The search goes on after a wrong method: DELETE /v1/me first meets the GET entry for that
    // path and matches the next one.
    pathKnown = true;
    if (method == kRoutes[i].method) {
      params = std::move(found);
      return &kRoutes[i];
    }
  }
  return nullptr;
}

// Gives the pattern instead of the path, or null if no entry fits both path and method; params is
// filled on a match alone.
const char* App::routeOf(const std::string& method, const std::string& path, std::vector<std::string>& params,
                         bool& pathKnown) {
  const Route* r = match(method, path, params, pathKnown);
  return r ? r->pattern : nullptr;
}

// Takes a pattern, as routeOf() returns it, not a request path. A pair that is not in the table
// answers false.
bool App::routeNeedsToken(const char* pattern, const std::string& method) {
  for (auto& r : kRoutes)
    if (std::string_view(r.pattern) == pattern && method == r.method) return r.auth == Auth::Required;
  return false;
}

// ---- life cycle ----

App::App(Config config) : config_(std::move(config)) {
  // libsodium has to be initialised before its other functions are used, and randomToken() and the
  // hash below follow. A result of 1 means it was already initialised, so just negative values are
  // errors.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  // Unknown codes are checked against this hash so that they take as long as a wrong password.
  char out[crypto_pwhash_STRBYTES];
  // This random password is not kept. The cost settings used with it equal those in
  // createTransferCode(); if they differed, verifying an unknown code would take a different time
  // from a real one.
  std::string pw = randomToken();
  if (crypto_pwhash_str(out, pw.data(), pw.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("out of memory for the password hash");
  dummyHash_ = out;
}

App::~App() { shutdown(); }

void App::start() {
  // A connection pair for the start alone, since the pools do not exist yet.
  WorkerCtx w(config_.database, config_.redis);
  // Migrations: one transaction under a lock, so replicas starting together apply each file once.
  w.pg.begin();
  // The lock lasts until the commit or rollback. A second replica waits here and then reads the
  // version the first one left, so it finds nothing to apply.
  w.pg.exec("SELECT pg_advisory_xact_lock(72420027)");
  w.pg.exec("CREATE TABLE IF NOT EXISTS schema_version (version int PRIMARY KEY, applied_at timestamptz NOT NULL "
            "DEFAULT now())");
  long long current = w.pg.exec("SELECT coalesce(max(version), 0) FROM schema_version").integer(0, 0);
  // Checked before anything is applied, so an older server does not write to a schema it does not
  // know.
  if (current > kSchemaVersion) {
    w.pg.rollback();
    throw std::runtime_error("the database schema is version " + std::to_string(current) +
                             ", newer than this server knows (" + std::to_string(kSchemaVersion) +
                             "): refusing to start; run a newer server");
  }
  for (auto& m : migrations()) {
    // With the database at 3 and kSchemaVersion at 5, entries 4 and 5 run. An entry numbered at or
    // below the highest applied version is skipped even if it was never applied, so a new
    // migration needs a higher number.
    if (m.version <= current || m.version > kSchemaVersion) continue;
    w.pg.script(m.sql);
    w.pg.exec("INSERT INTO schema_version(version) VALUES ($1)", {m.version});
    logLine("info", "migration_applied", json{{"version", m.version}, {"name", m.name}}.dump());
  }
  w.pg.commit();
  // A crash between a commit and its ZADD, a flushed or a lost Redis: every board's key is made again
  // from PostgreSQL before the first request.
  for (auto& [name, _] : config_.boards) rebuild(w, name);
  // Forced, so the file is read whatever stamp is stored.
  reloadSettings(true);

  // Captures copies of the connection strings, and each call builds a separate context, so workers
  // do not share connections.
  auto make = [db = config_.database, rd = config_.redis] { return std::make_unique<WorkerCtx>(db, rd); };
  db_ = std::make_unique<WorkerPool<WorkerCtx>>(config_.workers, config_.workerQueue, make);
  read_ = std::make_unique<WorkerPool<WorkerCtx>>(config_.readWorkers, config_.workerQueue, make);
  hash_ = std::make_unique<WorkerPool<WorkerCtx>>(config_.hashWorkers, config_.hashQueue, make);
  // Started last, once the migrations have committed, because the keeper deletes from the
  // idempotency table.
  keeper_ = std::thread([this] { keeperLoop(); });
}

void App::stopping() { stopping_ = true; }

// Stops the keeper first and then the pools. The destructor calls this as well, so it may run
// twice: joinable() skips a second join, and the null checks cover an App that was not started.
void App::shutdown() {
  {
    std::lock_guard lock(keeperMu_);
    // Set under the mutex the keeper waits with; otherwise the flag could change between its check
    // and its sleep, and the wake-up would be lost.
    keeperStop_ = true;
  }
  keeperCv_.notify_all();
  if (keeper_.joinable()) keeper_.join();
  if (db_) db_->shutdown();
  if (read_) read_->shutdown();
  if (hash_) hash_->shutdown();
}

void App::keeperLoop() {
  // The keeper has its own connections, so a long rebuild does not occupy a pool worker.
  WorkerCtx w(config_.database, config_.redis);
  auto lastCleanup = Clock::now();
  for (;;) {
    {
      std::unique_lock lock(keeperMu_);
      // Wakes after 500 ms at the latest, or at once when notReady() or shutdown() sets a flag.
      keeperCv_.wait_for(lock, std::chrono::milliseconds(500), [&] { return keeperStop_ || keeperWake_; });
      if (keeperStop_) return;
      keeperWake_ = false;
    }
    for (auto& [name, _] : config_.boards) {
      try {
        // A missing ready key means the ranking was lost or never finished. The try block is
        // inside the loop, so a failure on one board does not keep the others from being checked.
        auto r = w.redis.command({"EXISTS", readyKey(name)});
        if (r->type == REDIS_REPLY_INTEGER && r->integer == 0) rebuild(w, name);
      } catch (const std::exception& e) {
        logLine("warn", "rank_check_failed", json{{"board", name}, {"reason", e.what()}}.dump());
      }
    }
    reloadSettings(false);
    if (Clock::now() - lastCleanup > std::chrono::minutes(1)) {
      // Set before the delete, so a failed delete is tried again a minute later rather than on the
      // next pass.
      lastCleanup = Clock::now();
      try {
        // Stored answers can therefore be replayed for about a day; a later retry with the same
        // key runs as a new request.
        w.pg.exec("DELETE FROM idempotency WHERE created_at < now() - interval '24 hours'");
      } catch (const std::exception&) {
      }
    }
  }
}

// Builds the ranking under the next key while live keeps its content, then swaps the two. Posts go
// on meanwhile: those that see the building flag write to both keys.
void App::rebuild(WorkerCtx& w, const std::string& board) {
  // The lock and the building flag expire unless refreshed page by page: a replica that dies mid-rebuild
  // holds up the next one for 30 s at most.
  auto lock = w.redis.command({"SET", lockKey(board), "1", "NX", "PX", "30000"});
  if (lock->type != REDIS_REPLY_STATUS) return;  // another replica is at it
  auto started = Clock::now();
  long long count = 0;
  try {
    // The flag comes before the delete and the first page. A post's script runs after its commit,
    // so an entry wiped by the delete below was committed earlier and is read from PostgreSQL; a
    // later one goes to both keys.
    w.redis.command({"SET", buildingKey(board), "1", "PX", "30000"});
    w.redis.command({"DEL", nextKey(board)});
    // Pages continue after the last account id instead of using an offset, so rows inserted
    // meanwhile do not shift the pages.
    long long last = 0;
    for (;;) {
      auto rows = w.pg.exec(
          "SELECT account_id, encoded FROM scores WHERE board = $1 AND account_id > $2 ORDER BY account_id LIMIT 20000",
          {board, last});
      if (rows.empty()) break;
      // GT keeps the larger value, so a row read before a concurrent post does not lower what that
      // post already wrote to this key.
      std::vector<std::string> args = {"ZADD", nextKey(board), "GT"};
      for (int i = 0; i < rows.size(); ++i) {
        args.push_back(redisScore(rows.integer(i, 1)));
        args.push_back(rows.text(i, 0));
      }
      auto r = w.redis.command(args);
      // An error reply is checked here because going on would publish a ranking that lacks this
      // page.
      if (r->type == REDIS_REPLY_ERROR) throw Unavailable(std::string(r->str, r->len));
      // Both expiries start again at 30 seconds after each page, so the limit applies to one page
      // and not to the whole board.
      w.redis.command({"PEXPIRE", lockKey(board), "30000"});
      w.redis.command({"PEXPIRE", buildingKey(board), "30000"});
      last = rows.integer(rows.size() - 1, 0);
      count += rows.size();
    }
    w.redis.script(kFinishScript, {nextKey(board), liveKey(board), readyKey(board), buildingKey(board)}, {"1"});
  } catch (...) {
    // Gives the lock back so the next attempt need not wait for it to expire. A second failure
    // here is swallowed so that the first error reaches the caller.
    try { w.redis.command({"DEL", lockKey(board)}); } catch (...) {}
    throw;
  }
  w.redis.command({"DEL", lockKey(board)});
  logLine("info", "ranks_rebuilt",
          json{{"board", board}, {"players", count},
               {"ms", std::chrono::duration<double, std::milli>(Clock::now() - started).count()}}.dump());
}

// Replaces the published settings when the file has changed. A missing or invalid file leaves the
// earlier settings in force.
void App::reloadSettings(bool force) {
  if (config_.remoteSettingsFile.empty()) return;
  struct stat st {};
  if (stat(config_.remoteSettingsFile.c_str(), &st) != 0) return;
  // Modification time in nanoseconds with the size mixed in, so a change of length is usually
  // noticed even when the file system's clock is too coarse to show a new time.
  long long stamp = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec + (long long)st.st_size * 7;
  {
    std::lock_guard lock(settingsMu_);
    if (!force && stamp == settingsStamp_) return;
  }
  std::ifstream in(config_.remoteSettingsFile, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  // With false as the last argument the parser returns a discarded value on bad input instead of
  // throwing.
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    logLine("warn", "settings_rejected", json{{"file", config_.remoteSettingsFile}, {"reason", "not a JSON object"}}.dump());
    std::lock_guard lock(settingsMu_);
    // The stamp of a rejected file is remembered too; without it the keeper would log the same
    // warning on every pass.
    settingsStamp_ = stamp;
    return;
  }
  // Written out again from the parsed form, with sorted keys and no spare spaces, so reformatting
  // the file changes neither the body nor the ETag.
  std::string body = parsed.dump();
  std::string etag = "\"" + toHex(sha256(body)).substr(0, 20) + "\"";
  // The file is read and parsed without the lock; it is taken just for the swap, so getConfig()
  // sees a body and an ETag that belong together.
  std::lock_guard lock(settingsMu_);
  settingsStamp_ = stamp;
  if (etag != settingsEtag_) logLine("info", "settings_loaded", json{{"etag", etag}}.dump());
  settingsBody_ = std::move(body);
  settingsEtag_ = std::move(etag);
}

// ---- dispatch ----

Response App::error(int status, const std::string& code, const std::string& message) {
  return fail(status, code, message);
}

void App::handle(Request request, Respond respond) {
  // Measured from the arrival of the request, so time spent in a pool's queue counts.
  auto started = request.received;
  std::vector<std::string> params;
  bool pathKnown = false;
  const Route* route = match(request.method, request.path, params, pathKnown);
  // Unmatched paths share two fixed names, which keeps arbitrary paths from creating new metric
  // series.
  std::string routeName = route ? route->pattern : pathKnown ? "(wrong method)" : "(unknown)";
  // Every answer passes here: metrics and one log line, with the route's pattern, never its values.
  auto finish = std::make_shared<Respond>([this, respond = std::move(respond), routeName, started,
                                           method = request.method, remote = request.remote](Response r) {
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    metrics_.observe(routeName, r.status, seconds);
    // Answers of 500 and above are logged even with request logging off. The milliseconds are
    // rounded to two decimals: 0.0123456 s becomes 1235 / 100 = 12.35.
    if (config_.logRequests || r.status >= 500)
      logLine(r.status >= 500 ? "warn" : "info", "request",
              json{{"method", method}, {"route", routeName}, {"status", r.status},
                   {"ms", std::round(seconds * 100000) / 100}, {"addr", remote}}.dump());
    respond(std::move(r));
  });
  double retry = 0;
  auto limited = [&](const std::string& code) {
    Response r = fail(429, code, "Too many requests; try again later.");
    // Rounded up to whole seconds and at least 1: a wait of 1.5 becomes 2, and 0.2 becomes 1.
    r.headers.emplace_back("Retry-After", std::to_string(std::max(1, int(std::ceil(retry)))));
    (*finish)(std::move(r));
  };
  // Comes before the route is looked at, so unknown paths and wrong methods use up the address's
  // tokens too.
  if (!limiter_.take("a:" + request.remote, config_.limits.addressRate, config_.limits.addressBurst, retry))
    return limited("rate_limited");
  if (!route) {
    if (pathKnown) return (*finish)(fail(405, "method_not_allowed", "This method is not allowed here."));
    return (*finish)(fail(404, "not_found", "No such route."));
  }
  // A second, slower bucket for new accounts: a setting of 36 per hour gives 36 / 3600 = 0.01
  // tokens per second, one account every 100 seconds once the burst is spent.
  if (route->handler == &App::createAccount &&
      !limiter_.take("n:" + request.remote, config_.limits.accountsPerHour / 3600.0, config_.limits.accountsBurst, retry))
    return limited("rate_limited");
  // Limits by the hash of the token before the database is asked whether it is valid. A request
  // without a token is left to execute().
  if (route->auth == Auth::Required) {
    auto token = bearerToken(request.header("authorization"));
    if (token && !limiter_.take("t:" + sha256(*token), config_.limits.tokenRate, config_.limits.tokenBurst, retry))
      return limited("rate_limited");
  }
  // Answered on the calling thread, so the settings and the metrics stay reachable while the pools
  // are full.
  if (route->pool == PoolKind::Io) {
    static WorkerCtx unused("", "");  // these routes touch no store
    Call call{unused, request, std::move(params), json(), 0, "", {}};
    return (*finish)((this->*route->handler)(call));
  }
  const bool read = request.method == "GET";
  // The task owns the request and the parameters because handle() returns before it runs; the
  // route pointer stays valid because the table is static. finish is shared, not moved in, since
  // the refusal below needs it if the pool does not take the task.
  auto task = [this, route, request = std::move(request), params = std::move(params), finish](WorkerCtx& w) mutable {
    Call call{w, request, std::move(params), json(), 0, "", {}};
    Respond done = [finish](Response r) { (*finish)(std::move(r)); };
    run(*route, call, done);
  };
  // Reads never queue behind commits: a slow fsync delays score posts, not rank reads.
  auto& pool = route->pool == PoolKind::Hash ? hash_ : read ? read_ : db_;
  // A full pool refuses at once instead of holding up the calling thread.
  if (!pool->submit(std::move(task))) {
    Response r = fail(503, route->pool == PoolKind::Hash ? "busy" : "overloaded",
                      "The server is busy; try again shortly.");
    r.headers.emplace_back("Retry-After", "1");
    (*finish)(std::move(r));
  }
}

// Sends one answer whatever the handler does. Each catch rolls back first, so the worker's
// connection does not carry an open transaction into its next task.
void App::run(const Route& route, Call& c, Respond& respond) {
  Response r;
  try {
    r = execute(route, c);
  } catch (const Unavailable& e) {
    c.w.pg.rollback();
    r = fail(503, "unavailable", "A storage service is unavailable; try again shortly.");
    r.headers.emplace_back("Retry-After", "1");
    logLine("warn", "storage_unavailable", json{{"reason", e.what()}}.dump());
  } catch (const SqlError& e) {
    c.w.pg.rollback();
    // PostgreSQL's codes for a serialization failure, a deadlock, a lock not available and a
    // cancelled statement. All four can succeed on a second try, so the client gets a 503 with
    // Retry-After instead of a 500.
    if (e.state == "40001" || e.state == "40P01" || e.state == "55P03" || e.state == "57014") {
      r = fail(503, "retry", "The request met a concurrent one; try again.");
      r.headers.emplace_back("Retry-After", "1");
    } else {
      r = fail(500, "internal", "Something went wrong on the server.");
    }
    logLine("error", "sql_error", json{{"sqlstate", e.state}}.dump());
  } catch (const std::exception& e) {
    c.w.pg.rollback();
    r = fail(500, "internal", "Something went wrong on the server.");
    logLine("error", "handler_error", json{{"reason", e.what()}}.dump());
  }
  respond(std::move(r));
}

// Takes one of three ways: a keyed request goes to withIdempotency(), other methods than GET run
// in a transaction opened here, and GET runs without one.
Response App::execute(const Route& route, Call& c) {
  const bool mutating = c.req.method != "GET";
  auto checked = startCall(c.req, route.auth == Auth::Required);
  // A refusal here is answered before any database work, with no transaction open yet.
  if (auto* refused = std::get_if<Refusal>(&checked)) return fail(refused->status, refused->code, refused->message);
  auto& start = std::get<CallStart>(checked);
  c.body = std::move(start.body);
  if (start.token) c.tokenHash = sha256(*start.token);
  // Replays are looked up by the token (or the address) before the token is checked, so that the retry
  // of a DELETE /v1/me, or of a call made just before a transfer signed the device out, gets its answer.
  if (start.idempotencyKey) return withIdempotency(route, c, *start.idempotencyKey);
  if (mutating) {
    c.w.pg.begin();
    Response r;
    if (route.auth == Auth::Required) {
      auto denied = fail(401, "invalid_token", "The token is not valid.");
      auto rows = c.w.pg.exec("SELECT account_id, supersedes FROM devices WHERE token_hash = $1", {Param::bytes(c.tokenHash)});
      if (rows.empty()) {
        c.w.pg.rollback();
        return denied;
      }
      c.account = rows.integer(0, 0);
      // The first use of a token from transfer() signs out the account's other devices and clears
      // the mark. Until then the old devices keep working, so a transfer whose answer was lost has
      // not yet locked anyone out.
      if (rows.boolean(0, 1)) {
        c.w.pg.exec("DELETE FROM devices WHERE account_id = $1 AND token_hash <> $2", {c.account, Param::bytes(c.tokenHash)});
        c.w.pg.exec("UPDATE devices SET supersedes = false WHERE token_hash = $1", {Param::bytes(c.tokenHash)});
      }
    }
    r = (this->*route.handler)(c);
    // Answers in the 400 range commit as well; transfer() depends on it to keep its failure count.
    // A handler that wants its writes undone must answer 500 or above, or throw.
    if (r.status < 500) c.w.pg.commit();
    else c.w.pg.rollback();
    if (r.status < 500)
      for (auto& f : c.afterCommit) f();
    return r;
  }
  if (route.auth == Auth::Required) {
    // Does the same token check and sign-out as above in one statement, which is atomic without a
    // transaction. Its parts share one snapshot, so d still sees the mark that up clears.
    auto rows = c.w.pg.exec(
        "WITH d AS (SELECT account_id, supersedes FROM devices WHERE token_hash = $1), "
        "gone AS (DELETE FROM devices WHERE account_id = (SELECT account_id FROM d WHERE supersedes) "
        "  AND token_hash <> $1), "
        "up AS (UPDATE devices SET supersedes = false WHERE token_hash = $1 AND supersedes) "
        "SELECT account_id FROM d",
        {Param::bytes(c.tokenHash)});
    if (rows.empty()) return fail(401, "invalid_token", "The token is not valid.");
    c.account = rows.integer(0, 0);
  }
  return (this->*route.handler)(c);
}

Response App::withIdempotency(const Route& route, Call& c, const std::string& key) {
  // Scoping by token or address keeps two clients that pick the same key text from receiving each
  // other's answers.
  std::string scope = route.auth == Auth::Required ? "t:" + c.tokenHash : "a:" + c.req.remote;
  std::string material = scope + "\n" + key;
  // The two fixed 32-byte keys derive separate values from the same material. The first is stored
  // to find the row; the second encrypts the answer and is not stored, so reading it needs the
  // client's key and token again.
  std::string keyHash = keyedHash(std::string(32, 'i'), material);
  std::string sealKey = keyedHash(std::string(32, 's'), material);
  // Covers method, target and body, so the same key with any other request is refused with 422
  // instead of getting an unrelated answer.
  std::string fingerprint = sha256(c.req.method + " " + c.req.target + "\n" + c.req.body);
  c.w.pg.begin();
  // A second request with the same key waits here until the first commits and then finds its
  // stored answer. Without the lock both could miss the row and run the handler.
  c.w.pg.exec("SELECT pg_advisory_xact_lock(hashtextextended(encode($1, 'hex'), 0))", {Param::bytes(keyHash)});
  auto prior = c.w.pg.exec("SELECT fingerprint, status, sealed FROM idempotency WHERE key_hash = $1",
                           {Param::bytes(keyHash)});
  if (!prior.empty()) {
    // Nothing was changed; the commit ends the transaction and frees the lock.
    c.w.pg.commit();
    if (prior.bytes(0, 0) != fingerprint)
      return fail(422, "idempotency_key_reused", "This Idempotency-Key was used for a different request.");
    std::string sealed = prior.bytes(0, 2);
    // The layout is a 24-byte nonce, then the 16-byte tag and the encrypted text. Anything under
    // 40 bytes would make the subtraction below wrap around.
    if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
      return fail(500, "internal", "A stored answer is damaged.");
    std::string plain(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   reinterpret_cast<const unsigned char*>(sealed.data()) + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES,
                                   reinterpret_cast<const unsigned char*>(sealed.data()),
                                   reinterpret_cast<const unsigned char*>(sealKey.data())) != 0)
      return fail(500, "internal", "A stored answer is damaged.");
    json stored = json::parse(plain);
    Response r;
    r.status = stored["status"].get<int>();
    r.body = stored["body"].get<std::string>();
    for (auto& h : stored["headers"]) r.headers.emplace_back(h[0].get<std::string>(), h[1].get<std::string>());
    r.headers.emplace_back("Idempotent-Replayed", "true");
    return r;
  }
  if (route.auth == Auth::Required) {
    auto rows = c.w.pg.exec("SELECT account_id, supersedes FROM devices WHERE token_hash = $1", {Param::bytes(c.tokenHash)});
    // Reached when no stored answer exists. This refusal is rolled back and not stored, so the
    // same key can be used again later.
    if (rows.empty()) {
      c.w.pg.rollback();
      return fail(401, "invalid_token", "The token is not valid.");
    }
    c.account = rows.integer(0, 0);
    if (rows.boolean(0, 1)) {
      c.w.pg.exec("DELETE FROM devices WHERE account_id = $1 AND token_hash <> $2", {c.account, Param::bytes(c.tokenHash)});
      c.w.pg.exec("UPDATE devices SET supersedes = false WHERE token_hash = $1", {Param::bytes(c.tokenHash)});
    }
  }
  Response r = (this->*route.handler)(c);
  // Answers of 500 and above are not stored, so a retry runs the handler again; a 4xx is stored
  // and replayed like a success.
  if (r.status >= 500) {
    c.w.pg.rollback();
    return r;
  }
  json stored = {{"status", r.status}, {"body", r.body}, {"headers", json::array()}};
  for (auto& [k, v] : r.headers) stored["headers"].push_back({k, v});
  std::string plain = stored.dump();
  std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(sealed.data());
  // A fresh random nonce for each answer, stored in front because opening needs it.
  randombytes_buf(out, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), out, reinterpret_cast<const unsigned char*>(sealKey.data()));
  // Written in the handler's transaction, so the effects and the stored answer are kept together
  // or not at all. The account id lets deleteMe() remove these rows.
  c.w.pg.exec("INSERT INTO idempotency (key_hash, account_id, fingerprint, status, sealed) VALUES ($1, $2, $3, $4, $5)",
              {Param::bytes(keyHash), c.account ? Param(c.account) : Param(std::nullopt), Param::bytes(fingerprint),
               r.status, Param::bytes(sealed)});
  c.w.pg.commit();
  for (auto& f : c.afterCommit) f();
  return r;
}

// ---- accounts ----

Response App::createAccount(Call& c) {
  long long id = c.w.pg.exec("INSERT INTO accounts DEFAULT VALUES RETURNING id").integer(0, 0);
  std::string token = randomToken();
  // The table holds the token's hash, so the token itself appears just in this answer and must be
  // kept by the client.
  c.w.pg.exec("INSERT INTO devices (token_hash, account_id) VALUES ($1, $2)", {Param::bytes(sha256(token)), id});
  // Lets withIdempotency() record which account the stored answer, with its token, belongs to.
  c.account = id;
  return jsonResponse(201, {{"accountId", id}, {"token", token}});
}

Response App::getMe(Call& c) {
  auto rows = c.w.pg.exec("SELECT name FROM accounts WHERE id = $1", {c.account});
  // The token was accepted, but the account may have been deleted in between, as a GET runs
  // without a transaction.
  if (rows.empty()) return fail(401, "invalid_token", "The token is not valid.");
  return jsonResponse(200, {{"accountId", c.account}, {"name", rows.null(0, 0) ? json(nullptr) : json(rows.text(0, 0))}});
}

Response App::deleteMe(Call& c) {
  // Read before the account is deleted, because the hooks below need the list of boards
  // afterwards.
  auto boards = c.w.pg.exec("SELECT board FROM scores WHERE account_id = $1", {c.account});
  c.w.pg.exec("DELETE FROM idempotency WHERE account_id = $1", {c.account});
  c.w.pg.exec("DELETE FROM accounts WHERE id = $1", {c.account});
  std::string member = std::to_string(c.account);
  for (int i = 0; i < boards.size(); ++i) {
    std::string b = boards.text(i, 0);
    // Copies the board and member because the locals are gone when the hook runs. It removes the
    // member from next as well, so an entry already copied by a running rebuild goes too.
    c.afterCommit.push_back([&w = c.w, b, member] {
      try {
        w.redis.script(kRemoveScript, {liveKey(b), nextKey(b)}, {member});
      } catch (const std::exception&) {
        // The rebuild at the next start drops it; until then the rank lists a deleted player.
      }
    });
  }
  Response r;
  r.status = 204;
  return r;
}

Response App::putName(Call& c) {
  auto read = readName(c.body);
  if (auto* refused = std::get_if<Refusal>(&read)) return fail(refused->status, refused->code, refused->message);
  const std::string& name = std::get<std::string>(read);
  c.w.pg.exec("UPDATE accounts SET name = $1 WHERE id = $2", {name, c.account});
  return jsonResponse(200, {{"name", name}});
}

// ---- transfer code ----

Response App::createTransferCode(Call& c) {
  auto pw = transferPassword(c.body);
  if (!pw) return fail(400, "invalid_password", "A password has 6 to 32 characters.");
  char hash[crypto_pwhash_STRBYTES];
  // Fails when the memory for the hash cannot be had, hence busy. The resulting string contains
  // its own salt and cost settings, which is all that verification needs besides the password.
  if (crypto_pwhash_str(hash, pw->data(), pw->size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return fail(503, "busy", "The server is busy; try again shortly.");
  std::string code = randomTransferCode();
  // An account has one code at a time: a new one replaces the old, starts a new seven days and
  // sets the failures back to 0. The code itself is stored as a hash and shown once.
  auto rows = c.w.pg.exec(
      "INSERT INTO transfer_codes (account_id, code_hash, pw_hash, expires_at) VALUES ($1, $2, $3, now() + interval '7 days') "
      "ON CONFLICT (account_id) DO UPDATE SET code_hash = EXCLUDED.code_hash, pw_hash = EXCLUDED.pw_hash, "
      "expires_at = EXCLUDED.expires_at, failures = 0 "
      "RETURNING to_char(expires_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')",
      {c.account, Param::bytes(sha256(code)), std::string(hash)});
  return jsonResponse(201, {{"code", code}, {"expiresAt", rows.text(0, 0)}});
}

Response App::transfer(Call& c) {
  double retry = 0;
  std::string who = "x:" + c.req.remote;
  // Asked before the hash is computed, so an address over its limit costs no Argon2 work.
  if (!limiter_.peekFailures(who, config_.limits.transferFailuresPerMinute, retry)) {
    Response r = fail(429, "too_many_attempts", "Too many failed transfers; try again later.");
    r.headers.emplace_back("Retry-After", std::to_string(std::max(1, int(std::ceil(retry)))));
    return r;
  }
  auto pw = transferPassword(c.body);
  std::optional<std::string> code;
  if (c.body.contains("code") && c.body["code"].is_string()) code = normaliseTransferCode(c.body["code"].get<std::string>());
  std::optional<Rows> row;
  if (code) {
    // FOR UPDATE makes concurrent tries of one code wait for each other, so each sees the failures
    // counted by the one before.
    auto rows = c.w.pg.exec(
        "SELECT account_id, pw_hash, expires_at < now(), failures FROM transfer_codes WHERE code_hash = $1 FOR UPDATE",
        {Param::bytes(sha256(*code))});
    if (!rows.empty()) row = rows;
  }
  // One Argon2id verification whatever was found, so that every failure costs the same time.
  std::string hash = row ? row->text(0, 1) : dummyHash_;
  // A missing or invalid password is replaced so that the verification still runs; the check of pw
  // below keeps it from being accepted.
  std::string typed = pw ? *pw : std::string("-");
  bool match = crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
  // A code works until it expires and while it has fewer than 10 failures.
  bool live = row && !row->boolean(0, 2) && row->integer(0, 3) < 10;
  if (match && live && pw) {
    long long account = row->integer(0, 0);
    // A code works once; it goes in the same transaction that creates the new device.
    c.w.pg.exec("DELETE FROM transfer_codes WHERE account_id = $1", {account});
    std::string token = randomToken();
    c.w.pg.exec("INSERT INTO devices (token_hash, account_id, supersedes) VALUES ($1, $2, true)",
                {Param::bytes(sha256(token)), account});
    c.account = account;
    return jsonResponse(200, {{"accountId", account}, {"token", token}});
  }
  if (row) {
    long long account = row->integer(0, 0);
    // The tenth wrong try deletes the code: at 9 stored failures 9 + 1 reaches 10. An expired code
    // is deleted as well, even when the password was right.
    if (!live || row->integer(0, 3) + 1 >= 10) c.w.pg.exec("DELETE FROM transfer_codes WHERE account_id = $1", {account});
    else c.w.pg.exec("UPDATE transfer_codes SET failures = failures + 1 WHERE account_id = $1", {account});
  }
  // Counted in memory by address, apart from the count per code, so trying many different codes is
  // slowed too.
  limiter_.addFailure(who);
  return fail(403, "transfer_failed", "The code and password do not match a live transfer code.");
}

// ---- leaderboards ----

const BoardRule* App::board(Call& c) {
  auto it = config_.boards.find(c.params[0]);
  return it == config_.boards.end() ? nullptr : &it->second;
}

// Wakes the keeper so the rebuild begins now and not at its next pass, then tells the client to
// retry in a second.
Response App::notReady(const std::string& b) {
  {
    std::lock_guard lock(keeperMu_);
    keeperWake_ = true;
  }
  keeperCv_.notify_all();
  (void)b;
  Response r = fail(503, "ranks_rebuilding", "The ranks are being rebuilt; try again shortly.");
  r.headers.emplace_back("Retry-After", "1");
  return r;
}

Response App::postScore(Call& c) {
  const BoardRule* rule = board(c);
  if (!rule) return fail(404, "unknown_board", "No such board.");
  auto posted = scoreOf(c.body);
  if (!posted) return fail(400, "invalid_score", "A score is a whole number from 0 to 2147483647.");
  long long score = *posted;
  const std::string& b = c.params[0];
  // Locks the player's row so that two posts from one account compare against the best score one
  // after the other.
  auto prev = c.w.pg.exec(
      "SELECT best, extract(epoch FROM now() - achieved_at)::bigint FROM scores WHERE board = $1 AND account_id = $2 FOR UPDATE",
      {b, c.account});
  // One below the lowest score, so a first post of 0 counts as an improvement.
  long long best = -1;
  if (!prev.empty()) {
    best = prev.integer(0, 0);
    long long seconds = std::max(0LL, prev.integer(0, 1));
    // The allowance grows with the time since the best score was reached. With 1000 per post, 600
    // per minute and 90 seconds it is 1000 + 600 * 90 / 60 = 1900, so a best of 5000 can rise to
    // 6900.
    long long allowed = rule->maxRisePerPost + rule->maxRisePerMinute * seconds / 60;
    if (score - best > allowed)
      return fail(422, "implausible_score", "The score rose faster than the game can earn.");
  } else if (score > rule->firstPostCeiling) {
    return fail(422, "implausible_score", "The score is higher than a first post can be.");
  }
  // An equal score is no improvement, so the player keeps the earlier time and its better place
  // among ties.
  bool improved = score > best;
  if (improved) {
    long long encoded = encodeScore(score, rule->epoch);
    c.w.pg.exec(
        "INSERT INTO scores (board, account_id, best, encoded, achieved_at, last_post_at) VALUES ($1, $2, $3, $4, now(), now()) "
        "ON CONFLICT (board, account_id) DO UPDATE SET best = EXCLUDED.best, encoded = EXCLUDED.encoded, "
        "achieved_at = now(), last_post_at = now()",
        {b, c.account, score, encoded});
    std::string member = std::to_string(c.account);
    // The script's GT makes the order of hooks harmless: an older post arriving late cannot lower
    // a newer entry.
    c.afterCommit.push_back([&w = c.w, b, member, encoded] {
      try {
        w.redis.script(kPostScript, {liveKey(b), buildingKey(b), nextKey(b)}, {redisScore(encoded), member});
      } catch (const std::exception& e) {
        // PostgreSQL has it; a lost Redis loses its marker too and is rebuilt.
        logLine("warn", "rank_update_failed", json{{"board", b}, {"reason", e.what()}}.dump());
      }
    });
  } else {
    // Leaves achieved_at alone, so low posts do not reset the time that the allowance is computed
    // from.
    c.w.pg.exec("UPDATE scores SET last_post_at = now() WHERE board = $1 AND account_id = $2", {b, c.account});
  }
  return jsonResponse(200, {{"board", b}, {"best", std::max(best, score)}, {"improved", improved}});
}

// Takes the flat Redis list member, score, member, score and a zero-based first rank, and adds the
// names from PostgreSQL.
static json entriesFrom(redisReply* list, long long firstRank, Pg& pg) {
  json entries = json::array();
  std::vector<long long> ids;
  for (std::size_t i = 0; i + 1 < list->elements; i += 2) {
    // Parsing to numbers means the array text built below contains nothing but whole numbers and
    // commas.
    ids.push_back(std::stoll(std::string(list->element[i]->str, list->element[i]->len)));
  }
  std::map<long long, json> names;
  if (!ids.empty()) {
    std::string arr = "{";
    for (std::size_t i = 0; i < ids.size(); ++i) arr += (i ? "," : "") + std::to_string(ids[i]);
    arr += "}";
    // One query for all names; its rows come in no set order, hence the map by id.
    auto rows = pg.exec("SELECT id, name FROM accounts WHERE id = ANY($1::bigint[])", {arr});
    for (int i = 0; i < rows.size(); ++i) names[rows.integer(i, 0)] = rows.null(i, 1) ? json(nullptr) : json(rows.text(i, 1));
  }
  for (std::size_t i = 0; i + 1 < list->elements; i += 2) {
    long long id = ids[i / 2];
    // List index 4 is the third player: with a first rank of 2 the shown rank is 2 + 2 + 1 = 5. An
    // account without a row here is listed with a null name.
    entries.push_back({{"rank", firstRank + long(i / 2) + 1},
                       {"accountId", id},
                       {"name", names.count(id) ? names[id] : json(nullptr)},
                       {"score", decodeScore(std::string(list->element[i + 1]->str, list->element[i + 1]->len))}});
  }
  return entries;
}

Response App::boardTop(Call& c) {
  if (!board(c)) return fail(404, "unknown_board", "No such board.");
  auto q = parseQuery(c.req.query);
  auto limit = queryNumber(q, "limit", 1, 100, 10);
  if (!limit) return fail(400, "invalid_limit", "limit is a whole number from 1 to 100.");
  const std::string& b = c.params[0];
  // Ranks are zero-based and both ends count, so a limit of 10 asks for 0 to 9.
  auto r = c.w.redis.script(kRangeScript, {liveKey(b), readyKey(b)}, {"0", std::to_string(*limit - 1), ""});
  if (r->type != REDIS_REPLY_ARRAY || r->elements < 1) throw Unavailable("unexpected redis answer");
  // The first element says whether the ranking is complete; the others exist just when it is 1.
  if (r->element[0]->integer == 0) return notReady(b);
  return jsonResponse(200, {{"board", b}, {"entries", entriesFrom(r->element[2], r->element[1]->integer, c.w.pg)}});
}

Response App::boardMe(Call& c) {
  if (!board(c)) return fail(404, "unknown_board", "No such board.");
  const std::string& b = c.params[0];
  auto r = c.w.redis.script(kRankScript, {liveKey(b), readyKey(b)}, {std::to_string(c.account)});
  if (r->type != REDIS_REPLY_ARRAY || r->elements < 1) throw Unavailable("unexpected redis answer");
  if (r->element[0]->integer == 0) return notReady(b);
  // The script answers one element when the player is not on the board, and three when rank and
  // score are known.
  if (r->elements < 3) return fail(404, "no_score", "You have no score on this board yet.");
  return jsonResponse(200, {{"board", b},
                            {"rank", r->element[1]->integer + 1},
                            {"score", decodeScore(std::string(r->element[2]->str, r->element[2]->len))}});
}

Response App::boardAround(Call& c) {
  if (!board(c)) return fail(404, "unknown_board", "No such board.");
  auto q = parseQuery(c.req.query);
  auto radius = queryNumber(q, "radius", 0, 50, 5);
  if (!radius) return fail(400, "invalid_radius", "radius is a whole number from 0 to 50.");
  const std::string& b = c.params[0];
  // The script centres the range on the player: zero-based rank 7 with radius 5 gives 2 to 12.
  // Near the top the start is cut at 0, so rank 2 gives 0 to 7, eight entries instead of eleven.
  auto r = c.w.redis.script(kRangeScript, {liveKey(b), readyKey(b)},
                            {std::to_string(*radius), std::to_string(*radius), std::to_string(c.account)});
  if (r->type != REDIS_REPLY_ARRAY || r->elements < 2) throw Unavailable("unexpected redis answer");
  if (r->element[0]->integer == 0) return notReady(b);
  if (r->element[1]->integer < 0) return fail(404, "no_score", "You have no score on this board yet.");
  return jsonResponse(200, {{"board", b}, {"entries", entriesFrom(r->element[2], r->element[1]->integer, c.w.pg)}});
}

// ---- saved games ----

static const char* kSaveMeta =
    "slot, version, description, play_time, "
    "to_char(modified AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'), octet_length(data)";

// Reads by position, so the indexes must follow the column order in kSaveMeta. getSave() relies on
// those six columns too when it reads data as column 6.
static json saveMeta(const Rows& r, int i) {
  return {{"slot", r.text(i, 0)},      {"version", r.integer(i, 1)}, {"description", r.text(i, 2)},
          {"playTime", r.integer(i, 3)}, {"modified", r.text(i, 4)},  {"length", r.integer(i, 5)}};
}

// The quoted version is what a client sends back in If-Match to replace or delete just the state
// it has seen.
static Response withEtag(Response r, long long version) {
  r.headers.emplace_back("ETag", "\"" + std::to_string(version) + "\"");
  return r;
}

Response App::listSaves(Call& c) {
  auto rows = c.w.pg.exec(std::string("SELECT ") + kSaveMeta + " FROM saves WHERE account_id = $1 ORDER BY slot", {c.account});
  json list = json::array();
  for (int i = 0; i < rows.size(); ++i) list.push_back(saveMeta(rows, i));
  return jsonResponse(200, {{"saves", list}});
}

Response App::getSave(Call& c) {
  const std::string& slot = c.params[0];
  if (!validSlot(slot)) return fail(400, "invalid_slot", "A slot name is 1 to 64 of A-Z a-z 0-9 _ -.");
  auto rows = c.w.pg.exec(std::string("SELECT ") + kSaveMeta + ", data FROM saves WHERE account_id = $1 AND slot = $2",
                          {c.account, slot});
  if (rows.empty()) return fail(404, "no_save", "There is no save in this slot.");
  json j = saveMeta(rows, 0);
  j["data"] = base64Encode(rows.bytes(0, 6));
  return withEtag(jsonResponse(200, j), rows.integer(0, 1));
}

// The headers choose the mode: If-None-Match: * creates, If-Match: * overwrites whatever is there,
// and If-Match with a version replaces just that version. With neither header nothing is written.
Response App::putSave(Call& c) {
  const std::string& slot = c.params[0];
  if (!validSlot(slot)) return fail(400, "invalid_slot", "A slot name is 1 to 64 of A-Z a-z 0-9 _ -.");
  auto read = readSave(c.body);
  if (auto* refused = std::get_if<Refusal>(&read)) return fail(refused->status, refused->code, refused->message);
  const SaveBody& save = std::get<SaveBody>(read);
  const std::string& description = save.description;
  const long long playTime = save.playTime;
  const std::string* data = &save.data;
  auto* ifMatch = c.req.header("if-match");
  auto* ifNoneMatch = c.req.header("if-none-match");
  // Adds the stored save's details, or null for an empty slot, so the client can compare without
  // another request.
  auto conflict = [&](const char* message) {
    auto cur = c.w.pg.exec(std::string("SELECT ") + kSaveMeta + " FROM saves WHERE account_id = $1 AND slot = $2",
                           {c.account, slot});
    return fail(412, "version_conflict", message, {{"current", cur.empty() ? json(nullptr) : saveMeta(cur, 0)}});
  };
  std::string returning = std::string(" RETURNING ") + kSaveMeta;
  if (ifNoneMatch && *ifNoneMatch == "*") {
    // Locks the account so that creates are counted one at a time. Otherwise two creates for
    // different slots could both count 3 saves and end with 5.
    c.w.pg.exec("SELECT 1 FROM accounts WHERE id = $1 FOR UPDATE", {c.account});
    long long n = c.w.pg.exec("SELECT count(*) FROM saves WHERE account_id = $1", {c.account}).integer(0, 0);
    auto rows = c.w.pg.exec(
        "INSERT INTO saves (account_id, slot, version, description, play_time, modified, data) "
        "SELECT $1, $2, 1, $3, $4, now(), $5 WHERE $6::int < " + std::to_string(kMaxSlots) +
            " ON CONFLICT (account_id, slot) DO NOTHING" + returning,
        {c.account, slot, description, playTime, Param::bytes(*data), n});
    if (!rows.empty()) return withEtag(jsonResponse(201, saveMeta(rows, 0)), 1);
    // The insert returns no row either when the account is full or when the slot is taken; this
    // lookup tells the two apart.
    auto exists = c.w.pg.exec("SELECT 1 FROM saves WHERE account_id = $1 AND slot = $2", {c.account, slot});
    if (exists.empty()) return fail(409, "too_many_slots", "An account holds at most 4 saves.");
    return conflict("The slot already holds a save.");
  }
  if (!ifMatch) return fail(428, "precondition_required", "Send If-Match: <version>, or If-None-Match: * to create.");
  if (*ifMatch == "*") {  // whatever version is there: for a client that keeps the last write
    auto rows = c.w.pg.exec(
        "UPDATE saves SET version = version + 1, description = $3, play_time = $4, modified = now(), data = $5 "
        "WHERE account_id = $1 AND slot = $2" + returning,
        {c.account, slot, description, playTime, Param::bytes(*data)});
    if (rows.empty()) return conflict("The slot holds no save.");
    return withEtag(jsonResponse(200, saveMeta(rows, 0)), rows.integer(0, 1));
  }
  auto version = parseVersion(*ifMatch);
  if (!version) return fail(400, "invalid_version", "If-Match holds a version number.");
  // The version is compared inside the update itself, so of two devices that both send version 3,
  // one writes version 4 and the other matches no row and gets the 412.
  auto rows = c.w.pg.exec(
      "UPDATE saves SET version = version + 1, description = $3, play_time = $4, modified = now(), data = $5 "
      "WHERE account_id = $1 AND slot = $2 AND version = $6" + returning,
      {c.account, slot, description, playTime, Param::bytes(*data), *version});
  if (rows.empty()) return conflict("Another device saved first.");
  return withEtag(jsonResponse(200, saveMeta(rows, 0)), rows.integer(0, 1));
}

Response App::deleteSave(Call& c) {
  const std::string& slot = c.params[0];
  if (!validSlot(slot)) return fail(400, "invalid_slot", "A slot name is 1 to 64 of A-Z a-z 0-9 _ -.");
  // Without If-Match the version stays empty and the save is deleted whatever its version.
  std::optional<long long> version;
  if (auto* h = c.req.header("if-match")) {
    version = parseVersion(*h);
    if (!version) return fail(400, "invalid_version", "If-Match holds a version number.");
  }
  auto rows = c.w.pg.exec("DELETE FROM saves WHERE account_id = $1 AND slot = $2 AND ($3::bigint IS NULL OR version = $3) RETURNING 1",
                          {c.account, slot, version ? Param(*version) : Param(std::nullopt)});
  if (rows.empty()) {
    // Tells an empty slot (404) from a save with another version (412).
    auto cur = c.w.pg.exec(std::string("SELECT ") + kSaveMeta + " FROM saves WHERE account_id = $1 AND slot = $2",
                           {c.account, slot});
    if (cur.empty()) return fail(404, "no_save", "There is no save in this slot.");
    return fail(412, "version_conflict", "Another device saved first.", {{"current", saveMeta(cur, 0)}});
  }
  Response r;
  r.status = 204;
  return r;
}

// ---- settings, statistics, operations ----

Response App::getConfig(Call& c) {
  // Held while body and ETag are copied, so a reload cannot pair an old body with a new tag.
  std::lock_guard lock(settingsMu_);
  if (settingsEtag_.empty()) return fail(404, "no_settings", "The operator has published no settings.");
  // The header is compared as a whole, so a list of tags does not match and gets the full body.
  if (auto* inm = c.req.header("if-none-match"); inm && *inm == settingsEtag_) {
    Response r;
    r.status = 304;
    r.headers.emplace_back("ETag", settingsEtag_);
    return r;
  }
  Response r;
  r.body = settingsBody_;
  r.headers.emplace_back("ETag", settingsEtag_);
  // In HTTP no-cache allows storing but asks for a check before each use, which the ETag turns
  // into a short 304.
  r.headers.emplace_back("Cache-Control", "no-cache");
  return r;
}

Response App::postPlay(Call& c) {
  auto play = readPlay(c.body);
  if (!play)
    return fail(400, "invalid_play", "A play is {\"playId\": id, \"answers\": [{\"question\": n, \"correct\": bool, \"time\": seconds}]}");
  const auto& sums = play->sums;
  // Locks the account so that concurrent plays are counted one after another and cannot pass the
  // hourly limit together.
  c.w.pg.exec("SELECT 1 FROM accounts WHERE id = $1 FOR UPDATE", {c.account});
  long long recent = c.w.pg.exec("SELECT count(*) FROM plays WHERE account_id = $1 AND created_at > now() - interval '1 hour'",
                                 {c.account}).integer(0, 0);
  // Inserts nothing if the hour is full or the play id is already stored; the lookup below finds
  // out which.
  auto inserted = c.w.pg.exec("INSERT INTO plays (account_id, play_id) SELECT $1, $2 WHERE $3::int < $4::int "
                              "ON CONFLICT DO NOTHING RETURNING 1",
                              {c.account, play->playId, recent, config_.limits.playsPerHour});
  if (inserted.empty()) {
    auto seen = c.w.pg.exec("SELECT 1 FROM plays WHERE account_id = $1 AND play_id = $2", {c.account, play->playId});
    // A repeated play is answered as a success without adding to the statistics again, even when
    // the hourly limit has been reached.
    if (!seen.empty()) return jsonResponse(200, {{"recorded", false}, {"duplicate", true}});
    Response r = fail(429, "too_many_plays", "More plays in an hour than the game can play.");
    r.headers.emplace_back("Retry-After", "60");
    return r;
  }
  if (!sums.empty()) {
    // Four PostgreSQL arrays that unnest() reads in step. Question 3 with 2 answers, 1 correct,
    // 5000 ms and question 8 with 1, 1, 1200 give {3,8}, {2,1}, {1,1} and {5000,1200}.
    std::string q = "{", n = "{", k = "{", t = "{";
    bool first = true;
    for (auto& [question, s] : sums) {  // in question order: concurrent plays lock rows in one order
      std::string sep = first ? "" : ",";
      q += sep + std::to_string(question);
      n += sep + std::to_string(s[0]);
      k += sep + std::to_string(s[1]);
      t += sep + std::to_string(s[2]);
      first = false;
    }
    c.w.pg.exec("INSERT INTO question_stats (question, answers, correct, time_ms_sum) "
                "SELECT * FROM unnest($1::bigint[], $2::bigint[], $3::bigint[], $4::bigint[]) "
                "ON CONFLICT (question) DO UPDATE SET answers = question_stats.answers + EXCLUDED.answers, "
                "correct = question_stats.correct + EXCLUDED.correct, "
                "time_ms_sum = question_stats.time_ms_sum + EXCLUDED.time_ms_sum",
                {q + "}", n + "}", k + "}", t + "}"});
  }
  return jsonResponse(201, {{"recorded", true}});
}

Response App::questionStats(Call& c) {
  // Questions with fewer than 30 answers are left out; the answer repeats this number as
  // minAnswers, so both change together.
  auto rows = c.w.pg.exec("SELECT question, answers, correct, time_ms_sum FROM question_stats WHERE answers >= 30 ORDER BY question");
  json list = json::array();
  for (int i = 0; i < rows.size(); ++i) {
    // A double, so the divisions below keep their fraction. With 30 answers, 20 correct and 123456
    // ms, the rate is 0.6667 and the mean 4115 / 1000 = 4.115 seconds.
    double n = double(rows.integer(i, 1));
    list.push_back({{"question", rows.integer(i, 0)},
                    {"answers", rows.integer(i, 1)},
                    {"correctRate", std::round(rows.integer(i, 2) / n * 10000) / 10000},
                    {"meanTime", std::round(rows.integer(i, 3) / n) / 1000}});
  }
  return jsonResponse(200, {{"minAnswers", 30}, {"questions", list}});
}

Response App::healthz(Call& c) {
  // Both stores are asked even if the first fails, so the answer shows the state of each.
  bool db = c.w.pg.healthy(), redis = c.w.redis.healthy();
  json j = {{"database", db ? "ok" : "unreachable"}, {"redis", redis ? "ok" : "unreachable"}};
  if (db && redis) return jsonResponse(200, j);
  j["code"] = "unhealthy";
  j["message"] = "A storage service is unreachable.";
  return jsonResponse(503, j);
}

Response App::metrics(Call&) {
  Response r;
  r.contentType = "text/plain; version=0.0.4";
  // The callback reads the pools directly, so start() must have created them before this route is
  // called.
  r.body = metrics_.text([this](std::string& g) {
    std::ostringstream o;
    o << "# TYPE zanbel_pool_busy gauge\n";
    o << "zanbel_pool_busy{pool=\"db\"} " << db_->busy() << "\nzanbel_pool_busy{pool=\"read\"} " << read_->busy()
      << "\nzanbel_pool_busy{pool=\"hash\"} " << hash_->busy() << "\n";
    o << "# TYPE zanbel_pool_queued gauge\n";
    o << "zanbel_pool_queued{pool=\"db\"} " << db_->queued() << "\nzanbel_pool_queued{pool=\"read\"} " << read_->queued()
      << "\nzanbel_pool_queued{pool=\"hash\"} " << hash_->queued() << "\n";
    o << "# TYPE zanbel_pool_size gauge\n";
    o << "zanbel_pool_size{pool=\"db\"} " << db_->size() << "\nzanbel_pool_size{pool=\"read\"} " << read_->size()
      << "\nzanbel_pool_size{pool=\"hash\"} " << hash_->size() << "\n";
    o << "# TYPE zanbel_open_connections gauge\nzanbel_open_connections " << connections() << "\n";
    g = o.str();
  });
  return r;
}

}  // namespace zs
