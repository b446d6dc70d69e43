// Every route against the real server on a real PostgreSQL and Redis.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <set>
#include <thread>

#include "Harness.h"
#include "util.h"

using namespace zt;
using nlohmann::json;

namespace {

// The tests share one server and its stores, so rows and board entries left by one are there for
// the next. Tests therefore make their own accounts and compare only what belongs to those.
class Contract : public SharedServerTest<Contract> {
 protected:
  // Static because SetUpTestSuite is, and kept because the remote settings test rewrites the file
  // while the server runs.
  static inline std::string settingsFile;

  // Several tests depend on these numbers: the slow client test on the 1500 ms read limit, the
  // score test on the rise of 500 per post and the first post's ceiling of 100000. Change them
  // together.
  static void SetUpTestSuite() {
    settingsFile = Stores::get().dir() + "/remote-settings.json";
    writeFile(settingsFile, R"({"latestVersion": "1.0.0", "storeUrl": "https://example.invalid/app"})");
    StartServer(json{{"remoteSettingsFile", settingsFile},
                     {"readTimeoutMs", 1500},
                     {"boards", {{"total", {{"maxRisePerPost", 500}, {"maxRisePerMinute", 300},
                                            {"firstPostCeiling", 100000}}}}}});
  }
};

std::string saveBody(const std::string& description, long long playTime, const std::string& data) {
  return json{{"description", description}, {"playTime", playTime}, {"data", zs::base64Encode(data)}}.dump();
}

TEST_F(Contract, AccountTokenIsRandomAndStoredOnlyAsItsHash) {
  Account a = newAccount(client), b = newAccount(client);
  EXPECT_GE(a.token.size(), 43u);  // 256 bits in URL-safe base64
  EXPECT_NE(a.token, b.token);
  // The column holds the raw 32 bytes of the hash, so it is read with bytes() and compared with
  // sha256 directly, without hex in between.
  auto rows = db.exec("SELECT token_hash FROM devices WHERE account_id = $1", {a.id});
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.bytes(0, 0), zs::sha256(a.token));
  auto me = client.request("GET", "/v1/me", "", a.auth());
  EXPECT_EQ(me.status, 200);
  EXPECT_EQ(me.json()["accountId"], a.id);
  // Nothing the server wrote to its log holds a token.
  EXPECT_EQ(server->log().find(a.token), std::string::npos);
}

TEST_F(Contract, AuthorisationTable) {
  Account a = newAccount(client), b = newAccount(client), gone = newAccount(client);
  // The slot must exist before the table runs: otherwise b's 404 would only show that nobody has
  // such a save.
  ASSERT_EQ(client.request("PUT", "/v1/saves/slot1", saveBody("a's", 1, "secret of a"),
                           {{"Authorization", "Bearer " + a.token}, {"If-None-Match", "*"}}).status, 201);
  ASSERT_EQ(client.request("DELETE", "/v1/me", "", gone.auth()).status, 204);
  // An empty token sends no Authorization header at all, and an empty code means that the body's
  // code is not compared.
  struct Case {
    const char* method;
    const char* path;
    std::string token;
    int status;
    const char* code;
  } cases[] = {
      {"GET", "/v1/me", "", 401, "missing_token"},
      {"GET", "/v1/saves/slot1", "", 401, "missing_token"},
      {"PUT", "/v1/me/name", "", 401, "missing_token"},
      {"GET", "/v1/boards/total/me", "", 401, "missing_token"},
      {"GET", "/v1/me", "not-a-token", 401, "invalid_token"},
      {"GET", "/v1/saves/slot1", a.token + "x", 401, "invalid_token"},
      {"GET", "/v1/saves/slot1", gone.token, 401, "invalid_token"},   // deleted account: token revoked
      {"DELETE", "/v1/saves/slot1", gone.token, 401, "invalid_token"},
      {"GET", "/v1/saves/slot1", b.token, 404, "no_save"},           // another player's slot
      {"DELETE", "/v1/saves/slot1", b.token, 404, "no_save"},
      {"GET", "/v1/saves/slot1", a.token, 200, ""},
  };
  for (auto& c : cases) {
    std::map<std::string, std::string> h;
    if (!c.token.empty()) h["Authorization"] = "Bearer " + c.token;
    // The body of a call is checked before its token, so the PUT case needs a valid JSON object to
    // get as far as the 401.
    auto r = client.request(c.method, c.path, std::string(c.method) == "PUT" ? R"({"name":"x"})" : "", h);
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path << " " << r.body;
    if (*c.code) {
      EXPECT_EQ(r.code(), c.code) << c.method << " " << c.path;
    }
  }
  // b writing a slot of the same name makes b's own save; a's is untouched.
  EXPECT_EQ(client.request("PUT", "/v1/saves/slot1", saveBody("b's", 2, "b"),
                           {{"Authorization", "Bearer " + b.token}, {"If-None-Match", "*"}}).status, 201);
  // Read after b's write to the same slot name, to show that slots are kept per account.
  auto mine = client.request("GET", "/v1/saves/slot1", "", a.auth()).json();
  EXPECT_EQ(mine["description"], "a's");
  EXPECT_EQ(*zs::base64Decode(mine["data"].get<std::string>()), "secret of a");
  // b cannot rename a: a name change applies to the caller only.
  ASSERT_EQ(client.request("PUT", "/v1/me/name", R"({"name":"b"})", b.auth()).status, 200);
  EXPECT_TRUE(client.request("GET", "/v1/me", "", a.auth()).json()["name"].is_null());
}

TEST_F(Contract, NamesAreNormalisedAndRejectedWithCodes) {
  Account a = newAccount(client);
  // The cases go to one account in order, and each accepted name replaces the one before.
  // `Robert');--` is 11 characters and fits the limit of 12; `x' OR '1'='1'--` is 15 and is
  // refused for its length alone, as quotes are ordinary characters in a name.
  struct Case {
    std::string body;
    int status;
    std::string expect;  // the stored name, or the error code
  } cases[] = {
      {R"({"name":"ｻﾞﾝﾍﾞﾙ"})", 200, "ザンベル"},
      {R"({"name":"Robert');--"})", 200, "Robert');--"},
      {R"({"name":"x' OR '1'='1'--"})", 400, "name_too_long"},
      {R"({"name":""})", 400, "name_empty"},
      {R"({"name":" abc"})", 400, "name_surrounding_space"},
      {R"({"name":"a\u200db"})", 400, "name_invalid_character"},
      {R"({"name":"a\u0000b"})", 400, "name_invalid_character"},
      {"{\"name\":\"\xff\xfe\"}", 400, "invalid_utf8"},
      {R"({"name":12})", 400, "name_missing"},
      {R"(["name"])", 400, "invalid_json"},
  };
  for (auto& c : cases) {
    auto r = client.request("PUT", "/v1/me/name", c.body, a.auth());
    EXPECT_EQ(r.status, c.status) << c.body << " " << r.body;
    if (c.status == 200) {
      EXPECT_EQ(r.json()["name"], c.expect);
      // Reads the row as well as the answer, so that a name normalised only in the reply would be
      // noticed.
      EXPECT_EQ(db.exec("SELECT name FROM accounts WHERE id = $1", {a.id}).text(0, 0), c.expect);
    } else {
      EXPECT_EQ(r.code(), c.expect) << c.body;
    }
  }
}

TEST_F(Contract, DeleteMeRemovesEverythingTheAccountOwns) {
  // The second account keeps a score of its own, so the board still has an entry when it is read
  // after the deletion.
  Account a = newAccount(client), keep = newAccount(client);
  ASSERT_EQ(client.request("PUT", "/v1/saves/s", saveBody("d", 1, "x"), {{"Authorization", "Bearer " + a.token}, {"If-None-Match", "*"}}).status, 201);
  ASSERT_EQ(client.request("POST", "/v1/boards/total/scores", R"({"score": 40})", a.auth()).status, 200);
  ASSERT_EQ(client.request("POST", "/v1/boards/total/scores", R"({"score": 30})", keep.auth()).status, 200);
  ASSERT_EQ(client.request("POST", "/v1/plays", R"({"playId":"p1","answers":[{"question":1,"correct":true,"time":2.5}]})", a.auth()).status, 201);
  // The key matters for the retry further down: by then the token no longer exists, so only the
  // stored answer can give the 204.
  ASSERT_EQ(client.request("DELETE", "/v1/me", "", {{"Authorization", "Bearer " + a.token}, {"Idempotency-Key", "delete-me-0001"}}).status, 204);
  // A table name cannot be a bound parameter, so it is joined into the SQL; the names are literals
  // from this list.
  for (const char* table : {"devices", "saves", "scores", "plays", "transfer_codes"})
    EXPECT_EQ(db.exec(std::string("SELECT count(*) FROM ") + table + " WHERE account_id = $1", {a.id}).integer(0, 0), 0) << table;
  EXPECT_EQ(db.exec("SELECT count(*) FROM accounts WHERE id = $1", {a.id}).integer(0, 0), 0);
  auto top = client.request("GET", "/v1/boards/total/top?limit=100", "", keep.auth()).json();
  for (auto& e : top["entries"]) EXPECT_NE(e["accountId"], a.id);
  // The retry of the lost answer gets the same answer, not a 401.
  EXPECT_EQ(client.request("DELETE", "/v1/me", "", {{"Authorization", "Bearer " + a.token}, {"Idempotency-Key", "delete-me-0001"}}).status, 204);
  // The same token without the key has no stored answer to fall back on, and is refused.
  EXPECT_EQ(client.request("GET", "/v1/me", "", a.auth()).status, 401);
}

TEST_F(Contract, SavesKeepVersionsAndAnswerConflicts) {
  Account a = newAccount(client);
  // Takes the map by value, so each call adds the token to its own copy of the extra headers.
  auto h = [&](std::map<std::string, std::string> extra) {
    extra["Authorization"] = "Bearer " + a.token;
    return extra;
  };
  std::string data(10000, '\0');
  // 7 and 256 share no factor, so the bytes run through all 256 values, zero included, and repeat.
  // A step that lost or changed one of them would show in the comparison below.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = char(i * 7);
  auto created = client.request("PUT", "/v1/saves/main", saveBody("第1章", 61, data), h({{"If-None-Match", "*"}}));
  ASSERT_EQ(created.status, 201) << created.body;
  EXPECT_EQ(created.json()["version"], 1);
  EXPECT_EQ(created.json()["length"], 10000);
  // If-None-Match: * means "create only", so a second create is refused and the answer describes
  // the save that is in the way.
  auto again = client.request("PUT", "/v1/saves/main", saveBody("x", 1, "x"), h({{"If-None-Match", "*"}}));
  EXPECT_EQ(again.status, 412);
  EXPECT_EQ(again.json()["current"]["version"], 1);
  auto got = client.request("GET", "/v1/saves/main", "", h({}));
  ASSERT_EQ(got.status, 200);
  auto g = got.json();
  EXPECT_EQ(*zs::base64Decode(g["data"].get<std::string>()), data);
  EXPECT_EQ(g["description"], "第1章");
  EXPECT_EQ(g["playTime"], 61);
  EXPECT_EQ(got.headers["etag"], "\"1\"");
  EXPECT_FALSE(g["modified"].get<std::string>().empty());
  // The version is sent quoted here and bare in the stale write below; both forms have to be read.
  auto v2 = client.request("PUT", "/v1/saves/main", saveBody("第2章", 120, "two"), h({{"If-Match", "\"1\""}}));
  ASSERT_EQ(v2.status, 200);
  EXPECT_EQ(v2.json()["version"], 2);
  // The save is at version 2 by now, so a write based on 1 loses. The answer carries the current
  // description, which lets a device show what it would overwrite.
  auto stale = client.request("PUT", "/v1/saves/main", saveBody("old device", 100, "old"), h({{"If-Match", "1"}}));
  EXPECT_EQ(stale.status, 412);
  EXPECT_EQ(stale.code(), "version_conflict");
  EXPECT_EQ(stale.json()["current"]["version"], 2);
  EXPECT_EQ(stale.json()["current"]["description"], "第2章");
  // With neither condition header the server cannot tell a create from an overwrite, and asks for
  // one with 428.
  EXPECT_EQ(client.request("PUT", "/v1/saves/main", saveBody("x", 1, "x"), h({})).status, 428);
  // Text reaches the database as a C string: a description with a NUL would be kept cut short. Refused,
  // and the save stays as it was.
  auto nul = client.request("PUT", "/v1/saves/main", saveBody(std::string("第3章") + '\0' + "後", 140, "nul"),
                            h({{"If-Match", "*"}}));
  EXPECT_EQ(nul.status, 400) << nul.body;
  EXPECT_EQ(nul.code(), "invalid_save");
  // If-Match: * overwrites any existing version. Version 3 also shows that the refused writes
  // before it did not raise the number.
  auto any = client.request("PUT", "/v1/saves/main", saveBody("last write", 130, "three"), h({{"If-Match", "*"}}));
  EXPECT_EQ(any.status, 200);
  EXPECT_EQ(any.json()["version"], 3);
  // The star still needs a save to match, so it cannot create a slot. This slot therefore does not
  // count towards the four below.
  EXPECT_EQ(client.request("PUT", "/v1/saves/none", saveBody("x", 1, "x"), h({{"If-Match", "*"}})).status, 412);
  // Four slots at most; the fifth is refused and nothing is stored.
  for (const char* s : {"b", "c", "d"})
    ASSERT_EQ(client.request("PUT", std::string("/v1/saves/") + s, saveBody(s, 1, s), h({{"If-None-Match", "*"}})).status, 201);
  // main, b, c and d fill the four slots.
  auto fifth = client.request("PUT", "/v1/saves/e", saveBody("e", 1, "e"), h({{"If-None-Match", "*"}}));
  EXPECT_EQ(fifth.status, 409);
  EXPECT_EQ(fifth.code(), "too_many_slots");
  EXPECT_EQ(client.request("GET", "/v1/saves", "", h({})).json()["saves"].size(), 4u);
  // 256 KiB is the most a save holds.
  EXPECT_EQ(client.request("PUT", "/v1/saves/b", saveBody("big", 1, std::string(256 * 1024, 'x')), h({{"If-Match", "1"}})).status, 200);
  // The write before raised b to version 2, so a matching If-Match is sent here and the one byte
  // too many is the only reason left to refuse.
  auto big = client.request("PUT", "/v1/saves/b", saveBody("big", 1, std::string(256 * 1024 + 1, 'x')), h({{"If-Match", "2"}}));
  EXPECT_EQ(big.status, 413);
  EXPECT_EQ(big.code(), "save_too_large");
  // The wrong version must leave the slot in place, or the delete with version 1 after it would
  // not answer 204.
  EXPECT_EQ(client.request("DELETE", "/v1/saves/c", "", h({{"If-Match", "7"}})).status, 412);
  EXPECT_EQ(client.request("DELETE", "/v1/saves/c", "", h({{"If-Match", "1"}})).status, 204);
  EXPECT_EQ(client.request("GET", "/v1/saves/c", "", h({})).status, 404);
}

// Two threads write to one slot, each with the version it has just read. In each round one write
// must win and the other must be told of the conflict; a second 200 would mean that a save was
// silently lost.
TEST_F(Contract, TwoDevicesOnOneVersionGetOne200AndOne412) {
  Account a = newAccount(client);
  auto auth = a.auth();
  auth["If-None-Match"] = "*";
  ASSERT_EQ(client.request("PUT", "/v1/saves/race", saveBody("v1", 1, "v1"), auth).status, 201);
  constexpr int kRounds = 30;
  // Each round has two meeting points. The first holds both writes back until both threads have
  // read the version; the second holds the next read back until both writes are answered. Without
  // the first, one thread could read the other's new version, and both would get 200.
  std::barrier sync(2);
  std::atomic<int> wins{0}, conflicts{0}, other{0};
  auto device = [&](int who) {
    // Each thread has its own connection, so the two requests can really overlap.
    Client c(server->port());
    // Both threads must reach both waits in every round. Leaving the loop early would keep the
    // other thread waiting for ever, so results are counted here and checked after the joins.
    for (int round = 0; round < kRounds; ++round) {
      auto cur = c.request("GET", "/v1/saves/race", "", a.auth()).json()["version"].get<long long>();
      sync.arrive_and_wait();
      auto h = a.auth();
      h["If-Match"] = std::to_string(cur);
      auto r = c.request("PUT", "/v1/saves/race", saveBody("device " + std::to_string(who) + " round " + std::to_string(round), round, "d"), h);
      if (r.status == 200) wins++;
      else if (r.status == 412) conflicts++;
      else other++;
      sync.arrive_and_wait();
    }
  };
  std::thread t1(device, 1), t2(device, 2);
  t1.join();
  t2.join();
  EXPECT_EQ(other.load(), 0);
  EXPECT_EQ(wins.load(), kRounds);  // both read the same version each round: exactly one commits
  EXPECT_EQ(conflicts.load(), kRounds);
  // One create and 30 winning writes: 1 + 30 = 31.
  EXPECT_EQ(client.request("GET", "/v1/saves/race", "", a.auth()).json()["version"], 1 + kRounds);
}

TEST_F(Contract, IdempotencyKeyReplaysTheFirstAnswer) {
  Account a = newAccount(client);
  // Gives the account's headers with a key added; the account creation further down sends its key
  // without a token.
  auto with = [&](const std::string& key) {
    auto h = a.auth();
    h["Idempotency-Key"] = key;
    return h;
  };
  // A score post retried is counted once; a save whose 200 was lost does not meet 412 on its retry.
  auto first = client.request("POST", "/v1/boards/total/scores", R"({"score": 100})", with("score-key-0001"));
  auto retry = client.request("POST", "/v1/boards/total/scores", R"({"score": 100})", with("score-key-0001"));
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(retry.status, 200);
  // The bodies are compared whole, and the header tells a replay from a second run that happened
  // to give the same answer.
  EXPECT_EQ(retry.body, first.body);
  EXPECT_EQ(retry.headers["idempotent-replayed"], "true");
  auto h = with("save-key-0001");
  // Run a second time, this create would meet its own save and answer 412. The second 201 can only
  // come from the stored answer.
  h["If-None-Match"] = "*";
  auto s1 = client.request("PUT", "/v1/saves/k", saveBody("k", 1, "k"), h);
  auto s2 = client.request("PUT", "/v1/saves/k", saveBody("k", 1, "k"), h);
  EXPECT_EQ(s1.status, 201);
  EXPECT_EQ(s2.status, 201);
  EXPECT_EQ(s2.body, s1.body);
  EXPECT_EQ(s2.headers["etag"], "\"1\"");
  // The same key with another description is a different request. It must get neither the old
  // answer nor a write, which is why the version is still 1 afterwards.
  auto reused = client.request("PUT", "/v1/saves/k", saveBody("other", 1, "k"), h);
  EXPECT_EQ(reused.status, 422);
  EXPECT_EQ(reused.code(), "idempotency_key_reused");
  EXPECT_EQ(client.request("GET", "/v1/saves/k", "", a.auth()).json()["version"], 1);
  // A retried account creation hands back the same account; the stored answer is sealed.
  auto c1 = client.request("POST", "/v1/accounts", "", {{"Idempotency-Key", "account-key-0001"}});
  auto c2 = client.request("POST", "/v1/accounts", "", {{"Idempotency-Key", "account-key-0001"}});
  EXPECT_EQ(c1.status, 201);
  EXPECT_EQ(c2.body, c1.body);
  std::string token = c1.json()["token"];
  // Looks for the token's bytes anywhere in the sealed answers. The parameter is sent as binary so
  // that it is compared as bytea, with no escape rules applied to it.
  EXPECT_EQ(db.exec("SELECT count(*) FROM idempotency WHERE position($1::bytea IN sealed) > 0", {zs::Param::bytes(token)}).integer(0, 0), 0);
  // Five characters, below the minimum of 8 for a key.
  EXPECT_EQ(client.request("POST", "/v1/accounts", "", {{"Idempotency-Key", "short"}}).status, 400);
}

TEST_F(Contract, BoardsRankBestScoresWithEarlierTiesFirst) {
  // p[4] never posts a score: it reads the board and later serves as the account without a rank.
  Account p[5];
  for (auto& x : p) x = newAccount(client);
  auto post = [&](Account& who, long long score) {
    return client.request("POST", "/v1/boards/total/scores", json{{"score", score}}.dump(), who.auth());
  };
  ASSERT_EQ(post(p[0], 300).status, 200);
  ASSERT_EQ(post(p[1], 500).status, 200);
  // A wait longer than one second puts the two posts of 300 in different seconds whenever the
  // first was made. A shorter one could leave the order of the tie open.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the tie-break counts seconds
  ASSERT_EQ(post(p[2], 300).status, 200);                        // ties p[0], later
  ASSERT_EQ(post(p[3], 100).status, 200);
  auto lower = post(p[1], 400);                                   // not a best: kept 500
  EXPECT_EQ(lower.json()["best"], 500);
  EXPECT_EQ(lower.json()["improved"], false);
  auto top = client.request("GET", "/v1/boards/total/top?limit=100", "", p[4].auth());
  ASSERT_EQ(top.status, 200) << top.body;
  // Other tests post to the same board, so only this test's four accounts are picked out; their
  // relative order is what counts.
  std::vector<long long> order;
  // The loop holds references into the entries, so the parsed answer is kept in a variable that
  // outlives it.
  json topJson = top.json();
  for (auto& e : topJson["entries"])
    if (e["accountId"] == p[0].id || e["accountId"] == p[1].id || e["accountId"] == p[2].id || e["accountId"] == p[3].id)
      order.push_back(e["accountId"]);
  // 500 comes first, then the earlier 300, the later 300 and 100.
  EXPECT_EQ(order, (std::vector<long long>{p[1].id, p[0].id, p[2].id, p[3].id})) << top.body;
  auto me = client.request("GET", "/v1/boards/total/me", "", p[2].auth()).json();
  auto mine0 = client.request("GET", "/v1/boards/total/me", "", p[0].auth()).json();
  EXPECT_EQ(me["score"], 300);
  // Ranks are compared with each other, not with fixed numbers, because scores left by other tests
  // may stand above these.
  EXPECT_EQ(me["rank"].get<int>(), mine0["rank"].get<int>() + 1);
  EXPECT_EQ(client.request("GET", "/v1/boards/total/me", "", p[4].auth()).code(), "no_score");
  // A radius of 1 gives the neighbour on each side and the player: three entries. This relies on
  // no other test leaving a score from 300 to 500 on this board; one that did could take p[1]'s or
  // p[2]'s place here.
  auto around = client.request("GET", "/v1/boards/total/around-me?radius=1", "", p[0].auth()).json();
  ASSERT_EQ(around["entries"].size(), 3u);
  EXPECT_EQ(around["entries"][0]["accountId"], p[1].id);
  EXPECT_EQ(around["entries"][1]["accountId"], p[0].id);
  EXPECT_EQ(around["entries"][2]["accountId"], p[2].id);
  EXPECT_EQ(around["entries"][1]["rank"], mine0["rank"]);
  // An unknown board is 404 and creates nothing.
  EXPECT_EQ(client.request("POST", "/v1/boards/nope/scores", R"({"score":1})", p[0].auth()).status, 404);
  EXPECT_EQ(client.request("GET", "/v1/boards/nope/top", "", p[0].auth()).status, 404);
  // Asked of the database directly, since the 404 alone would not show whether the post had left a
  // row.
  EXPECT_EQ(db.exec("SELECT count(*) FROM scores WHERE board = 'nope'").integer(0, 0), 0);
  // 101 is one above the limit of 100 that was accepted earlier in this test. Out of range is
  // refused, not cut down to the nearest allowed value.
  EXPECT_EQ(client.request("GET", "/v1/boards/total/top?limit=101", "", p[0].auth()).status, 400);
  EXPECT_EQ(client.request("GET", "/v1/boards/total/around-me?radius=-1", "", p[0].auth()).status, 400);
}

TEST_F(Contract, ScoresOutsideTheRangeOrImplausibleAreRefused) {
  Account a = newAccount(client);
  // The order of the cases matters, as they all belong to one account. The refused ones must leave
  // no score, so that 1000 is still its first post. Then 1501 would be a rise of 501, over the 500
  // allowed per post, and 1500 is a rise of exactly 500.
  struct Case {
    std::string body;
    int status;
    const char* code;
  } cases[] = {
      {R"({"score": -1})", 400, "invalid_score"},
      {R"({"score": 2147483648})", 400, "invalid_score"},
      {R"({"score": 9223372036854775808})", 400, "invalid_score"},
      {R"({"score": 9223372036854775807})", 400, "invalid_score"},
      {R"({"score": 1.5})", 400, "invalid_score"},
      {R"({"score": "7"})", 400, "invalid_score"},
      {R"({})", 400, "invalid_score"},
      {R"({"score": 100001})", 422, "implausible_score"},  // above the first post's ceiling
      {R"({"score": 1000})", 200, ""},
      {R"({"score": 1501})", 422, "implausible_score"},    // more than one play earns at once
      {R"({"score": 1500})", 200, ""},
  };
  for (auto& c : cases) {
    // 2147483648 is one above the highest score. 9223372036854775808 is 2^63, which does not fit a
    // signed 64-bit number at all; it must be refused too, not wrapped to a negative or cut down
    // to fit.
    auto r = client.request("POST", "/v1/boards/total/scores", c.body, a.auth());
    EXPECT_EQ(r.status, c.status) << c.body << " " << r.body;
    if (*c.code) {
      EXPECT_EQ(r.code(), c.code);
    }
  }
  // The stored best is the last accepted score, so none of the refused posts reached the table.
  EXPECT_EQ(db.exec("SELECT best FROM scores WHERE account_id = $1", {a.id}).integer(0, 0), 1500);
}

TEST_F(Contract, HostileInputIsRefusedWithClearCodes) {
  Account a = newAccount(client);
  // 5000 arrays inside one object, far over the limit of 16. The brackets balance, so the text is
  // valid JSON and its depth is the only reason to refuse it.
  std::string deep = "{\"name\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
  // The paths differ in how they split. An encoded slash (%2f) stays inside the slot's segment,
  // which then fails the slot check with 400; real slashes make more segments, and no route fits,
  // hence 404. The name of 65 letters is one over the limit of 64.
  struct Case {
    const char* method;
    std::string path;
    std::string body;
    int status;
    const char* code;
  } cases[] = {
      {"PUT", "/v1/me/name", deep, 400, "json_too_deep"},
      {"PUT", "/v1/me/name", "{\"name\": \"\xc3\x28\"}", 400, "invalid_utf8"},
      {"PUT", "/v1/me/name", "{\"name\": ", 400, "invalid_json"},
      {"PUT", "/v1/me/name", std::string(600 * 1024, ' '), 413, "body_too_large"},
      {"GET", "/v1/saves/..%2f..%2fetc", "", 400, "invalid_slot"},
      {"GET", "/v1/saves/a'%3B--", "", 400, "invalid_slot"},
      {"GET", "/v1/saves/" + std::string(65, 'a'), "", 400, "invalid_slot"},
      {"GET", "/v1/saves/../../etc/passwd", "", 404, "not_found"},
      {"GET", "/v1/saves/a%00b", "", 400, "invalid_slot"},
      {"PUT", "/v1/saves/x'%3BDROP%20TABLE%20saves%3B--", "{}", 400, "invalid_slot"},
      {"PUT", "/v1/saves/x';DROP TABLE saves;--", "{}", 400, "bad_request"},  // not even HTTP
      {"PATCH", "/v1/me", "", 405, "method_not_allowed"},
      {"GET", "/v2/anything", "", 404, "not_found"},
  };
  for (auto& c : cases) {
    auto r = client.request(c.method, c.path, c.body, a.auth());
    // Paths and bodies are cut in the messages, because some cases are very long.
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path.substr(0, 60) << " " << r.body.substr(0, 200);
    EXPECT_EQ(r.code(), c.code) << c.path.substr(0, 60);
  }
  // The query itself is the check: exec throws if the table no longer exists.
  EXPECT_EQ(db.exec("SELECT count(*) FROM saves").integer(0, 0) >= 0, true);  // the table is still there
  // Header block beyond the limit, and a request that is not HTTP.
  Client raw(server->port());
  // Sent on a connection of its own, so that whatever the server does with it after the refusal
  // does not touch the shared client.
  auto big = raw.raw("GET /v1/me HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(20000, 'a') + "\r\n\r\n");
  EXPECT_EQ(big.status, 431);
  Client junk(server->port());
  EXPECT_EQ(junk.raw("\x16\x03\x01 hello\r\n\r\n").status, 400);
  // The server still answers.
  EXPECT_EQ(client.request("GET", "/v1/me", "", a.auth()).status, 200);
}

TEST_F(Contract, SlowClientIsCutAndHoldsNoWorker) {
  // A connection that sends half a request and stops: the others are served meanwhile and it is closed.
  Client slow(server->port());
  // Taken before the request is sent, so the measured time includes the whole wait for the server
  // to give up.
  auto t0 = std::chrono::steady_clock::now();
  // Announces 100 bytes of body and sends one. The server has to end the wait itself, and no
  // answer is expected, hence status 0.
  Reply none = slow.raw("POST /v1/accounts HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{", 8000);
  EXPECT_EQ(none.status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));  // cut at the 1.5 s read limit
  EXPECT_EQ(client.request("GET", "/healthz").status, 200);
  // The vector keeps all 20 connections open while /healthz is asked. If an unfinished request
  // held a worker, these would use up the workers and the health check would not be answered.
  std::vector<std::unique_ptr<Client>> many;
  for (int i = 0; i < 20; ++i) many.push_back(std::make_unique<Client>(server->port()));
  for (auto& c : many) ASSERT_TRUE(c->sendOnly("GET /v1/me HTTP/1.1\r\nHost: x\r\n"));  // unfinished headers
  EXPECT_EQ(client.request("GET", "/healthz").status, 200);
}

TEST_F(Contract, RemoteSettingsHaveAnETagAndFollowTheFile) {
  auto first = client.request("GET", "/v1/config");
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(first.json()["latestVersion"], "1.0.0");
  std::string etag = first.headers["etag"];
  ASSERT_FALSE(etag.empty());
  // With the ETag of the current settings the server answers 304, which the loop below uses to see
  // when the content has changed.
  EXPECT_EQ(client.request("GET", "/v1/config", "", {{"If-None-Match", etag}}).status, 304);
  writeFile(settingsFile, R"({"latestVersion": "1.1.0", "storeUrl": "https://example.invalid/app", "flags": {"x": true}})");
  Reply next;
  // The server notices the new file in its own time, so the test asks again every 50 ms, up to 100
  // times, about 5 s in all. A 304 means that the old settings are still served.
  for (int i = 0; i < 100; ++i) {
    next = client.request("GET", "/v1/config", "", {{"If-None-Match", etag}});
    if (next.status == 200) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(next.status, 200);
  EXPECT_EQ(next.json()["latestVersion"], "1.1.0");
  EXPECT_NE(next.headers["etag"], etag);
  // A broken file keeps the last good settings.
  writeFile(settingsFile, "{ not json");
  // Nothing visible happens when a broken file is ignored, so there is no change to poll for. The
  // wait gives the server time to have read it before the old values are checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_EQ(client.request("GET", "/v1/config").json()["latestVersion"], "1.1.0");
}

TEST_F(Contract, PlaysAreCountedOnceAndGiveCorrectRates) {
  Account players[4];
  for (auto& p : players) p = newAccount(client);
  // Question 9001: 40 answers, 30 correct. Question 9002: 20 answers, below the threshold.
  int n = 0;
  // Ten plays with 4 answers to 9001 make 40, and the fourth of each is wrong, so 30 are correct:
  // 30 / 40 = 0.75. Two answers per play make 20 for 9002.
  for (int play = 0; play < 10; ++play) {
    json answers = json::array();
    for (int i = 0; i < 4; ++i) answers.push_back({{"question", 9001}, {"correct", i != 3}, {"time", 1.5}});
    for (int i = 0; i < 2; ++i) answers.push_back({{"question", 9002}, {"correct", true}, {"time", 2}});
    // The plays are spread over four accounts, so the rates have to be summed across players.
    auto& p = players[play % 4];
    std::string body = json{{"playId", "play-" + std::to_string(play)}, {"answers", answers}}.dump();
    ASSERT_EQ(client.request("POST", "/v1/plays", body, p.auth()).status, 201);
    // Sends the identical body, so the play id is what marks it as a repeat. If repeats were
    // counted, 9001 would show 80 answers with the rate still 0.75, so the number of answers is
    // the check that would catch it.
    auto dup = client.request("POST", "/v1/plays", body, p.auth());  // the same play again: not counted
    EXPECT_EQ(dup.status, 200);
    EXPECT_EQ(dup.json()["duplicate"], true);
    n++;
  }
  auto stats = client.request("GET", "/v1/questions/stats", "", players[0].auth());
  ASSERT_EQ(stats.status, 200);
  bool found = false;
  json statsJson = stats.json();
  for (auto& q : statsJson["questions"]) {
    // A question with too few answers is left out of the list altogether, not listed without a
    // rate.
    EXPECT_NE(q["question"], 9002);
    if (q["question"] == 9001) {
      found = true;
      EXPECT_EQ(q["answers"], 40);
      EXPECT_DOUBLE_EQ(q["correctRate"].get<double>(), 0.75);
    }
  }
  // Without this the test would pass on an empty list, as the loop would check nothing.
  EXPECT_TRUE(found) << stats.body;
  // A play id follows the slot's rules, so the space and the '!' make it invalid.
  EXPECT_EQ(client.request("POST", "/v1/plays", R"({"playId":"bad id!","answers":[]})", players[0].auth()).status, 400);
  EXPECT_EQ(client.request("POST", "/v1/plays", R"({"playId":"p","answers":[{"question":-1,"correct":true,"time":1}]})", players[0].auth()).status, 400);
}

TEST_F(Contract, HealthAndMetrics) {
  // Has to come before /metrics is read: this request puts the /healthz route with status 200
  // among the counters looked for below.
  auto h = client.request("GET", "/healthz");
  EXPECT_EQ(h.status, 200);
  EXPECT_EQ(h.json()["database"], "ok");
  EXPECT_EQ(h.json()["redis"], "ok");
  auto m = client.request("GET", "/metrics");
  EXPECT_EQ(m.status, 200);
  EXPECT_NE(m.body.find("zanbel_requests_total{route=\"/healthz\",status=\"200\"}"), std::string::npos);
  EXPECT_NE(m.body.find("zanbel_request_seconds_bucket{route=\"/healthz\",le=\"+Inf\"}"), std::string::npos);
  EXPECT_NE(m.body.find("zanbel_pool_busy{pool=\"db\"}"), std::string::npos);
  // Log lines are JSON, one per line, with the route's pattern rather than its values.
  std::istringstream log(server->log());
  std::string line;
  int lines = 0;
  while (std::getline(log, line)) {
    // The false turns off exceptions: a line that is not JSON gives a discarded value, which is
    // not an object, and the check names the line instead of ending the test.
    auto j = json::parse(line, nullptr, false);
    EXPECT_TRUE(j.is_object()) << line;
    lines++;
  }
  // Makes sure that there were lines to check, since an empty log would pass the loop.
  EXPECT_GT(lines, 5);
  EXPECT_EQ(server->log().find("Bearer"), std::string::npos);
}

// Connections persist by default in HTTP/1.1, so the requests need no Connection header. The test
// stops at the first failure and prints which request it was.
TEST_F(Contract, KeepAliveServesManyRequestsOnOneConnection) {
  Client c(server->port());
  for (int i = 0; i < 50; ++i) ASSERT_EQ(c.raw("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n").status, 200) << i;
}

}  // namespace
