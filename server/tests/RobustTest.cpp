// The server under failure: killed mid-commit, PostgreSQL restarted, Redis flushed, stopped by SIGTERM,
// a newer schema, TLS, and the limits that protect it.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

#include "Harness.h"
#include "util.h"

using namespace zt;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// Binds to port 0 on the loopback address, so the kernel picks a free port, and reads the number
// back with getsockname. The socket is closed before returning so that the server can bind that
// number itself.
int freePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

// Polls f about every 50 ms until it returns true or the limit passes, then asks once more, so f
// runs at least once even with a limit of zero. f may run many times and must tolerate that.
template <class F>
bool eventually(F f, std::chrono::milliseconds limit = 10s) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (f()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return f();
}

// The data goes as base64 because JSON strings cannot carry arbitrary bytes.
std::string saveBody(const std::string& description, const std::string& data) {
  return json{{"description", description}, {"playTime", 1}, {"data", zs::base64Encode(data)}}.dump();
}

// Each save describes itself: its description names its version and the SHA-256 of its data. A
// commit torn by SIGKILL would leave a row whose three columns disagree, which the checks at the
// end would catch.
TEST(Robust, KilledDuringCommitsEverySlotHoldsAWholeVersion) {
  // One port is chosen for the whole test, so the writers and the last client can reach the server
  // again after each restart.
  int port = freePort();
  ServerProcess server(json{{"port", port}, {"logRequests", false}});
  ASSERT_TRUE(server.start()) << server.log();
  Account a;
  {
    Client c(port);
    a = newAccount(c);
    for (int s = 0; s < 4; ++s) {
      auto h = a.auth();
      // If-None-Match with * asks for creation only, so every slot starts at version 1 with a
      // description that already matches its empty data.
      h["If-None-Match"] = "*";
      ASSERT_EQ(c.request("PUT", "/v1/saves/s" + std::to_string(s), saveBody("ver=1 sha=" + zs::toHex(zs::sha256("")), ""), h).status, 201);
    }
  }
  std::mt19937 rng(27);
  std::atomic<int> commits{0};
  int kills = 0;
  while (commits < 500) {
    std::atomic<bool> stop{false};
    // A writer lives for one round. If a commit succeeds but its answer is lost in the kill, the
    // next round's GET reads the newer version and carries on from there; only the count misses
    // that commit.
    std::thread writer([&] {
      Client c(port);
      // The seed follows the commit count, so a writer that starts after further commits draws
      // other slots and data than the one before.
      std::mt19937 local(unsigned(commits.load() + 1));
      while (!stop && commits < 500) {
        std::string slot = "s" + std::to_string(local() % 4);
        auto cur = c.request("GET", "/v1/saves/" + slot, "", a.auth());
        if (cur.status != 200) return;
        long long v = cur.json()["version"].get<long long>();
        std::string data(local() % 30000, '\0');
        for (auto& ch : data) ch = char(local());
        auto h = a.auth();
        h["If-Match"] = std::to_string(v);
        // The description must name the version the save will have once accepted: after reading
        // version 7 the writer sends If-Match 7 and writes ver=8.
        std::string desc = "ver=" + std::to_string(v + 1) + " sha=" + zs::toHex(zs::sha256(data));
        auto r = c.request("PUT", "/v1/saves/" + slot, saveBody(desc, data), h);
        // Only a confirmed save counts. Any status other than 200 or 0 goes round the loop again,
        // where a new GET fetches the current version.
        if (r.status == 200) commits++;
        else if (r.status == 0) return;  // killed
      }
    });
    // The pause is 30 to 179 ms, so the kills land at different points of the writer's work.
    std::this_thread::sleep_for(std::chrono::milliseconds(30 + rng() % 150));
    server.kill(SIGKILL);
    server.wait();
    kills++;
    stop = true;
    // The writer holds references to this round's stop flag and must be joined before the flag
    // goes out of scope. It also has to be joined before the ASSERT below, which may return from
    // the test.
    writer.join();
    ASSERT_TRUE(server.start()) << server.log();
  }
  // Guards the test itself: 500 commits reached after only one or two kills would prove little.
  EXPECT_GE(kills, 3);
  zs::Pg db(server.database);
  // The rows are read straight from PostgreSQL first, then the same check is made on what the
  // restarted server serves.
  auto rows = db.exec("SELECT slot, version, description, data FROM saves WHERE account_id = $1 ORDER BY slot", {a.id});
  ASSERT_EQ(rows.size(), 4);
  for (int i = 0; i < rows.size(); ++i) {
    std::string data = rows.bytes(i, 3);
    EXPECT_EQ(rows.text(i, 2), "ver=" + rows.text(i, 1) + " sha=" + zs::toHex(zs::sha256(data))) << rows.text(i, 0);
  }
  Client c(port);
  for (int s = 0; s < 4; ++s) {
    auto g = c.request("GET", "/v1/saves/s" + std::to_string(s), "", a.auth()).json();
    std::string data = *zs::base64Decode(g["data"].get<std::string>());
    EXPECT_EQ(g["description"], "ver=" + std::to_string(g["version"].get<long long>()) + " sha=" + zs::toHex(zs::sha256(data)));
  }
}

// Four threads keep requesting with their own clients and sort each answer into one of three
// counters, while the main thread stops and restarts PostgreSQL and watches through its own
// client.
TEST(Robust, PostgresRestartedUnderLoadAnswers503ThenRecovers) {
  ServerProcess server(json{{"logRequests", false}});
  ASSERT_TRUE(server.start()) << server.log();
  Client c(server.port());
  Account a = newAccount(c);
  std::atomic<bool> stop{false};
  std::atomic<int> ok{0}, unavailable{0}, other{0};
  std::vector<std::thread> load;
  for (int t = 0; t < 4; ++t)
    load.emplace_back([&] {
      Client lc(server.port());
      while (!stop) {
        auto r = lc.request("GET", "/v1/me", "", a.auth());
        if (r.status == 200) ok++;
        else if (r.status == 503) unavailable++;
        else other++;
      }
    });
  std::this_thread::sleep_for(300ms);
  Stores::get().stopPostgres();
  // The outage need not show in the very next answer, so this polls for the first 503; the request
  // after it then checks the code and the Retry-After header.
  EXPECT_TRUE(eventually([&] { return c.request("GET", "/v1/me", "", a.auth()).status == 503; }));
  auto down = c.request("GET", "/v1/me", "", a.auth());
  EXPECT_EQ(down.status, 503);
  EXPECT_EQ(down.code(), "unavailable");
  EXPECT_EQ(down.headers["retry-after"], "1");
  EXPECT_EQ(c.request("GET", "/healthz").status, 503);
  std::this_thread::sleep_for(300ms);
  Stores::get().startPostgres();
  int okBefore = ok;
  EXPECT_TRUE(eventually([&] { return c.request("GET", "/v1/me", "", a.auth()).status == 200; }));
  // Recovery must reach the load threads too, not just this client: with okBefore at 250, the
  // shared count has to get to 351.
  EXPECT_TRUE(eventually([&] { return ok > okBefore + 100; }));
  stop = true;
  for (auto& t : load) t.join();
  EXPECT_GT(unavailable.load(), 0);
  EXPECT_EQ(other.load(), 0);  // 200 or 503, never a hang (status 0) or another answer
  EXPECT_EQ(c.request("GET", "/healthz").status, 200);
}

TEST(Robust, FlushedRedisIsRebuiltEqualToARecountFromPostgres) {
  ServerProcess server(json{{"logRequests", false}});
  ASSERT_TRUE(server.start()) << server.log();
  Client c(server.port());
  std::vector<Account> players;
  for (int i = 0; i < 60; ++i) {
    players.push_back(newAccount(c));
    // 37 and 20 share no factor, so the 60 players get each score from 0 to 19 exactly three times
    // (players 0, 20 and 40 all score 0). Every rank therefore involves a tie.
    auto r = c.request("POST", "/v1/boards/total/scores", json{{"score", (i * 37) % 20}}.dump(), players.back().auth());
    ASSERT_EQ(r.status, 200) << r.body;
  }
  zs::Redis redis(server.settings["redis"].get<std::string>());
  zs::Pg db(server.database);
  // Redis orders members of equal score by their bytes, reversed when read from the top. Sorting
  // the id as text in the C collation gives the same order: on a tie, account 9 comes before
  // account 10.
  auto recount = [&] {
    std::vector<long long> ids;
    auto rows = db.exec("SELECT account_id FROM scores WHERE board = 'total' "
                        "ORDER BY encoded DESC, account_id::text COLLATE \"C\" DESC");
    for (int i = 0; i < rows.size(); ++i) ids.push_back(rows.integer(i, 0));
    return ids;
  };
  // Returns the status instead of asserting, so that eventually can call it while the server still
  // answers 503. The limit of 100 exceeds the 60 players, so one page holds them all.
  auto ranked = [&](std::vector<long long>& ids) {
    auto r = c.request("GET", "/v1/boards/total/top?limit=100", "", players[0].auth());
    if (r.status != 200) return r.status;
    ids.clear();
    auto j = r.json();
    for (auto& e : j["entries"]) ids.push_back(e["accountId"]);
    return 200;
  };
  std::vector<long long> before;
  ASSERT_EQ(ranked(before), 200);
  EXPECT_EQ(before, recount());

  // While another replica holds the rebuild, the half-filled key is never read: 503.
  redis.command({"FLUSHDB"});
  // The lock must be set after the flush, which would otherwise delete it. Its 60 seconds are
  // meant to outlast the checks made while it is held.
  redis.command({"SET", "lb:{total}:lock", "1", "PX", "60000"});
  // Posting a score must still succeed while ranks cannot be read. Player 1 had 17, so 19 is an
  // improvement.
  ASSERT_EQ(c.request("POST", "/v1/boards/total/scores", R"({"score": 19})", players[1].auth()).status, 200);
  auto during = c.request("GET", "/v1/boards/total/me", "", players[1].auth());
  EXPECT_EQ(during.status, 503);
  EXPECT_EQ(during.code(), "ranks_rebuilding");
  EXPECT_EQ(c.request("GET", "/v1/boards/total/top", "", players[1].auth()).status, 503);
  redis.command({"DEL", "lb:{total}:lock"});
  std::vector<long long> after;
  EXPECT_TRUE(eventually([&] { return ranked(after) == 200; }));
  EXPECT_EQ(after, recount());
  // Equality alone would also hold for two short lists, so the full number of players is checked
  // as well.
  EXPECT_EQ(after.size(), 60u);
}

TEST(Robust, StartRepairsAScoreCommittedButNeverRanked) {
  ServerProcess server(json{{"logRequests", false}});
  ASSERT_TRUE(server.start()) << server.log();
  Client c(server.port());
  Account a = newAccount(c), b = newAccount(c);
  ASSERT_EQ(c.request("POST", "/v1/boards/total/scores", R"({"score": 10})", a.auth()).status, 200);
  ASSERT_EQ(c.request("POST", "/v1/boards/total/scores", R"({"score": 20})", b.auth()).status, 200);
  server.kill(SIGKILL);
  server.wait();
  // As if the server died between b's commit and its ZADD: Redis lacks b, its marker says complete.
  zs::Redis redis(server.settings["redis"].get<std::string>());
  // The entry is removed while the server is down, so only the coming start can put it back.
  redis.command({"ZREM", "lb:{total}:live", std::to_string(b.id)});
  ASSERT_TRUE(server.start()) << server.log();
  Client c2(server.port());
  auto me = c2.request("GET", "/v1/boards/total/me", "", b.auth());
  EXPECT_EQ(me.status, 200) << me.body;
  // b's 20 beats a's 10, so rank 1 shows that b is back in the ranking and in the right place.
  EXPECT_EQ(me.json()["rank"], 1);
}

// A request that hashes a password is still running when SIGTERM arrives. It must get its normal
// 201, and the process must then exit with status 0.
TEST(Robust, SigtermFinishesRequestsInFlightThenExits) {
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  Client c(server.port());
  Account a = newAccount(c);
  Reply inFlight;
  std::thread t([&] {
    Client slow(server.port());
    inFlight = slow.request("POST", "/v1/me/transfer-code", R"({"password":"slow-hash"})", a.auth());
  });
  // The pause lets the request reach the server before the signal does.
  std::this_thread::sleep_for(20ms);  // Argon2id takes longer than this
  server.kill(SIGTERM);
  t.join();
  EXPECT_EQ(inFlight.status, 201) << inFlight.body;
  EXPECT_EQ(server.wait(), 0);
  EXPECT_NE(server.log().find("\"stopped\""), std::string::npos);
}

TEST(Robust, NewerSchemaIsRefused) {
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  server.kill(SIGTERM);
  ASSERT_EQ(server.wait(), 0);
  zs::Pg db(server.database);
  // The first start created the schema; a version of 99 then makes the same database look newer,
  // and the second start must fail.
  db.exec("INSERT INTO schema_version(version) VALUES (99)");
  EXPECT_FALSE(server.start());
  EXPECT_NE(server.log().find("newer than this server"), std::string::npos);
}

// Two starts must fail with a helpful message: a database URL given on the command line, where the
// log names the environment variable, and listening on all interfaces without a certificate.
TEST(Robust, SecretsAndPublicAddressesAreRefusedAtStart) {
  ServerProcess withArg({}, {"--database", "postgresql://user:secret@db/zanbel"});
  EXPECT_FALSE(withArg.start());
  EXPECT_NE(withArg.log().find("ZANBEL_DATABASE_URL"), std::string::npos);
  ServerProcess open(json{{"listen", "0.0.0.0"}});
  EXPECT_FALSE(open.start());
  EXPECT_NE(open.log().find("needs TLS"), std::string::npos);
}

TEST(Robust, TlsWithAGeneratedCertificate) {
  std::string dir = Stores::get().dir() + "/tls";
  std::filesystem::create_directories(dir);
  // The certificate is self-signed, so curl gets the same file as its CA. The subjectAltName must
  // hold the IP address because curl checks it against the host in the URL, and -nodes leaves the
  // key without a passphrase.
  std::string gen = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                    "-addext subjectAltName=IP:127.0.0.1 -keyout " + dir + "/key.pem -out " + dir + "/cert.pem 2>/dev/null";
  ASSERT_EQ(std::system(gen.c_str()), 0);
  ServerProcess server({}, {"--tls-cert", dir + "/cert.pem", "--tls-key", dir + "/key.pem"});
  ASSERT_TRUE(server.start()) << server.log();
  // curl discards the body and prints only the status code; 000 means that no HTTP answer came.
  std::string base = "curl -s -o /dev/null -w '%{http_code}' --cacert " + dir + "/cert.pem https://127.0.0.1:" +
                     std::to_string(server.port()) + "/healthz";
  auto run = [](const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[256];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    if (p) pclose(p);
    return out;
  };
  EXPECT_EQ(run(base), "200");
  // The two options set the lowest and the highest version, so together they pin the connection to
  // exactly one.
  EXPECT_EQ(run(base + " --tlsv1.2 --tls-max 1.2"), "200");
  EXPECT_EQ(run(base + " --tlsv1.1 --tls-max 1.1"), "000");  // older than 1.2 is refused
  Client plain(server.port());
  EXPECT_EQ(plain.request("GET", "/healthz").status, 0);       // no plain HTTP beside TLS
}

TEST(Robust, RateAndConnectionLimits) {
  ServerProcess server(json{{"maxConnections", 8}, {"limits", {{"addressRate", 5}, {"addressBurst", 5}}}});
  ASSERT_TRUE(server.start()) << server.log();
  Client c(server.port());
  int limited = 0;
  Reply last;
  for (int i = 0; i < 12; ++i) {
    auto r = c.request("GET", "/healthz");
    if (r.status == 429) {
      limited++;
      last = r;
    }
  }
  // Twelve quick requests against a burst of five leave about seven to refuse; asking for five
  // allows for what the address regains while the loop runs.
  EXPECT_GE(limited, 5);
  EXPECT_EQ(last.code(), "rate_limited");
  EXPECT_GE(std::atoi(last.headers["retry-after"].c_str()), 1);
  std::vector<std::unique_ptr<Client>> open;
  for (int i = 0; i < 8; ++i) {
    open.push_back(std::make_unique<Client>(server.port()));
    // The blank line that ends the headers is left out, so the server keeps waiting, and the
    // vector keeps the clients alive. Eight such connections use up maxConnections before the
    // extra one arrives.
    ASSERT_TRUE(open.back()->sendOnly("GET /healthz HTTP/1.1\r\nHost: x\r\n"));  // held open, unfinished
  }
  Client extra(server.port());
  auto refused = extra.raw("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(refused.status, 503);
  EXPECT_EQ(refused.code(), "too_many_connections");
}

TEST(Robust, PlaysBeyondTheHourlyCeilingAreRefusedButRetriesStillAnswer) {
  ServerProcess server(json{{"limits", {{"playsPerHour", 3}}}});
  ASSERT_TRUE(server.start()) << server.log();
  Client c(server.port());
  Account a = newAccount(c);
  // The playId depends only on n, so calling play again with the same number is a retry of the
  // same play.
  auto play = [&](int n) {
    return c.request("POST", "/v1/plays", json{{"playId", "p" + std::to_string(n)}, {"answers", json::array()}}.dump(), a.auth());
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(play(i).status, 201);
  auto fourth = play(3);
  EXPECT_EQ(fourth.status, 429);
  EXPECT_EQ(fourth.code(), "too_many_plays");
  EXPECT_EQ(play(1).status, 200);  // a retry of a recorded play is still a duplicate, not a refusal
  zs::Pg db(server.database);
  // Neither the refused fourth play nor the retry may add a row.
  EXPECT_EQ(db.exec("SELECT count(*) FROM plays WHERE account_id = $1", {a.id}).integer(0, 0), 3);
}

}  // namespace
