#pragma once
#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "home/TitleView.h"

namespace zanbel {

// The home screen. It arrives under the black overlay (a fade-out or the
// first start), sets up the stored data and the digit rows, then uncovers
// the screen and starts the music; the start button fades to the play.
class AchievementController;

class TitleController : public engine::Component, public engine::ViewOwner {
public:
    using View = TitleView;
    TitleView view;

    const engine::View& GetView() const override { return view; }

    // Called once the view is built: wires the buttons.
    void OnViewBuilt();
    void Start() override;
    void OnStart();

    // Tap sound, then the achievements window with the highest rank.
    void ShowAchievementWindow();
    // Tap sound, then the fade to the gallery.
    void GoToIllustrationScene();
    // Tap sound, then the ranking view.
    void OnClickRankingButton();
    // The game service's leaderboard view over the game: makes sure the
    // player is signed in and the board answers, with the screen faded out
    // meanwhile. Once the fade-out has begun the screen always fades back in
    // with the music on, whatever the service answered or failed to answer.
    engine::Flow<> ProcessShowRanking();
    bool RankingInProgress() const { return ranking_; }

private:
    void PlayTap();
    engine::Flow<> RankingReturn();
    void ShowRankingDialog(int message);
    engine::Ref<AchievementController> achievements_;
    bool leaving_ = false;
    bool ranking_ = false;
    bool signedIn_ = false;
    bool boardValid_ = false;
};

}  // namespace zanbel
