#include "app/SocialAPIManager.h"

#include <memory>

#include "engine/core/Answer.h"
#include "engine/scene/Application.h"

namespace zanbel {

namespace {

using engine::platform::GameService;

// Counts a call in flight for as long as its flow lives, so a caller that
// leaves mid-wait (and destroys the flow) still clears the busy flag.
class InFlight {
public:
    InFlight(int& count, bool& flag) : count_(count), flag_(flag) { flag_ = ++count_ > 0; }
    ~InFlight() { flag_ = --count_ > 0; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    int& count_;
    bool& flag_;
};

}  // namespace

GameService* SocialAPIManager::Service() const { return HasApp() ? App().TryService<GameService>() : nullptr; }

bool SocialAPIManager::IsAuthenticated() const {
    if (signedInSwitch_ && signedInSwitch_()) return true;
    const GameService* service = Service();
    return service && service->IsSignedIn();
}

void SocialAPIManager::ProcessAuthentication() { isFirstLogin = false; }

engine::Flow<bool> SocialAPIManager::SignIn() {
    InFlight busy(authenticating_, isAuthenticating);
    auto signedIn = engine::Answer<bool>([this](engine::AnswerCallback<bool> done) {
        if (GameService* service = Service())
            service->SignIn(*this, std::move(done), serviceTimeLimit);
        else
            done(false);
    });
    const bool ok = co_await signedIn;
    ProcessAuthentication();
    co_return ok;
}

engine::Flow<> SocialAPIManager::Authenticate(std::function<void(bool)> onFinished) {
    auto signIn = SignIn();
    const bool ok = co_await signIn;
    if (onFinished) onFinished(ok);
}

engine::Flow<> SocialAPIManager::ReportScore(std::int64_t score, std::function<void(bool)> onFinished) {
    GameService* service = Service();
    if (!service || !IsAuthenticated()) {
        if (onFinished) onFinished(false);
        co_return;
    }
    InFlight busy(reporting_, isReporting);
    auto posted = engine::Answer<bool>([this, service, score](engine::AnswerCallback<bool> done) {
        service->PostScore(*this, androidLeaderboardId, score, std::move(done), serviceTimeLimit);
    });
    const bool ok = co_await posted;
    if (onFinished) onFinished(ok);
}

engine::Flow<> SocialAPIManager::GetScores(std::function<void(bool, std::vector<ScoreEntry>)> onFinished) {
    // No locals of their own inside the branches: GCC 12 destroys such
    // coroutine locals twice when a branch ends the coroutine.
    using engine::platform::ScoresAnswer;
    auto loaded = engine::Answer<ScoresAnswer>([this](engine::AnswerCallback<ScoresAnswer> done) {
        GameService* service = Service();
        if (service && IsAuthenticated())
            service->LoadScores(*this, androidLeaderboardId, std::move(done), serviceTimeLimit);
        else
            done(ScoresAnswer{});
    });
    ScoresAnswer answer = co_await loaded;
    if (onFinished) onFinished(answer.ok, std::move(answer.entries));
}

std::optional<SocialAPIManager::ScoreEntry> SocialAPIManager::GetUserScore(const std::vector<ScoreEntry>& scores) const {
    const GameService* service = Service();
    const std::string me = service ? service->LocalUserId() : std::string();
    if (me.empty()) return std::nullopt;
    for (const auto& entry : scores)
        if (entry.userId == me) return entry;
    return std::nullopt;
}

engine::Flow<> SocialAPIManager::GetMyRank(std::function<void(bool, std::int64_t)> onFinished) {
    // The rank is found in the platform's answer itself, so no list of
    // scores crosses a suspension of this flow.
    using Rank = std::optional<std::int64_t>;
    auto found = engine::Answer<Rank>([this](engine::AnswerCallback<Rank> done) {
        GameService* service = Service();
        if (!service || !IsAuthenticated()) return done(std::nullopt);
        service->LoadScores(
            *this, androidLeaderboardId,
            [this, done = std::move(done)](engine::platform::ScoresAnswer a) {
                Rank rank;
                if (a.ok)
                    if (const auto mine = GetUserScore(a.entries)) rank = mine->rank;
                done(rank);
            },
            serviceTimeLimit);
    });
    const Rank rank = co_await found;
    if (onFinished) onFinished(rank.has_value(), rank.value_or(0));
}

engine::Flow<bool> SocialAPIManager::CheckLeaderboard() {
    auto checked = engine::Answer<bool>([this](engine::AnswerCallback<bool> done) {
        GameService* service = Service();
        if (!service) return done(false);
        service->LoadTop(
            *this, androidLeaderboardId, [done = std::move(done)](engine::platform::TopAnswer a) { done(a.valid); },
            serviceTimeLimit);
    });
    co_return co_await checked;
}

engine::Flow<> SocialAPIManager::CheckLeaderboardProcess(std::function<void(bool)> onFinished) {
    auto check = CheckLeaderboard();
    const bool valid = co_await check;
    if (onFinished) onFinished(valid);
}

void SocialAPIManager::ShowLeaderboardUI(std::function<void()>) {
    GameService* service = Service();
    if (!service || !service->IsSignedIn()) return;
    service->ShowLeaderboard(*this, androidLeaderboardId,
                             [this](engine::platform::ViewStatus s) { LeaderboardCallbackForAndroid(s); });
}

engine::Flow<> SocialAPIManager::Wait(std::function<bool()> breakCondition) {
    float waited = 0.0f;
    while (!(breakCondition && breakCondition()) && waited <= timeLimit) {
        co_await engine::Wait::NextFrame();
        waited += App().GetTime().deltaTime;
    }
}

void SocialAPIManager::LeaderboardCallbackForAndroid(engine::platform::ViewStatus status) {
    if (!onLeaderboardStatusChanged) return;
    switch (status) {
        case engine::platform::ViewStatus::Closed: onLeaderboardStatusChanged(LeaderboardStatus::Closed); break;
        case engine::platform::ViewStatus::InternalError:
        case engine::platform::ViewStatus::NotAuthorized:
            onLeaderboardStatusChanged(LeaderboardStatus::InternalError);
            break;
    }
}

}  // namespace zanbel
