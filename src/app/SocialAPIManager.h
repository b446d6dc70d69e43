#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/SingletonManager.h"
#include "engine/core/Flow.h"
#include "engine/platform/GameService.h"

namespace zanbel {

// The one way the game reaches the platform's game service for sign-in and
// the leaderboard. Every operation that waits is a flow for the caller to
// await, and ends with its result.
//
// Each call keeps its own answer: two sign-ins or two posts at once each end
// with their own result. Every platform call is bounded by serviceTimeLimit,
// and a call that reaches it ends as a failure, so a caller that shows the
// connecting overlay always gets to hide it again.
class SocialAPIManager : public SingletonManager<SocialAPIManager> {
public:
    enum class LeaderboardStatus { Active = 0, Closed = 1, InternalError = 2 };
    using ScoreEntry = engine::platform::ScoreEntry;

    // The leaderboard of the total score on the game service.
    std::string androidLeaderboardId = "zanbel.total_score";
    // A view status change of the leaderboard view, when set.
    std::function<void(LeaderboardStatus)> onLeaderboardStatusChanged;
    // True while at least one sign-in or post waits for the platform.
    bool isAuthenticating = false;
    bool isReporting = false;
    // The bound of Wait, in seconds of frame time.
    float timeLimit = 3.0f;
    bool isFirstLogin = true;
    // The bound of each platform call (sign-in, post, load), in seconds of game time.
    double serviceTimeLimit = engine::platform::kDefaultTimeLimit;

    const std::string& GetLeaderboardId() const { return androidLeaderboardId; }

    // The platform reports the local user as signed in (or the developer
    // menu's switch says so).
    bool IsAuthenticated() const;
    // An interactive sign-in; ends with whether the player is signed in.
    engine::Flow<bool> SignIn();
    // The same, answering through the callback (the home screen's first start).
    engine::Flow<> Authenticate(std::function<void(bool)> onFinished);
    // Posts the score; ends with whether the board took it, false at once
    // when nobody is signed in.
    engine::Flow<bool> ReportScore(std::int64_t score);
    // The scores of the board; not ok and empty when nobody is signed in or the load failed.
    engine::Flow<engine::platform::ScoresAnswer> GetScores();
    // The local user's rank; none when not signed in or not on the board.
    engine::Flow<std::optional<std::int64_t>> GetMyRank();
    // The local user's entry among loaded scores.
    std::optional<ScoreEntry> GetUserScore(const std::vector<ScoreEntry>& scores) const;
    // Loads the top row of the board; ends with the answer's validity.
    engine::Flow<bool> CheckLeaderboard();
    // Opens the platform's leaderboard view when signed in; the callback is not called.
    void ShowLeaderboardUI(std::function<void()> callback = {});
    // Waits until the condition holds or more than timeLimit seconds have passed.
    engine::Flow<> Wait(std::function<bool()> breakCondition);
    // Translates the view's closing status for onLeaderboardStatusChanged.
    void LeaderboardCallbackForAndroid(engine::platform::ViewStatus status);
    // The developer menu's "signed in" switch: when it answers true,
    // IsAuthenticated does too. The scene that builds the managers sets it.
    void SetSignedInSwitch(std::function<bool()> signedIn) { signedInSwitch_ = std::move(signedIn); }

private:
    engine::platform::GameService* Service() const;
    void ProcessAuthentication();
    int authenticating_ = 0;
    int reporting_ = 0;
    std::function<bool()> signedInSwitch_;
};

}  // namespace zanbel
