#pragma once
#include "engine/core/Flow.h"

namespace engine {
class Component;
}

namespace zanbel {

struct HomeManagers;
struct TitleView;
class TitleGate;

// The home screen's ranking button: the game service's leaderboard view over
// the game, once the player is signed in and the board answers, with the
// screen faded out meanwhile; once the fade-out has begun the screen always
// fades back in. One request at a time, through the screen's gate.
class TitleRanking {
public:
    TitleRanking(engine::Component& host, TitleView& view, const HomeManagers& managers, TitleGate& gate);

    void OnClickRankingButton();
    engine::Flow<> ProcessShowRanking();
    // The ranking dialog with the sign-in message, open.
    void ShowRankingSignIn();
    // The ranking dialog saying the leaderboard could not be loaded, open.
    void ShowRankingLoadFailed();

private:
    engine::Component& host_;
    TitleView& view_;
    const HomeManagers& m_;
    TitleGate& gate_;
};

}  // namespace zanbel
