// The game's remote services against the real game server (a private
// PostgreSQL and Redis, started by the server tests' harness), and against a
// loopback socket that answers what each case needs: failures, hostile
// bodies, a dropped connection, no answer at all.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "../../server/tests/Harness.h"
#include "../engine/platform/PlatformWorld.h"
#include "engine/platform/GameService.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LocalPlatform.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayStats.h"
#include "engine/storage/PersistentStore.h"
#include "store.h"
#include "engine/platform/RemoteGameService.h"
#include "engine/platform/ServerAccount.h"
#include <nlohmann/json.hpp>

using namespace engine::platform;

namespace {

// One install of the game: the platform services on the server at `url`.
struct Install : platformtest::World {
    // tokenOf: the install whose device token this one starts with (its next start).
    // prepare: fills the data folder before the platform starts.
    explicit Install(const std::string& url, const Install* tokenOf = nullptr,
                     const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        if (prepare) prepare(dir.path);
        if (tokenOf)
            std::filesystem::copy_file(tokenOf->dir / ServerConnection::kTokenFileName,
                                       dir / ServerConnection::kTokenFileName);
        LocalPlatformOptions o;
        o.dataDir = dir.path;
        o.serverUrl = url;
        o.serverBoards = {{"zanbel.total_score", "total"}};
        InstallLocalPlatform(app, o);
    }
    GameService& Game() { return app.GetService<GameService>(); }

    template <class T, class Call>
    std::optional<T> Ask(Call call, double seconds = 12.0) {
        std::optional<T> answer;
        call([&answer](T v) { answer = std::move(v); });
        host.RunUntil([&] { return answer.has_value(); }, seconds);
        return answer;
    }
    bool SignIn() {
        return Ask<bool>([&](auto done) { Game().SignIn(owner, done); }).value_or(false);
    }
};

// A loopback server that answers every request with the same bytes (or
// closes at once, or never answers).
class CannedServer {
public:
    enum class Mode { Answer, Close, Silent };
    CannedServer(Mode mode, std::string bytes) : mode_(mode), bytes_(std::move(bytes)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~CannedServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
        for (int c : held_) ::close(c);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void Serve() {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buffer[8192];
            std::string request;
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(c, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            if (mode_ == Mode::Silent) {
                held_.push_back(c);
                continue;
            }
            if (mode_ == Mode::Answer) ::send(c, bytes_.data(), bytes_.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    Mode mode_;
    std::string bytes_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<int> held_;
    std::thread thread_;
};

std::string Answer(int status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

}  // namespace

TEST(Online, AddressesAreHttpsOrLoopbackHttpOnly) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://game.example.jp", true},     {"http://127.0.0.1:8787", true},  {"http://localhost:8787", true},
        {"http://[::1]:8787", true},           {"http://127.9.9.9", true},       {"http://game.example.jp", false},
        {"http://127.0.0.1.example.jp", false}, {"http://10.0.0.1:8787", false}, {"ftp://127.0.0.1", false},
        {"file:///etc/passwd", false},         {"not a url", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::RefusalOf(c.url).empty(), c.allowed) << c.url;
}

// A whole round on the real server: the first sign-in makes the device
// account and keeps its token private; a score posted is on the board; a
// slot is created, read back, and a commit on a version another device
// replaced meets 412, keeps the server's copy and ends in failure.
TEST(Online, SignInScoresAndSavedGamesOnTheRealServer) {
    zt::ServerProcess server;
    ASSERT_TRUE(server.start()) << server.log();
    Install a("http://127.0.0.1:" + std::to_string(server.port()));
    ASSERT_TRUE(a.SignIn());
    const auto token = a.dir / ServerConnection::kTokenFileName;
    struct stat st{};
    ASSERT_EQ(::stat(token.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(a.Game().LocalUserId().empty());

    EXPECT_EQ(a.Ask<bool>([&](auto done) { a.Game().PostScore(a.owner, "zanbel.total_score", 120, done); }), true);
    auto scores = a.Ask<ScoresAnswer>([&](auto done) { a.Game().LoadScores(a.owner, "zanbel.total_score", done); });
    ASSERT_TRUE(scores && scores->ok);
    ASSERT_EQ(scores->entries.size(), 1u);
    EXPECT_EQ(scores->entries[0].value, 120);
    EXPECT_EQ(scores->entries[0].userId, a.Game().LocalUserId());

    auto open = a.Ask<OpenAnswer>([&](auto done) { a.Game().OpenSave(a.owner, "main", ConflictPolicy::UseOriginal, done); });
    ASSERT_TRUE(open && open->status == RequestStatus::Success);
    EXPECT_FALSE(open->meta.exists);
    const std::string bytes("\x00\x01 backup テキスト\xff", 20);
    auto commit = a.Ask<RequestStatus>(
        [&](auto done) { a.Game().CommitSave(a.owner, open->meta, "第1章", bytes, done); });
    EXPECT_EQ(commit, RequestStatus::Success);
    open = a.Ask<OpenAnswer>([&](auto done) { a.Game().OpenSave(a.owner, "main", ConflictPolicy::UseOriginal, done); });
    ASSERT_TRUE(open && open->meta.exists);
    EXPECT_EQ(open->meta.description, "第1章");
    auto read = a.Ask<ReadAnswer>([&](auto done) { a.Game().ReadSave(a.owner, open->meta, done); });
    ASSERT_TRUE(read && read->status == RequestStatus::Success);
    EXPECT_EQ(read->bytes, bytes);

    // Another device of the account commits first.
    std::string t;
    std::getline(std::ifstream(token), t);
    zt::Client other(server.port());
    const auto put = other.request("PUT", "/v1/saves/main", R"({"description": "other", "playTime": 1, "data": "b3RoZXI="})",
                                   {{"Authorization", "Bearer " + t}, {"If-Match", "1"}});
    ASSERT_EQ(put.status, 200) << put.body;
    commit = a.Ask<RequestStatus>([&](auto done) { a.Game().CommitSave(a.owner, open->meta, "mine", "mine", done); });
    EXPECT_EQ(commit, RequestStatus::InternalError);
    open = a.Ask<OpenAnswer>([&](auto done) { a.Game().OpenSave(a.owner, "main", ConflictPolicy::UseOriginal, done); });
    read = a.Ask<ReadAnswer>([&](auto done) { a.Game().ReadSave(a.owner, open->meta, done); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bytes, "other") << "the server's version stays";

    // The next start of the same install signs in with the stored token: the same account.
    Install next("http://127.0.0.1:" + std::to_string(server.port()), &a);
    ASSERT_TRUE(next.SignIn());
    EXPECT_EQ(next.Game().LocalUserId(), a.Game().LocalUserId());
}

// Each failure the server or the network can give ends the call in its
// failure value, within its limit, and no frame waits for the network.
TEST(Online, FailuresAndHostileAnswersEndInTheFailureValue) {
    const std::string big(3u << 20, 'x');
    const struct {
        const char* what;
        CannedServer::Mode mode;
        std::string bytes;
    } cases[] = {
        {"401", CannedServer::Mode::Answer, Answer(401, R"({"code":"invalid_token"})")},
        {"429", CannedServer::Mode::Answer, Answer(429, R"({"code":"rate_limited"})", "Retry-After: 1\r\n")},
        {"503", CannedServer::Mode::Answer, Answer(503, R"({"code":"overloaded"})")},
        {"dropped connection", CannedServer::Mode::Close, ""},
        {"bad JSON", CannedServer::Mode::Answer, Answer(201, R"({"token": "abc", )")},
        {"wrong types", CannedServer::Mode::Answer, Answer(201, R"({"token": 12, "accountId": [1]})")},
        {"a body over the cap", CannedServer::Mode::Answer, Answer(201, "{\"token\": \"" + big + "\"}")},
        {"deep nesting", CannedServer::Mode::Answer, Answer(201, std::string(100000, '[') + std::string(100000, ']'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CannedServer canned(c.mode, c.bytes);
        Install a(canned.Url());
        EXPECT_EQ(a.Ask<bool>([&](auto done) { a.Game().SignIn(a.owner, done, 3.0); }), false);
        EXPECT_FALSE(std::filesystem::exists(a.dir / ServerConnection::kTokenFileName));
    }
}

TEST(Online, AServerThatNeverAnswersEndsAtTheLimitWhileFramesGoOn) {
    CannedServer silent(CannedServer::Mode::Silent, "");
    Install a(silent.Url());
    std::optional<bool> answer;
    a.Game().SignIn(a.owner, [&](bool ok) { answer = ok; }, 1.0);
    int frames = 0;
    double longest = 0;
    const auto start = std::chrono::steady_clock::now();
    while (!answer && frames < 600) {
        const auto before = std::chrono::steady_clock::now();
        a.host.Frame();
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(answer.has_value()) << "the limit ended the call";
    EXPECT_FALSE(*answer);
    EXPECT_GE(frames, 55) << "frames went on while the request waited";
    EXPECT_GE(wall, 0.9) << "the limit counted wall-clock time";
    EXPECT_LT(longest, 0.25) << "no frame waited for the network";
}

// ---- the play statistics ----

namespace {
std::vector<PlayStats::Answer> OneAnswer(int question, bool correct = true) {
    return {{question, correct, 1.5, 1, {}, true, false}};
}
}  // namespace

TEST(Online, NoServerWritesNoStatisticsQueue) {
    platformtest::World w;
    LocalPlatformOptions o;
    o.dataDir = w.dir.path;
    InstallLocalPlatform(w.app, o);
    EXPECT_EQ(w.app.TryService<PlayStats>(), nullptr);
    w.Frame(10);
    EXPECT_FALSE(std::filesystem::exists(w.dir / PlayStats::kFileName));
}

// The queue keeps what the server has not taken, across a start of the game,
// at most kCapacity plays (the oldest go); the next start with the server up
// sends each play once and empties the file.
TEST(Online, PlayStatisticsSurviveARestartAreCappedAndAreSentOnce) {
    zt::ServerProcess server;
    ASSERT_TRUE(server.start()) << server.log();
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    Install signedIn(url);
    ASSERT_TRUE(signedIn.SignIn());
    std::string token;
    std::getline(std::ifstream(signedIn.dir / ServerConnection::kTokenFileName), token);

    // The same device against a server that fails every call: everything stays queued.
    CannedServer failing(CannedServer::Mode::Answer, Answer(503, R"({"code":"unavailable","message":"x"})"));
    Install offline(failing.Url(), &signedIn);
    auto& queue = offline.app.GetService<PlayStats>();
    for (int i = 0; i < 55; ++i) {
        queue.Enqueue(OneAnswer(7000 + i));
        offline.host.RunUntil([&] { return !queue.Sending(); }, 12.0);
    }
    ASSERT_EQ(queue.Waiting().size(), PlayStats::kCapacity);
    EXPECT_EQ(queue.Waiting().front().answers[0].question, 7005) << "the oldest five went";
    const auto file = offline.dir / PlayStats::kFileName;
    ASSERT_TRUE(std::filesystem::exists(file));

    // The next start, the server up: the file is read back and sent, one play a request.
    Install next(url, &signedIn, [&](const std::filesystem::path& d) { std::filesystem::copy_file(file, d / PlayStats::kFileName); });
    auto& resent = next.app.GetService<PlayStats>();
    EXPECT_EQ(resent.Waiting().size(), PlayStats::kCapacity);
    ASSERT_TRUE(next.host.RunUntil([&] { return resent.Waiting().empty() && !resent.Sending(); }, 60.0));
    zs::Pg db{server.database};
    EXPECT_EQ(db.exec("SELECT count(*) FROM plays").integer(0, 0), 50);
    EXPECT_EQ(db.exec("SELECT count(*) FROM question_stats WHERE question BETWEEN 7005 AND 7054 AND answers = 1 "
                      "AND measured_answers = 1").integer(0, 0), 50);
    auto left = ReadWholeFile(next.dir / PlayStats::kFileName);
    ASSERT_TRUE(left);
    EXPECT_EQ(*left, "{\"plays\":[]}\n");
    (void)token;
}

// An answer lost on the way: the server has the play, the game still holds it.
// The resend under the same play id is answered as a duplicate, leaves the
// queue, and is not counted twice. The settings switch stops the sending.
TEST(Online, AResendAfterALostAnswerIsHarmlessAndTheSwitchStopsSending) {
    zt::ServerProcess server;
    ASSERT_TRUE(server.start()) << server.log();
    Install a("http://127.0.0.1:" + std::to_string(server.port()));
    auto& queue = a.app.GetService<PlayStats>();
    // A play finished before the install has its account waits for the sign-in.
    queue.Enqueue(OneAnswer(7099));
    a.Frame(10);
    EXPECT_EQ(queue.Waiting().size(), 1u);
    ASSERT_TRUE(a.SignIn());
    EXPECT_TRUE(a.host.RunUntil([&] { return queue.Waiting().empty() && !queue.Sending(); }, 12.0));
    std::string token;
    std::getline(std::ifstream(a.dir / ServerConnection::kTokenFileName), token);
    a.app.Store().SetInt(PlayStats::kSendKey, 0);
    queue.Enqueue(OneAnswer(7100, true));
    a.Frame(30);
    ASSERT_EQ(queue.Waiting().size(), 1u) << "the switch is off: nothing was sent";
    EXPECT_FALSE(queue.Sending());
    zt::Client other(server.port());
    const auto first = other.request("POST", "/v1/plays", PlayStats::BodyOf(queue.Waiting().front()),
                                     {{"Authorization", "Bearer " + token}});
    ASSERT_EQ(first.status, 201) << first.body;  // the server has it; the game never heard
    a.app.Store().SetInt(PlayStats::kSendKey, 1);
    queue.Flush();
    ASSERT_TRUE(a.host.RunUntil([&] { return queue.Waiting().empty() && !queue.Sending(); }, 12.0));
    zs::Pg db{server.database};
    EXPECT_EQ(db.exec("SELECT answers FROM question_stats WHERE question = 7100").integer(0, 0), 1);
}

// zanbel-tool stats: the measured rates printed, and written into column 15 of
// the quiz files for the questions with enough measured answers; every other
// byte of the files stays.
TEST(Online, TheToolWritesMeasuredRatesIntoTheRateColumnOnly) {
    zt::ServerProcess server;
    ASSERT_TRUE(server.start()) << server.log();
    zt::Client c(server.port());
    const auto account = c.request("POST", "/v1/accounts");
    ASSERT_EQ(account.status, 201);
    const std::string token = account.json()["token"].get<std::string>();
    // 101: 30 first meetings, 24 right, and 30 wrong second meetings (not measured). 102: 29 first meetings.
    nlohmann::json answers = nlohmann::json::array();
    for (int i = 0; i < 30; ++i) answers.push_back({{"question", 101}, {"correct", i < 24}, {"time", 2}, {"first", true}});
    for (int i = 0; i < 30; ++i) answers.push_back({{"question", 101}, {"correct", false}, {"time", 2}, {"first", false}});
    for (int i = 0; i < 29; ++i) answers.push_back({{"question", 102}, {"correct", true}, {"time", 2}, {"first", true}});
    for (int part = 0; part < 2; ++part) {
        nlohmann::json half(answers.begin() + part * 45, part ? answers.end() : answers.begin() + 45);
        const auto posted = c.request("POST", "/v1/plays", nlohmann::json{{"playId", "tool-" + std::to_string(part)}, {"answers", half}}.dump(),
                                      {{"Authorization", "Bearer " + token}});
        ASSERT_EQ(posted.status, 201) << posted.body << server.log();
    }
    platformtest::TempDir bank;
    auto row = [](const std::string& number, const std::string& rate) {
        return number + "\t歴史\t\t2\t問題\t4\t正\t誤a\t誤b\t誤c\t解説\t1\t\t1\t\t" + rate;
    };
    const std::string before = row("101", "") + "\r\n" + row("102", "") + "\n" + row("103", "0.5") + "\r" + row("101", "0.1");
    const std::string after = row("101", "0.8") + "\r\n" + row("102", "") + "\n" + row("103", "0.5") + "\r" + row("101", "0.8");
    const std::string other = row("200", "") + "\n";
    std::ofstream(bank / "quiz_a.tsv", std::ios::binary) << before;
    std::ofstream(bank / "quiz_b.tsv", std::ios::binary) << other;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    auto run = [&](const std::string& extra, std::string* out) {
        const std::string cmd = std::string(ZANBEL_TOOL_BIN) + " stats --server " + url + extra + " 2>/dev/null";
        FILE* p = ::popen(cmd.c_str(), "r");
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out->append(buffer, n);
        return ::pclose(p);
    };
    std::string printed;
    ASSERT_EQ(run("", &printed), 0);
    EXPECT_EQ(printed, "question\tanswers\trate\n101\t30\t0.8\n");
    printed.clear();
    ASSERT_EQ(run(" --write-rates " + bank.path.string(), &printed), 0);
    EXPECT_EQ(ReadWholeFile(bank / "quiz_a.tsv"), after);
    EXPECT_EQ(ReadWholeFile(bank / "quiz_b.tsv"), other);
    printed.clear();
    EXPECT_NE(run(" --min-answers x", &printed), 0);
    EXPECT_NE(std::system((std::string(ZANBEL_TOOL_BIN) + " stats --server http://example.com 2>/dev/null").c_str()), 0)
        << "plain http only to a loopback address";
}

// ---- the account: name and transfer ----

namespace {
ServerAccount& AccountOf(Install& i) { return i.app.GetService<ServerAccount>(); }
}  // namespace

// The display name: what the game refuses before asking is what the server
// refuses, in the same code; an accepted name is the server's (after its
// normalisation) and the player's on the board.
TEST(Online, DisplayNameIsSetOrRefusedInTheServersWords) {
    zt::ServerProcess server;
    ASSERT_TRUE(server.start()) << server.log();
    Install a("http://127.0.0.1:" + std::to_string(server.port()));
    ASSERT_TRUE(a.SignIn());
    std::string token;
    std::getline(std::ifstream(a.dir / ServerConnection::kTokenFileName), token);
    zt::Client direct(server.port());
    const struct {
        const char* name;
        const char* code;  // "" when taken
        const char* taken;
    } cases[] = {
        {"ｻﾞﾝﾍﾞﾙ", "", "ザンベル"},                    // NFKC first: 4 characters
        {"クイズ王１２３", "", "クイズ王123"},
        {"", "name_empty", ""},
        {"あいうえおかきくけこさしす", "name_too_long", ""},  // 13
        {" ザンベル", "name_surrounding_space", ""},
        {"ザンベル　", "name_surrounding_space", ""},         // an ideographic space becomes a space
        {"ab\x07" "c", "name_invalid_character", ""},
        {"a\u200Bb", "name_invalid_character", ""},          // a format character
        {"\xEE\x80\x80", "name_invalid_character", ""},      // private use
        {"\xff\xfe", "invalid_utf8", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto server_says = direct.request("PUT", "/v1/me/name", nlohmann::json{{"name", c.name}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore),
                                                {{"Authorization", "Bearer " + token}});
        EXPECT_EQ(ServerAccount::CheckName(c.name), c.code) << "as the server checks it";
        auto answer = a.Ask<AccountAnswer>([&](auto done) { AccountOf(a).SetName(a.owner, c.name, done); });
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->ok, *c.code == 0);
        EXPECT_EQ(answer->code, c.code);
        if (*c.code) {
            EXPECT_FALSE(answer->message.empty());
            if (std::string(c.code) != "invalid_utf8") EXPECT_NE(server_says.body.find(c.code), std::string::npos) << server_says.body;
        } else {
            EXPECT_EQ(AccountOf(a).DisplayName(), c.taken);
            EXPECT_EQ(server_says.status, 200) << server_says.body;
        }
    }
}

// 引き継ぎ: a code issued on A and redeemed on B makes B that account; a
// wrong password fails and changes nothing; A's old token is refused once B
// has used the new one; no token, code or password is in the transcript.
TEST(Online, TransferCodeMovesTheAccountToAnotherInstall) {
    zt::ServerProcess server;
    ASSERT_TRUE(server.start()) << server.log();
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    Install a(url);
    std::string transcript;
    a.calls.transcript = [&](const std::string& line) { transcript += line + "\n"; };
    ASSERT_TRUE(a.SignIn());
    ASSERT_EQ(a.Ask<AccountAnswer>([&](auto done) { AccountOf(a).SetName(a.owner, "エー", done); })->ok, true);
    EXPECT_EQ(a.Ask<bool>([&](auto done) { a.Game().PostScore(a.owner, "zanbel.total_score", 300, done); }), true);

    auto tooShort = a.Ask<TransferCodeAnswer>([&](auto done) { AccountOf(a).IssueTransferCode(a.owner, "12345", done); });
    ASSERT_TRUE(tooShort);
    EXPECT_EQ(tooShort->result.code, "invalid_password");
    const std::string password = "kuma-ザンベル";
    auto issued = a.Ask<TransferCodeAnswer>([&](auto done) { AccountOf(a).IssueTransferCode(a.owner, password, done); });
    ASSERT_TRUE(issued && issued->result.ok) << (issued ? issued->result.code : "no answer");
    ASSERT_EQ(ServerAccount::NormalizeCode(issued->code), issued->code);
    EXPECT_EQ(issued->expires.size(), 16u) << issued->expires;

    Install b(url);
    b.calls.transcript = [&](const std::string& line) { transcript += line + "\n"; };
    ASSERT_TRUE(b.SignIn());  // B's own account first, as a fresh install has
    const std::string bOwn = b.Game().LocalUserId();
    auto wrong = b.Ask<AccountAnswer>(
        [&](auto done) { AccountOf(b).RedeemTransferCode(b.owner, issued->code, "kuma-wrong", done); });
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(wrong->ok);
    EXPECT_EQ(wrong->code, "transfer_failed");
    EXPECT_EQ(b.Game().LocalUserId(), bOwn) << "a failed redeem changes nothing";

    // Typed in lower case and in groups, as a player copies it.
    std::string typed = ServerAccount::GroupCode(issued->code);
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto redeemed =
        b.Ask<AccountAnswer>([&](auto done) { AccountOf(b).RedeemTransferCode(b.owner, typed, password, done); });
    ASSERT_TRUE(redeemed && redeemed->ok) << (redeemed ? redeemed->code : "no answer");
    EXPECT_EQ(b.Game().LocalUserId(), a.Game().LocalUserId());
    EXPECT_EQ(AccountOf(b).DisplayName(), "エー");
    auto scores = b.Ask<ScoresAnswer>([&](auto done) { b.Game().LoadScores(b.owner, "zanbel.total_score", done); });
    ASSERT_TRUE(scores && scores->ok);
    ASSERT_FALSE(scores->entries.empty());
    EXPECT_EQ(scores->entries[0].value, 300);
    struct stat st{};
    ASSERT_EQ(::stat((b.dir / ServerConnection::kTokenFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The code is used: a second redeem fails.
    Install c(url);
    auto again = c.Ask<AccountAnswer>(
        [&](auto done) { AccountOf(c).RedeemTransferCode(c.owner, issued->code, password, done); });
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code, "transfer_failed");

    // A's old token is refused from now on.
    Install aNext(url, &a);
    EXPECT_FALSE(aNext.SignIn());
    auto aName = aNext.Ask<AccountAnswer>([&](auto done) { AccountOf(aNext).SetName(aNext.owner, "まだ", done); });
    ASSERT_TRUE(aName);
    EXPECT_FALSE(aName->ok);

    std::string aToken, bToken;
    std::getline(std::ifstream(a.dir / ServerConnection::kTokenFileName), aToken);
    std::getline(std::ifstream(b.dir / ServerConnection::kTokenFileName), bToken);
    ASSERT_FALSE(aToken.empty());
    ASSERT_NE(aToken, bToken);
    EXPECT_NE(transcript.find("answer transfer-redeem ok"), std::string::npos) << transcript;
    for (const std::string& secret : {aToken, bToken, issued->code, password})
        EXPECT_EQ(transcript.find(secret), std::string::npos) << "the transcript holds a secret";
}

// An account call whose server never answers ends at its limit, frames going on.
TEST(Online, AccountCallsEndAtTheirLimit) {
    CannedServer silent(CannedServer::Mode::Silent, "");
    Install a(silent.Url());
    a.app.GetService<ServerConnection>().StoreToken("t");
    auto answer = a.Ask<AccountAnswer>(
        [&](auto done) { AccountOf(a).RedeemTransferCode(a.owner, "ABCD-EFGH-JKLMN", "password", done, 1.0); }, 3.0);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, "timeout");
    EXPECT_FALSE(answer->message.empty());
}

TEST(Online, TypedCodesAreReadAsTheServerReadsThem) {
    const struct {
        std::string typed, read;
    } cases[] = {
        {"ABCD-EFGH-JKLMN", "ABCDEFGHJKLMN"}, {"abcd efgh jklmn", "ABCDEFGHJKLMN"}, {"ABCDEFGHJKLMN", "ABCDEFGHJKLMN"},
        {"ABCD-EFGH-JKLM", ""},               // too short
        {"ABCD-EFGH-JKLMNP", ""},             // too long
        {"ABCD-EFGH-JKLM0", ""},              // 0 is not a symbol of the code
        {std::string("ABCD-EFGH-JKLM\0", 15), ""},
        {"ＡＢＣＤ-EFGH-JKLMN", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerAccount::NormalizeCode(c.typed), c.read) << c.typed;
}
