#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform/GameService.h"

namespace engine::platform {

// The game service of tests: an in-memory leaderboard and slots that each
// call can be set to answer (ok), fail or never answer. It records every call
// ("post 120", "commit ZivirirudaSaveFile 42") and keeps the replies of
// calls set to never, so a test can answer one late.
class FakeGameService : public GameServiceBackend {
public:
    void Set(const std::string& call, CallMode mode) { modes_[call] = mode; }
    CallMode ModeOf(const std::string& call) const;
    std::vector<std::string> calls;
    // The view's reply while a view is "shown" (answer it to close the view).
    Reply<ViewStatus> shownView;
    // Replies of the calls set to never, newest last.
    std::vector<Reply<bool>> heldBool;
    std::vector<Reply<RequestStatus>> heldStatus;

    void SignIn(Reply<bool> reply) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string LocalUserId() const override { return signedIn_ ? userId : std::string(); }
    void PostScore(const std::string& board, std::int64_t score, Reply<bool> reply) override;
    void LoadScores(const std::string& board, Reply<ScoresAnswer> reply) override;
    void LoadTop(const std::string& board, Reply<TopAnswer> reply) override;
    void ShowLeaderboard(const std::string& board, Reply<ViewStatus> reply) override;
    void OpenSave(const std::string& name, ConflictPolicy policy, Reply<OpenAnswer> reply) override;
    void ReadSave(const SavedGameMeta& game, Reply<ReadAnswer> reply) override;
    void CommitSave(const SavedGameMeta& game, const std::string& description, const std::string& bytes,
                    Reply<RequestStatus> reply) override;
    void DeleteSave(const SavedGameMeta& game, Reply<RequestStatus> reply) override;

    std::string userId = "fake-user";
    std::map<std::string, std::map<std::string, std::int64_t>> boards;  // board → user → best
    std::map<std::string, std::pair<SavedGameMeta, std::string>> slots;

private:
    bool signedIn_ = false;
    std::map<std::string, CallMode> modes_;
};

}  // namespace engine::platform
