/*
 * Answers the game-service calls from memory, so that a test controls each outcome. A call is
 * recorded in calls before anything can stop it, then passes its mode through Decide, then the
 * sign-in check, and only then touches boards or slots. SignIn therefore has to succeed before the
 * other calls give more than their not-signed-in answer. Replies run inside the call itself,
 * except those held back by the Never mode or by a shown view.
 */
#include "engine/platform/FakeGameService.h"

#include <algorithm>

namespace engine::platform {

// Names without a set mode answer normally. The names are those passed here, such as "post", not
// the text recorded in calls, such as "post 120".
CallMode FakeGameService::ModeOf(const std::string& call) const {
    auto it = modes_.find(call);
    return it == modes_.end() ? CallMode::Ok : it->second;
}

namespace {
// Decides a call by its mode: true when the fake should answer normally.
template <class T>
bool Decide(CallMode mode, Reply<T>& reply, T failure, std::vector<Reply<T>>* held = nullptr) {
    if (mode == CallMode::Fail) {
        reply(failure);
        return false;
    }
    // Without a held list the reply is not kept, as in the loads, the view, OpenSave and ReadSave.
    if (mode == CallMode::Never) {
        if (held) held->push_back(reply);
        return false;
    }
    return true;
}
}  // namespace

void FakeGameService::SignIn(Reply<bool> reply) {
    calls.push_back("sign-in");
    if (!Decide(ModeOf("sign-in"), reply, false, &heldBool)) return;
    signedIn_ = true;
    reply(true);
}

void FakeGameService::PostScore(const std::string& board, std::int64_t score, Reply<bool> reply) {
    calls.push_back("post " + std::to_string(score));
    if (!Decide(ModeOf("post"), reply, false, &heldBool)) return;
    if (!signedIn_) return reply(false);
    auto& best = boards[board][userId];
    // A new player starts at 0 through operator[], and a lower score changes nothing: 120 then 80
    // leaves 120.
    best = std::max(best, score);
    reply(true);
}

namespace {
std::vector<ScoreEntry> Ranked(const std::map<std::string, std::int64_t>& board) {
    std::vector<ScoreEntry> out;
    for (const auto& [user, value] : board) out.push_back({user, user, 0, value});
    // The map yields users in id order and the stable sort keeps that order between equal scores,
    // so the result is the same on each run.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.value > b.value; });
    // A rank is one more than the number of strictly higher scores: 50, 50, 30 get 1, 1, 3.
    for (auto& e : out)
        e.rank = 1 + std::count_if(out.begin(), out.end(), [&](const auto& o) { return o.value > e.value; });
    return out;
}
}  // namespace

void FakeGameService::LoadScores(const std::string& board, Reply<ScoresAnswer> reply) {
    calls.push_back("load " + board);
    if (!Decide(ModeOf("load"), reply, ScoresAnswer{})) return;
    if (!signedIn_) return reply(ScoresAnswer{});
    reply(ScoresAnswer{true, Ranked(boards[board])});
}

void FakeGameService::LoadTop(const std::string& board, Reply<TopAnswer> reply) {
    calls.push_back("load-top " + board);
    // Shares the "load" mode with LoadScores, so one Set covers both.
    if (!Decide(ModeOf("load"), reply, TopAnswer{})) return;
    if (!signedIn_) return reply(TopAnswer{});
    TopAnswer a{true, std::nullopt};
    auto r = Ranked(boards[board]);
    if (!r.empty()) a.top = r.front();
    reply(a);
}

void FakeGameService::ShowLeaderboard(const std::string& board, Reply<ViewStatus> reply) {
    calls.push_back("view " + board);
    if (!Decide(ModeOf("view"), reply, ViewStatus::InternalError)) return;
    if (!signedIn_) return reply(ViewStatus::NotAuthorized);
    // The limit has to stop before the reply is parked, since the view stays open until the test
    // answers shownView.
    reply.StopTimeLimit();
    shownView = reply;
}

void FakeGameService::OpenSave(const std::string& name, ConflictPolicy, Reply<OpenAnswer> reply) {
    calls.push_back("open " + name);
    if (!Decide(ModeOf("open-save"), reply, OpenAnswer{RequestStatus::InternalError, {}})) return;
    if (!signedIn_) return reply(OpenAnswer{RequestStatus::NotAuthorized, {}});
    auto it = slots.find(name);
    SavedGameMeta m;
    m.name = name;
    // An unknown name still opens with Success; its meta carries only the name, and exists stays
    // false.
    if (it != slots.end()) m = it->second.first;
    reply(OpenAnswer{RequestStatus::Success, m});
}

void FakeGameService::ReadSave(const SavedGameMeta& game, Reply<ReadAnswer> reply) {
    calls.push_back("read " + game.name);
    if (!Decide(ModeOf("read-save"), reply, ReadAnswer{RequestStatus::InternalError, {}})) return;
    if (!signedIn_) return reply(ReadAnswer{RequestStatus::NotAuthorized, {}});
    auto it = slots.find(game.name);
    reply(ReadAnswer{RequestStatus::Success, it == slots.end() ? std::string() : it->second.second});
}

void FakeGameService::CommitSave(const SavedGameMeta& game, const std::string& description, const std::string& bytes,
                                 Reply<RequestStatus> reply) {
    calls.push_back("commit " + game.name + " " + std::to_string(bytes.size()));
    if (!Decide(ModeOf("commit-save"), reply, RequestStatus::InternalError, &heldStatus)) return;
    if (!signedIn_) return reply(RequestStatus::NotAuthorized);
    SavedGameMeta m{game.name, description, "2026/01/01 00:00:00", static_cast<std::int64_t>(bytes.size()), true};
    slots[game.name] = {m, bytes};
    reply(RequestStatus::Success);
}

void FakeGameService::DeleteSave(const SavedGameMeta& game, Reply<RequestStatus> reply) {
    calls.push_back("delete " + game.name);
    if (!Decide(ModeOf("delete-save"), reply, RequestStatus::InternalError, &heldStatus)) return;
    if (!signedIn_) return reply(RequestStatus::NotAuthorized);
    slots.erase(game.name);
    reply(RequestStatus::Success);
}

}  // namespace engine::platform
