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
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "../../server/tests/Harness.h"
#include "../engine/platform/PlatformWorld.h"
#include "engine/platform/GameService.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/LocalPlatform.h"
#include "engine/platform/RemoteGameService.h"

using namespace engine::platform;

namespace {

// One install of the game: the platform services on the server at `url`.
struct Install : platformtest::World {
    // tokenOf: the install whose device token this one starts with (its next start).
    explicit Install(const std::string& url, const Install* tokenOf = nullptr) {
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
