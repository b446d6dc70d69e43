// The application: routes, authentication, idempotent replays and the handlers of every /v1 call.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <unordered_map>

#include "config.h"
#include "http.h"
#include "pool.h"
#include "store.h"

namespace zs {

struct WorkerCtx {
  Pg pg;
  Redis redis;
  WorkerCtx(const std::string& db, const std::string& rd) : pg(db), redis(rd) {}
};

// Token buckets keyed by address or token hash; also a sliding count of transfer failures.
class RateLimiter {
 public:
  // True when allowed; otherwise `retryAfter` is the seconds until the next token.
  bool take(const std::string& key, double rate, double burst, double& retryAfter);
  bool peekFailures(const std::string& key, int limit, double& retryAfter);
  void addFailure(const std::string& key);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point last;
  };
  std::mutex mu_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::unordered_map<std::string, std::deque<std::chrono::steady_clock::time_point>> failures_;
};

class Metrics {
 public:
  void observe(const std::string& route, int status, double seconds);
  std::string text(const std::function<void(std::string&)>& gauges);

 private:
  static constexpr double kBuckets[] = {0.0005, 0.001, 0.002, 0.003, 0.005, 0.0075, 0.01, 0.015, 0.025, 0.05,
                                        0.1,    0.25,  0.5,   1,     2.5,   5,      10};
  std::mutex mu_;
  std::map<std::pair<std::string, int>, long long> counts_;
  std::map<std::string, std::vector<long long>> histograms_;  // per route: bucket counts, then +Inf
  std::map<std::string, double> sums_;
};

struct Call;
struct Route;

class App : public HttpHandler {
 public:
  explicit App(Config config);
  ~App() override;
  // Applies migrations, rebuilds the rank keys from PostgreSQL and starts the workers. Throws on failure.
  void start();
  void handle(Request request, Respond respond) override;
  Response error(int status, const std::string& code, const std::string& message) override;
  void stopping();
  void shutdown();
  std::function<int()> connections = [] { return 0; };

  static constexpr int kSchemaVersion = 1;

  // The pattern of the route a request goes to ("/v1/saves/{}"), its "{}" segments in `params`; nullptr for
  // none, with `pathKnown` set when only the method is wrong. Touches no store.
  static const char* routeOf(const std::string& method, const std::string& path, std::vector<std::string>& params,
                             bool& pathKnown);
  // Whether the route of `pattern` and `method` needs a bearer token.
  static bool routeNeedsToken(const char* pattern, const std::string& method);

  // Handlers, in the route table of app.cpp.
  Response createAccount(Call& c);
  Response getMe(Call& c);
  Response deleteMe(Call& c);
  Response putName(Call& c);
  Response createTransferCode(Call& c);
  Response transfer(Call& c);
  Response postScore(Call& c);
  Response boardTop(Call& c);
  Response boardMe(Call& c);
  Response boardAround(Call& c);
  Response listSaves(Call& c);
  Response getSave(Call& c);
  Response putSave(Call& c);
  Response deleteSave(Call& c);
  Response getConfig(Call& c);
  Response postPlay(Call& c);
  Response questionStats(Call& c);
  Response healthz(Call& c);
  Response metrics(Call& c);

 private:
  void run(const Route& route, Call& call, Respond& respond);
  Response execute(const Route& route, Call& call);
  Response withIdempotency(const Route& route, Call& call, const std::string& key);

  const BoardRule* board(Call& c);
  Response notReady(const std::string& board);
  void keeperLoop();
  void rebuild(WorkerCtx& w, const std::string& board);
  void reloadSettings(bool force);

  Config config_;
  std::string dummyHash_;
  RateLimiter limiter_;
  Metrics metrics_;
  std::unique_ptr<WorkerPool<WorkerCtx>> db_, read_, hash_;  // writes, reads, Argon2id
  std::thread keeper_;
  std::mutex keeperMu_;
  std::condition_variable keeperCv_;
  bool keeperStop_ = false, keeperWake_ = false;
  std::mutex settingsMu_;
  std::string settingsBody_, settingsEtag_;
  long long settingsStamp_ = -1;
  std::atomic<bool> stopping_{false};
};

}  // namespace zs
