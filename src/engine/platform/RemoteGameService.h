#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/GameService.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/scene/Ref.h"

namespace engine {
class Application;
class Random;
}

namespace engine::platform {

// Where the game server is and how to reach it.
struct ServerOptions {
    std::string url;     // "https://host:port" (or http to a loopback address); no trailing slash needed
    std::string caFile;  // a private certificate authority; empty: the system's
    std::filesystem::path tokenFile;  // the device's token (mode 0600), in the data folder
    // The game's leaderboard ids and the server's board names ("total");
    // an id not listed is the board's name itself.
    std::map<std::string, std::string> boards;
};

// The connection to the game server shared by the remote services: the HTTP
// client pumped from the frame loop, the device token, and a unique key for
// every request that changes something (a retried request is answered once).
class ServerConnection : public Service {
public:
    ServerConnection(Application& app, ServerOptions options);
    ~ServerConnection() override;

    const ServerOptions& Options() const { return options_; }
    HttpClient& Http() { return *http_; }
    // The stored token, or empty when this install has no account yet.
    const std::string& Token() const { return token_; }
    // Keeps the token in its file (mode 0600, replaced atomically); false
    // when the file could not be written (the token then lives in memory).
    bool StoreToken(const std::string& token);
    // A fresh Idempotency-Key.
    std::string NewRequestKey();

    // Sends one request to the server: `path` under the base URL, JSON in and
    // out, the token attached when there is one.
    void Call(const std::string& method, const std::string& path, const std::string& body,
              std::vector<std::pair<std::string, std::string>> headers, std::function<void(HttpResponse)> done);

    static constexpr const char* kTokenFileName = "server-token";
    // The server's path of a board's call ("/v1/boards/total" + tail).
    std::string BoardPath(const std::string& board, const std::string& tail) const;

private:
    Application& app_;
    ServerOptions options_;
    std::unique_ptr<HttpClient> http_;
    std::string token_;
    std::string session_;
    std::uint64_t keys_ = 0;
};

// The game service on the game server: sign-in is this install's device
// account (made at the first sign-in), the leaderboard is the server's, and
// the saved-game slots are the server's versions (a commit on a version
// another device replaced meets 412: the server's copy stays and the commit
// ends in failure, as the cloud backup's conflict rule wants).
class RemoteGameService : public GameServiceBackend {
public:
    RemoteGameService(Application& app, ServerConnection& server);

    void SignIn(Reply<bool> reply) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string LocalUserId() const override { return signedIn_ ? accountId_ : std::string(); }
    void PostScore(const std::string& board, std::int64_t score, Reply<bool> reply) override;
    void LoadScores(const std::string& board, Reply<ScoresAnswer> reply) override;
    void LoadTop(const std::string& board, Reply<TopAnswer> reply) override;
    void ShowLeaderboard(const std::string& board, Reply<ViewStatus> reply) override;
    void OpenSave(const std::string& name, ConflictPolicy policy, Reply<OpenAnswer> reply) override;
    void ReadSave(const SavedGameMeta& game, Reply<ReadAnswer> reply) override;
    void CommitSave(const SavedGameMeta& game, const std::string& description, const std::string& bytes,
                    Reply<RequestStatus> reply) override;
    void DeleteSave(const SavedGameMeta& game, Reply<RequestStatus> reply) override;

    const std::string& DisplayName() const { return name_; }
    // The name the server took (after its normalisation).
    void SetDisplayName(std::string name) { name_ = std::move(name); }
    // Signs in as `SignIn` does, for the account's own calls (the answer
    // comes from the network, not through a platform call of its own).
    void EnsureSignedIn(std::function<void(bool)> done);
    // The stored token now belongs to another account (a transfer code was
    // redeemed): forgets this one's slot versions and signs in again.
    void SwitchAccount(std::function<void(bool)> done);

private:
    void CheckAccount();
    void EndSignIn(bool ok);
    void FetchScores(const std::string& board, std::function<void(ScoresAnswer)> done);
    Application& app_;
    ServerConnection& server_;
    bool signedIn_ = false;
    std::string accountId_, name_;
    std::vector<std::function<void(bool)>> waiting_;  // the sign-ins that hear the one running
    std::map<std::string, std::int64_t> versions_;  // slot → the version last read or written here
    Ref<Component> view_;
};

// Remote settings from the server's /v1/config, with its ETag: an unchanged
// file (304) answers the values last fetched, still as a network answer.
class ServerRemoteSettings : public RemoteSettingsBackend {
public:
    explicit ServerRemoteSettings(ServerConnection& server) : server_(server) {}
    void Fetch(Reply<RemoteSettingsAnswer> reply) override;

private:
    ServerConnection& server_;
    std::string etag_;
    std::map<std::string, std::string> last_;
};

// Base64 as the server's saved games carry their bytes.
std::string EncodeBase64(const std::string& bytes);
std::optional<std::string> DecodeBase64(const std::string& text);

}  // namespace engine::platform
