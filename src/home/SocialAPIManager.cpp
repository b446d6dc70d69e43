/*
 * Runs the platform game service's sign-in, score and leaderboard calls as flows that report
 * through a callback. A flow asks the service with a lambda that fills a shared slot, waits until
 * the slot is filled, then passes the result on. Where no service is present, or a needed sign-in
 * is missing, the flow reports failure itself instead of waiting for an answer that would not
 * come. Sign-in and score posting also hold a busy flag for as long as they run.
 */
#include "home/SocialAPIManager.h"

#include <memory>

#include "common/DebugData.h"
#include "engine/scene/Application.h"

namespace zanbel {

namespace {

using engine::platform::GameService;

// Counts a call in flight for as long as its flow lives, so a caller that
// leaves mid-wait (and destroys the flow) still clears the busy flag.
class InFlight {
public:
    // The count lets calls overlap: with two running it is 2, the first to end leaves 1 and the
    // flag stays true, and the second brings it to 0 and clears the flag.
    InFlight(int& count, bool& flag) : count_(count), flag_(flag) { flag_ = ++count_ > 0; }
    ~InFlight() { flag_ = --count_ > 0; }
    // A copy would lower the count a second time and clear the flag while a call still runs.
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    int& count_;
    bool& flag_;
};

// An empty optional means no answer yet, which keeps a pending call apart from one answered with
// false.
template <class T>
bool Arrived(const std::shared_ptr<std::optional<T>>& answer) {
    return answer->has_value();
}

}  // namespace

// Null without an application or without a registered service, so callers test it before use.
GameService* SocialAPIManager::Service() const { return HasApp() ? App().TryService<GameService>() : nullptr; }

// The debug flag makes this true even when there is no service, so a true result does not replace
// the null test on Service().
bool SocialAPIManager::IsAuthenticated() const {
    if (HasApp())
        if (const DebugData* debug = DebugData::Instance(App()); debug && debug->IsSingedInFlag) return true;
    const GameService* service = Service();
    return service && service->IsSignedIn();
}

void SocialAPIManager::ProcessAuthentication() { isFirstLogin = false; }

engine::Flow<> SocialAPIManager::Authenticate(std::function<void(bool)> onFinished) {
    InFlight busy(authenticating_, isAuthenticating);
    // The lambda holds its own reference to the slot, so an answer that comes after the flow is
    // destroyed still writes to live memory.
    auto answer = std::make_shared<std::optional<bool>>();
    if (GameService* service = Service())
        service->SignIn(*this, [answer](bool ok) { *answer = ok; }, serviceTimeLimit);
    else
        *answer = false;
    // Named before it is awaited: GCC 12 destroys a co_await temporary that
    // owns a shared_ptr twice (see the engine page on flows).
    auto arrived = engine::Wait::Until([answer] { return Arrived(answer); });
    co_await arrived;
    // Runs whatever the answer was, so isFirstLogin is cleared after a failed sign-in too.
    ProcessAuthentication();
    if (onFinished) onFinished(**answer);
}

engine::Flow<> SocialAPIManager::ReportScore(std::int64_t score, std::function<void(bool)> onFinished) {
    GameService* service = Service();
    // Refused before the busy flag is raised: the callback gets false at once, with no frame
    // waited.
    if (!service || !IsAuthenticated()) {
        if (onFinished) onFinished(false);
        co_return;
    }
    InFlight busy(reporting_, isReporting);
    auto answer = std::make_shared<std::optional<bool>>();
    service->PostScore(*this, androidLeaderboardId, score, [answer](bool ok) { *answer = ok; }, serviceTimeLimit);
    auto arrived = engine::Wait::Until([answer] { return Arrived(answer); });
    co_await arrived;
    if (onFinished) onFinished(**answer);
}

engine::Flow<> SocialAPIManager::GetScores(std::function<void(bool, std::vector<ScoreEntry>)> onFinished) {
    // No locals of their own inside the branches: GCC 12 destroys such
    // coroutine locals twice when a branch ends the coroutine.
    auto answer = std::make_shared<std::optional<engine::platform::ScoresAnswer>>();
    GameService* service = Service();
    // Both branches lead to a filled slot, so the wait below has one way to end and the callback
    // is reached from one place.
    if (service && IsAuthenticated())
        service->LoadScores(*this, androidLeaderboardId,
                            [answer](engine::platform::ScoresAnswer a) { *answer = std::move(a); }, serviceTimeLimit);
    else
        *answer = engine::platform::ScoresAnswer{};
    auto arrived = engine::Wait::Until([answer] { return Arrived(answer); });
    co_await arrived;
    // The entries are moved out to the callback; the slot is not read again after this.
    if (onFinished) onFinished((*answer)->ok, std::move((*answer)->entries));
}

// Returns a copy of the first entry with the local user's id. An empty id ends the search early,
// as it would otherwise match an entry that has no user id.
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
    auto rank = std::make_shared<std::optional<std::int64_t>>();
    // Kept apart from the rank because an answer without a rank is a valid end: a failed load, or
    // a player not in the list, gives answered true and rank empty, reported as false and 0. A
    // rank of 7 is reported as true and 7.
    auto answered = std::make_shared<bool>(false);
    GameService* service = Service();
    if (service && IsAuthenticated())
        service->LoadScores(*this, androidLeaderboardId,
                            [this, rank, answered](engine::platform::ScoresAnswer a) {
                                if (a.ok)
                                    if (const auto mine = GetUserScore(a.entries)) *rank = mine->rank;
                                *answered = true;
                            },
                            serviceTimeLimit);
    else
        *answered = true;
    auto arrived = engine::Wait::Until([answered] { return *answered; });
    co_await arrived;
    if (onFinished) onFinished(rank->has_value(), rank->value_or(0));
}

// Unlike the score flows this does not ask for a sign-in first; the result is the valid field of
// the service's answer.
engine::Flow<> SocialAPIManager::CheckLeaderboardProcess(std::function<void(bool)> onFinished) {
    GameService* service = Service();
    auto answer = std::make_shared<std::optional<bool>>();
    if (service)
        service->LoadTop(*this, androidLeaderboardId,
                         [answer](engine::platform::TopAnswer a) { *answer = a.valid; }, serviceTimeLimit);
    else
        *answer = false;
    auto arrived = engine::Wait::Until([answer] { return Arrived(answer); });
    co_await arrived;
    if (onFinished) onFinished(**answer);
}

// Asks the service itself, not IsAuthenticated(), so the debug flag alone does not open the view.
void SocialAPIManager::ShowLeaderboardUI(std::function<void()>) {
    GameService* service = Service();
    if (!service || !service->IsSignedIn()) return;
    service->ShowLeaderboard(*this, androidLeaderboardId,
                             [this](engine::platform::ViewStatus s) { LeaderboardCallbackForAndroid(s); });
}

// The condition is tested before the first frame is waited, so one that already holds returns at
// once. An empty condition waits until the summed frame times exceed timeLimit.
engine::Flow<> SocialAPIManager::Wait(std::function<bool()> breakCondition) {
    float waited = 0.0f;
    while (!(breakCondition && breakCondition()) && waited <= timeLimit) {
        co_await engine::Wait::NextFrame();
        waited += App().GetTime().deltaTime;
    }
}

// Both error statuses reach the listener as InternalError; a status not named in the switch is not
// passed on.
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
