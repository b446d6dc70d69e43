/*
 * Puts the same notes, time limit and owner lifetime around each request to a backend. A request
 * notes itself in calls_, then goes through Run, which hands RunCall the limit, the failure value,
 * the caller's callback and a lambda that starts the backend method with the reply. Describe turns
 * an answer into short text for RunCall, so an answer type used with Run needs its own overload.
 */
#include "engine/platform/GameService.h"

namespace engine::platform {

const char* StatusText(RequestStatus s) {
    switch (s) {
        case RequestStatus::Success: return "success";
        case RequestStatus::TimedOut: return "timed-out";
        case RequestStatus::InternalError: return "internal-error";
        case RequestStatus::NotAuthorized: return "not-authorized";
        case RequestStatus::BadName: return "bad-name";
    }
    // Reached only by a value outside the enumerators; with no default in the switch, a compiler
    // can warn when a new status lacks a case.
    return "?";
}

std::string Describe(const ScoresAnswer& a) {
    return a.ok ? "ok " + std::to_string(a.entries.size()) + " entries" : "failed";
}
std::string Describe(const TopAnswer& a) {
    // Three outcomes are kept apart: a failed answer, a valid one from an empty board, and a valid
    // one with a score, such as "valid top 120".
    if (!a.valid) return "invalid";
    return a.top ? "valid top " + std::to_string(a.top->value) : "valid empty";
}
std::string Describe(const ViewStatus& s) {
    switch (s) {
        case ViewStatus::Closed: return "closed";
        case ViewStatus::InternalError: return "internal-error";
        case ViewStatus::NotAuthorized: return "not-authorized";
    }
    return "?";
}
std::string Describe(const OpenAnswer& a) {
    std::string s = StatusText(a.status);
    // The suffix is added for Success alone, since meta says nothing about the slot in a failed
    // answer.
    if (a.status == RequestStatus::Success) s += a.meta.exists ? " existing" : " new";
    return s;
}
std::string Describe(const ReadAnswer& a) {
    std::string s = StatusText(a.status);
    if (a.status == RequestStatus::Success) s += " " + std::to_string(a.bytes.size()) + " bytes";
    return s;
}
std::string Describe(const RequestStatus& s) { return StatusText(s); }
std::string Describe(const bool& ok) { return OkText(ok); }

namespace {
template <class T, class Start>
void Run(PlatformCalls& calls, const LifeTokenOwner& owner, const char* name, double limit, T failure,
         std::function<void(T)> done, Start start) {
    // Describe is an overload set and cannot be passed by name, so the lambda picks the overload
    // for T.
    RunCall<T>(calls, owner, name, limit, failure, std::move(done), [](const T& v) { return Describe(v); }, start);
}
}  // namespace

// Takes ownership of the backend, while calls_ is only a reference and has to outlive this
// service.
GameService::GameService(Application& app, std::unique_ptr<GameServiceBackend> backend)
    : calls_(PlatformCalls::Of(app)), backend_(std::move(backend)) {}

void GameService::SignIn(const LifeTokenOwner& owner, std::function<void(bool)> done, double limit) {
    calls_.Note("sign-in");
    Run<bool>(calls_, owner, "sign-in", limit, false, std::move(done), [&](Reply<bool> r) { backend_->SignIn(r); });
}

void GameService::PostScore(const LifeTokenOwner& owner, const std::string& board, std::int64_t score,
                            std::function<void(bool)> done, double limit) {
    calls_.Note("leaderboard post " + std::to_string(score));
    // The start lambda borrows board and score by reference, as the ones below do with their
    // arguments, so it is valid only until this method returns. The reply goes to the backend by
    // value and may be kept for a later answer.
    Run<bool>(calls_, owner, "post", limit, false, std::move(done),
              [&](Reply<bool> r) { backend_->PostScore(board, score, r); });
}

void GameService::LoadScores(const LifeTokenOwner& owner, const std::string& board,
                             std::function<void(ScoresAnswer)> done, double limit) {
    calls_.Note("leaderboard load");
    Run<ScoresAnswer>(calls_, owner, "load", limit, ScoresAnswer{}, std::move(done),
                      [&](Reply<ScoresAnswer> r) { backend_->LoadScores(board, r); });
}

void GameService::LoadTop(const LifeTokenOwner& owner, const std::string& board, std::function<void(TopAnswer)> done,
                          double limit) {
    calls_.Note("leaderboard load-top");
    // The call name is "load", as in LoadScores; the note above tells the two apart.
    Run<TopAnswer>(calls_, owner, "load", limit, TopAnswer{}, std::move(done),
                   [&](Reply<TopAnswer> r) { backend_->LoadTop(board, r); });
}

void GameService::ShowLeaderboard(const LifeTokenOwner& owner, const std::string& board,
                                  std::function<void(ViewStatus)> done, double limit) {
    calls_.Note("leaderboard view");
    // ViewStatus has no value for a timeout, so a view that does not open in time answers
    // InternalError.
    Run<ViewStatus>(calls_, owner, "view", limit, ViewStatus::InternalError, std::move(done),
                    [&](Reply<ViewStatus> r) { backend_->ShowLeaderboard(board, r); });
}

void GameService::OpenSave(const LifeTokenOwner& owner, const std::string& name, ConflictPolicy policy,
                           std::function<void(OpenAnswer)> done, double limit) {
    calls_.Note("saved-game open " + name);
    // TimedOut is the answer when the limit passes, while a backend's own failures arrive with
    // their own status. The meta is then empty, its name included.
    Run<OpenAnswer>(calls_, owner, "open-save", limit, OpenAnswer{RequestStatus::TimedOut, {}}, std::move(done),
                    [&](Reply<OpenAnswer> r) { backend_->OpenSave(name, policy, r); });
}

void GameService::ReadSave(const LifeTokenOwner& owner, const SavedGameMeta& game,
                           std::function<void(ReadAnswer)> done, double limit) {
    calls_.Note("saved-game read " + game.name);
    Run<ReadAnswer>(calls_, owner, "read-save", limit, ReadAnswer{RequestStatus::TimedOut, {}}, std::move(done),
                    [&](Reply<ReadAnswer> r) { backend_->ReadSave(game, r); });
}

void GameService::CommitSave(const LifeTokenOwner& owner, const SavedGameMeta& game, const std::string& description,
                             const std::string& bytes, std::function<void(RequestStatus)> done, double limit) {
    calls_.Note("saved-game commit " + game.name + " " + std::to_string(bytes.size()));
    // TimedOut tells only that no answer came in time: the backend may still have stored the
    // bytes.
    Run<RequestStatus>(calls_, owner, "commit-save", limit, RequestStatus::TimedOut, std::move(done),
                       [&](Reply<RequestStatus> r) { backend_->CommitSave(game, description, bytes, r); });
}

void GameService::DeleteSave(const LifeTokenOwner& owner, const SavedGameMeta& game,
                             std::function<void(RequestStatus)> done, double limit) {
    calls_.Note("saved-game delete " + game.name);
    Run<RequestStatus>(calls_, owner, "delete-save", limit, RequestStatus::TimedOut, std::move(done),
                       [&](Reply<RequestStatus> r) { backend_->DeleteSave(game, r); });
}

}  // namespace engine::platform
