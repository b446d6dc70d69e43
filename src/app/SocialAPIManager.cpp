/*
 * Turns the game service's callbacks into flows: a method starts the platform call inside an
 * Answer and awaits it, so each result stays with its own call. Where the service cannot be asked,
 * the code answers with a failure value itself, because the awaiting flow continues only once it
 * is answered. Sign-ins and posts also hold an InFlight, which keeps the public busy flags in step
 * with their counters.
 */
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
    // Two overlapping calls take the count through 1, 2, 1, 0, and the flag falls only at 0;
    // setting a plain bool would let the first to end clear it for both.
    InFlight(int& count, bool& flag) : count_(count), flag_(flag) { flag_ = ++count_ > 0; }
    ~InFlight() { flag_ = --count_ > 0; }
    // A copy would count down a second time without having counted up.
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    // These refer to the manager's own fields, so the manager must outlive the flows that hold an
    // InFlight.
    int& count_;
    bool& flag_;
};

}  // namespace

// Null stands for both no application and no game service, so callers need a single check.
GameService* SocialAPIManager::Service() const { return HasApp() ? App().TryService<GameService>() : nullptr; }

// The switch is asked first and can answer true with no service present, so callers that go on to
// use the service test its pointer as well.
bool SocialAPIManager::IsAuthenticated() const {
    if (signedInSwitch_ && signedInSwitch_()) return true;
    const GameService* service = Service();
    return service && service->IsSignedIn();
}

// SignIn calls this after a failed sign-in too, so isFirstLogin means that no attempt has ended
// yet.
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

engine::Flow<bool> SocialAPIManager::ReportScore(std::int64_t score) {
    GameService* service = Service();
    if (!service || !IsAuthenticated()) co_return false;
    // Taken after the early return, so a refused post never raises isReporting.
    InFlight busy(reporting_, isReporting);
    auto posted = engine::Answer<bool>([this, service, score](engine::AnswerCallback<bool> done) {
        service->PostScore(*this, androidLeaderboardId, score, std::move(done), serviceTimeLimit);
    });
    co_return co_await posted;
}

engine::Flow<engine::platform::ScoresAnswer> SocialAPIManager::GetScores() {
    using engine::platform::ScoresAnswer;
    auto loaded = engine::Answer<ScoresAnswer>([this](engine::AnswerCallback<ScoresAnswer> done) {
        GameService* service = Service();
        if (service && IsAuthenticated())
            service->LoadScores(*this, androidLeaderboardId, std::move(done), serviceTimeLimit);
        else
            done(ScoresAnswer{});
    });
    co_return co_await loaded;
}

std::optional<SocialAPIManager::ScoreEntry> SocialAPIManager::GetUserScore(const std::vector<ScoreEntry>& scores) const {
    const GameService* service = Service();
    const std::string me = service ? service->LocalUserId() : std::string();
    // Without this, an entry with an empty user id would pass for the local user.
    if (me.empty()) return std::nullopt;
    for (const auto& entry : scores)
        if (entry.userId == me) return entry;
    return std::nullopt;
}

engine::Flow<std::optional<std::int64_t>> SocialAPIManager::GetMyRank() {
    // The rank is found in the platform's answer itself, so no list of
    // scores crosses a suspension of this flow.
    using Rank = std::optional<std::int64_t>;
    auto found = engine::Answer<Rank>([this](engine::AnswerCallback<Rank> done) {
        GameService* service = Service();
        if (!service || !IsAuthenticated()) return done(std::nullopt);
        service->LoadScores(
            *this, androidLeaderboardId,
            [this, done = std::move(done)](engine::platform::ScoresAnswer a) {
                // Stays empty when the load failed or the user is not among the entries. The
                // number is the entry's own rank field, not its position in the list.
                Rank rank;
                if (a.ok)
                    if (const auto mine = GetUserScore(a.entries)) rank = mine->rank;
                done(rank);
            },
            serviceTimeLimit);
    });
    co_return co_await found;
}

engine::Flow<bool> SocialAPIManager::CheckLeaderboard() {
    auto checked = engine::Answer<bool>([this](engine::AnswerCallback<bool> done) {
        GameService* service = Service();
        // Sign-in is not checked here, unlike in GetScores; a signed-out player's request still
        // goes to the service.
        if (!service) return done(false);
        service->LoadTop(
            *this, androidLeaderboardId, [done = std::move(done)](engine::platform::TopAnswer a) { done(a.valid); },
            serviceTimeLimit);
    });
    co_return co_await checked;
}

void SocialAPIManager::ShowLeaderboardUI(std::function<void()>) {
    GameService* service = Service();
    // Asks the service itself and not IsAuthenticated, so the developer switch alone does not open
    // the view.
    if (!service || !service->IsSignedIn()) return;
    service->ShowLeaderboard(*this, androidLeaderboardId,
                             [this](engine::platform::ViewStatus s) { LeaderboardCallbackForAndroid(s); });
}

engine::Flow<> SocialAPIManager::Wait(std::function<bool()> breakCondition) {
    float waited = 0.0f;
    // The condition is tested before the first frame, so one that already holds costs no wait; an
    // empty one waits out the limit. With a limit of 3 and frames of 0.5 seconds, 3.0 still passes
    // the test and the loop ends at 3.5, after seven frames.
    while (!(breakCondition && breakCondition()) && waited <= timeLimit) {
        co_await engine::Wait::NextFrame();
        waited += App().GetTime().deltaTime;
    }
}

void SocialAPIManager::LeaderboardCallbackForAndroid(engine::platform::ViewStatus status) {
    if (!onLeaderboardStatusChanged) return;
    // Both error statuses become InternalError, so the listener cannot tell a missing
    // authorization from other failures.
    switch (status) {
        case engine::platform::ViewStatus::Closed: onLeaderboardStatusChanged(LeaderboardStatus::Closed); break;
        case engine::platform::ViewStatus::InternalError:
        case engine::platform::ViewStatus::NotAuthorized:
            onLeaderboardStatusChanged(LeaderboardStatus::InternalError);
            break;
    }
}

}  // namespace zanbel
