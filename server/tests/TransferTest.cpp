// The transfer code (引き継ぎ): a one-time code and a password move an account to a new device.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Harness.h"
#include "util.h"

using namespace zt;
using nlohmann::json;

namespace {

// The tests share one server, client and database, so each makes its own account and looks up rows
// by its id.
class Transfer : public SharedServerTest<Transfer> {
 protected:
  // The tests fail many transfers on purpose from one address. The raised limit keeps those
  // answers at 403 instead of 429; the default limit has its own test at the end.
  static void SetUpTestSuite() { StartServer(json{{"limits", {{"transferFailuresPerMinute", 1000}}}}); }

  // Uses EXPECT because ASSERT cannot return from a function with a result. An answer without a
  // code gives an empty string, which the caller's checks then meet.
  std::string makeCode(const Account& a, const std::string& password) {
    auto r = client.request("POST", "/v1/me/transfer-code", json{{"password", password}}.dump(), a.auth());
    EXPECT_EQ(r.status, 201) << r.body;
    return r.json().value("code", "");
  }
  // Sends no token: a new device has nothing but the code and the password.
  Reply redeem(const std::string& code, const std::string& password) {
    return client.request("POST", "/v1/transfer", json{{"code", code}, {"password", password}}.dump());
  }
};

TEST_F(Transfer, RightCodeMovesTheAccountAndRetiresTheOldDeviceOnFirstUse) {
  Account old = newAccount(client);
  ASSERT_EQ(client.request("PUT", "/v1/me/name", R"({"name":"旧端末"})", old.auth()).status, 200);
  std::string code = makeCode(old, "ｐａｓｓ１２３");  // full-width: compared after NFKC
  ASSERT_EQ(code.size(), 13u);
  EXPECT_EQ(code.find_first_of("01OI"), std::string::npos);
  auto row = db.exec("SELECT code_hash, pw_hash FROM transfer_codes WHERE account_id = $1", {old.id});
  // The database holds only hashes: SHA-256 of the code, which allows a lookup by value, and
  // Argon2id for the password.
  EXPECT_EQ(row.bytes(0, 0), zs::sha256(code));
  EXPECT_EQ(row.text(0, 1).rfind("$argon2id$", 0), 0u);
  // Retypes the code as a player might, in lower-case groups of 4, 4 and 5: ABCDEFGHJKLMN becomes
  // abcd-efgh-jklmn. The password is typed in half width, though it was set in full width.
  std::string typed = code.substr(0, 4) + "-" + code.substr(4, 4) + "-" + code.substr(8);
  for (auto& ch : typed) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  auto moved = redeem(typed, "pass123");
  ASSERT_EQ(moved.status, 200) << moved.body;
  Account fresh{moved.json()["accountId"].get<long long>(), moved.json()["token"].get<std::string>()};
  EXPECT_EQ(fresh.id, old.id);
  // Until the new device is heard from, the old one still works (the answer may have been lost).
  EXPECT_EQ(client.request("GET", "/v1/me", "", old.auth()).status, 200);
  // The order of these requests matters: this first use of the new token is what revokes the old
  // one, so the old device gets 200 before it and 401 after it.
  EXPECT_EQ(client.request("GET", "/v1/me", "", fresh.auth()).json()["name"], "旧端末");
  EXPECT_EQ(client.request("GET", "/v1/me", "", old.auth()).status, 401);  // revoked
  EXPECT_EQ(client.request("PUT", "/v1/me/name", R"({"name":"x"})", old.auth()).status, 401);
  // The code was for one use.
  EXPECT_EQ(redeem(code, "pass123").code(), "transfer_failed");
  std::string log = server->log();
  EXPECT_EQ(log.find(code), std::string::npos);
  EXPECT_EQ(log.find("pass123"), std::string::npos);
  EXPECT_EQ(log.find(fresh.token), std::string::npos);
}

TEST_F(Transfer, FailuresAnswerAlikeInBodyAndTime) {
  Account a = newAccount(client);
  std::string code = makeCode(a, "correct-horse");
  // Measures the whole round trip in seconds and hands the reply back through out.
  auto once = [&](const std::string& c, const std::string& pw, Reply& out) {
    auto t0 = std::chrono::steady_clock::now();
    out = redeem(c, pw);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  // Interleaved, best of five each, so that a busy machine slows both alike.
  Reply wrong, unknown, garbage;
  // Starting from a huge value lets the first measurement win. The check below is one-sided: if a
  // wrong password takes 50 ms, an unknown code must take more than 10 ms.
  double tWrong = 1e9, tUnknown = 1e9;
  for (int i = 0; i < 5; ++i) {
    tWrong = std::min(tWrong, once(code, "wrong-horse", wrong));
    // This code has 13 characters, all from the alphabet, so it passes the format check and fails
    // only because no account has it.
    tUnknown = std::min(tUnknown, once("ABCD-EFGH-JKLMN", "wrong-horse", unknown));
  }
  once("not a code at all", "x", garbage);
  EXPECT_EQ(wrong.status, 403);
  EXPECT_EQ(unknown.status, 403);
  EXPECT_EQ(wrong.body, unknown.body);
  EXPECT_EQ(garbage.body, unknown.body);
  EXPECT_EQ(wrong.body.find("wrong-horse"), std::string::npos);  // nothing typed comes back
  EXPECT_EQ(wrong.body.find(code), std::string::npos);
  // Both verify an Argon2id hash; without the dummy hash an unknown code answers about 100 times faster.
  EXPECT_GT(tUnknown, tWrong * 0.2) << tUnknown << " vs " << tWrong;
  // An expired code answers the same.
  db.exec("UPDATE transfer_codes SET expires_at = now() - interval '1 second' WHERE account_id = $1", {a.id});
  // The password is the right one, so only the expiry can cause the refusal. The five wrong tries
  // above are too few to have killed the code.
  auto expired = redeem(code, "correct-horse");
  EXPECT_EQ(expired.body, unknown.body);
}

TEST_F(Transfer, TenFailuresKillTheCode) {
  Account a = newAccount(client);
  std::string code = makeCode(a, "secret-pw");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(redeem(code, "guess-" + std::to_string(i)).status, 403);
  // Even the right password no longer helps after ten wrong ones, and the row itself is gone.
  EXPECT_EQ(redeem(code, "secret-pw").status, 403);
  EXPECT_EQ(db.exec("SELECT count(*) FROM transfer_codes WHERE account_id = $1", {a.id}).integer(0, 0), 0);
  // A new code works, and replaces any older one.
  std::string first = makeCode(a, "secret-pw");
  std::string second = makeCode(a, "secret-pw");
  // Both codes have the same password, so the first is refused only because the second replaced
  // it. That failed try must not harm the second code.
  EXPECT_EQ(redeem(first, "secret-pw").status, 403);
  EXPECT_EQ(redeem(second, "secret-pw").status, 200);
}

TEST_F(Transfer, PasswordsOutsideTheirLengthAreRefused) {
  Account a = newAccount(client);
  // The lengths are 5, 0 and 33. Below, six full-width digits are accepted, so six characters are
  // enough.
  for (const char* pw : {"12345", "", "123456789012345678901234567890123"}) {
    auto r = client.request("POST", "/v1/me/transfer-code", json{{"password", pw}}.dump(), a.auth());
    EXPECT_EQ(r.status, 400) << pw;
    EXPECT_EQ(r.code(), "invalid_password");
  }
  EXPECT_EQ(client.request("POST", "/v1/me/transfer-code", json{{"password", "１２３４５６"}}.dump(), a.auth()).status, 201);
}

// Twelve clients ask for a hash at once, and each answer adds to exactly one counter. How many
// succeed depends on timing, so only lower bounds are checked, plus the rule that nothing but 201
// or a busy 503 appears.
TEST_F(Transfer, HashingRunsOnTwoWorkersAndAnswers503WhenBusy) {
  Account a = newAccount(client);
  std::atomic<int> created{0}, busy{0}, other{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 12; ++i)
    threads.emplace_back([&] {
      Client c(server->port());
      auto r = c.request("POST", "/v1/me/transfer-code", R"({"password":"parallel-pw"})", a.auth());
      if (r.status == 201) created++;
      else if (r.status == 503 && r.code() == "busy") busy++;
      else other++;
    });
  // The threads write to local counters through references, so all must be joined before the
  // counts are read.
  for (auto& t : threads) t.join();
  EXPECT_EQ(other.load(), 0);
  EXPECT_GE(created.load(), 2);
  EXPECT_GE(busy.load(), 1);
  // Meanwhile the other routes were not held up.
  EXPECT_EQ(client.request("GET", "/v1/me", "", a.auth()).status, 200);
}

// Runs its own server, because the shared one has the limit raised and counts the failures of
// other tests.
TEST(TransferLimit, FiveFailuresPerAddressPerMinute) {
  ServerProcess server;  // the default limits
  ASSERT_TRUE(server.start()) << server.log();
  Client c(server.port());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(c.request("POST", "/v1/transfer", R"({"code":"ABCDEFGHJKLMN","password":"nope-nope"})").status, 403);
  auto limited = c.request("POST", "/v1/transfer", R"({"code":"ABCDEFGHJKLMN","password":"nope-nope"})");
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.code(), "too_many_attempts");
  // atoi gives 0 for a missing header, so this also checks that Retry-After is there.
  EXPECT_GE(std::atoi(limited.headers["retry-after"].c_str()), 1);
}

}  // namespace
