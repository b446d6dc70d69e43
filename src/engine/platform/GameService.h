#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlatformCalls.h"

namespace engine::platform {

// One row of a leaderboard. Ranks start at 1 (best score first).
struct ScoreEntry {
    std::string userId;
    std::string userName;
    std::int64_t rank = 0;
    std::int64_t value = 0;
};

struct ScoresAnswer {
    bool ok = false;
    std::vector<ScoreEntry> entries;
};

// The top row of a board; `valid` is the platform's validity flag of the answer.
struct TopAnswer {
    bool valid = false;
    std::optional<ScoreEntry> top;
};

// The leaderboard view's status when it closed (the platform's statuses,
// translated by the caller): closed by the player, or it could not be shown.
enum class ViewStatus { Closed, InternalError, NotAuthorized };

enum class RequestStatus { Success, TimedOut, InternalError, NotAuthorized, BadName };
const char* StatusText(RequestStatus s);

// How an open resolves two versions of a slot: keep the one that existed
// before the conflicting change, the newer one, or the one with the longer
// play time.
enum class ConflictPolicy { UseOriginal, UseLatest, UseLongestPlaytime };

struct SavedGameMeta {
    std::string name;
    std::string description;
    std::string modified;  // "yyyy/MM/dd HH:mm:ss", empty for a slot never committed
    std::int64_t length = 0;
    bool exists = false;
};

struct OpenAnswer {
    RequestStatus status = RequestStatus::InternalError;
    SavedGameMeta meta;
};
struct ReadAnswer {
    RequestStatus status = RequestStatus::InternalError;
    std::string bytes;
};

// What a game service does; the local and the fake implementations answer
// through the reply, from the call itself or later.
class GameServiceBackend {
public:
    virtual ~GameServiceBackend() = default;
    virtual void SignIn(Reply<bool> reply) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual std::string LocalUserId() const = 0;
    virtual void PostScore(const std::string& board, std::int64_t score, Reply<bool> reply) = 0;
    virtual void LoadScores(const std::string& board, Reply<ScoresAnswer> reply) = 0;
    virtual void LoadTop(const std::string& board, Reply<TopAnswer> reply) = 0;
    virtual void ShowLeaderboard(const std::string& board, Reply<ViewStatus> reply) = 0;
    virtual void OpenSave(const std::string& name, ConflictPolicy policy, Reply<OpenAnswer> reply) = 0;
    virtual void ReadSave(const SavedGameMeta& game, Reply<ReadAnswer> reply) = 0;
    virtual void CommitSave(const SavedGameMeta& game, const std::string& description, const std::string& bytes,
                            Reply<RequestStatus> reply) = 0;
    virtual void DeleteSave(const SavedGameMeta& game, Reply<RequestStatus> reply) = 0;
};

// The platform's game service as the game sees it: sign-in, the leaderboard
// and the saved-game slots. Every call answers exactly once, on a later frame,
// only while its owner lives, and within its time limit (else the failure value:
// false, an empty list, an invalid top, InternalError, TimedOut).
class GameService : public Service {
public:
    GameService(Application& app, std::unique_ptr<GameServiceBackend> backend);

    GameServiceBackend& Backend() { return *backend_; }

    void SignIn(const LifeTokenOwner& owner, std::function<void(bool)> done, double limit = kDefaultTimeLimit);
    bool IsSignedIn() const { return backend_->IsSignedIn(); }
    std::string LocalUserId() const { return backend_->LocalUserId(); }

    void PostScore(const LifeTokenOwner& owner, const std::string& board, std::int64_t score,
                   std::function<void(bool)> done, double limit = kDefaultTimeLimit);
    void LoadScores(const LifeTokenOwner& owner, const std::string& board, std::function<void(ScoresAnswer)> done,
                    double limit = kDefaultTimeLimit);
    void LoadTop(const LifeTokenOwner& owner, const std::string& board, std::function<void(TopAnswer)> done,
                 double limit = kDefaultTimeLimit);
    // Shows the leaderboard view above every scene; answers when it closes.
    // The limit covers the opening only: once the view is shown it waits for the player.
    void ShowLeaderboard(const LifeTokenOwner& owner, const std::string& board, std::function<void(ViewStatus)> done,
                         double limit = kDefaultTimeLimit);

    void OpenSave(const LifeTokenOwner& owner, const std::string& name, ConflictPolicy policy,
                  std::function<void(OpenAnswer)> done, double limit = kDefaultTimeLimit);
    void ReadSave(const LifeTokenOwner& owner, const SavedGameMeta& game, std::function<void(ReadAnswer)> done,
                  double limit = kDefaultTimeLimit);
    void CommitSave(const LifeTokenOwner& owner, const SavedGameMeta& game, const std::string& description,
                    const std::string& bytes, std::function<void(RequestStatus)> done,
                    double limit = kDefaultTimeLimit);
    void DeleteSave(const LifeTokenOwner& owner, const SavedGameMeta& game, std::function<void(RequestStatus)> done,
                    double limit = kDefaultTimeLimit);

private:
    PlatformCalls& calls_;
    std::unique_ptr<GameServiceBackend> backend_;
};

std::string Describe(const bool& ok);
std::string Describe(const ScoresAnswer& a);
std::string Describe(const TopAnswer& a);
std::string Describe(const ViewStatus& s);
std::string Describe(const OpenAnswer& a);
std::string Describe(const ReadAnswer& a);
std::string Describe(const RequestStatus& s);

}  // namespace engine::platform
