#pragma once
#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "home/TitleView.h"
#include "items/ItemData.h"

namespace zanbel {

class CloudWindowsController;

// The home screen. It arrives under the black overlay (a fade-out or the
// first start), sets up the stored data and the digit rows, then uncovers
// the screen and starts the music; the start button fades to the play. Its
// menu row reaches the prize wheel, the item window and a share.
class AchievementController;
class SNSShare;

class TitleController : public engine::Component, public engine::ViewOwner {
public:
    using View = TitleView;
    TitleView view;
    float itemGetDelay = 0.5f;  // seconds before the item-got popup opens

    const engine::View& GetView() const override { return view; }

    // Called once the view is built: wires the buttons.
    void OnViewBuilt();
    void Start() override;
    void OnStart();
    void OnClickRoulette();
    void OnClickItem();
    void OnClickItemClose();
    // The share button: the title with a screenshot (the other two shares
    // come with the record window).
    void OnClickShare();
    // The day's share bonus, run after each share was handed over: one
    // random item on the first share of a day.
    void OnClickSNSShare();
    // True when no window of the screen is open.
    bool CheckOtherOpenWindow() const;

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
    engine::Flow<> RankingReturn();
    void ShowRankingDialog(int message);
    engine::Ref<AchievementController> achievements_;
    bool ranking_ = false;
    bool signedIn_ = false;
    bool boardValid_ = false;
    engine::Flow<> StartOpenItemGetPopup(ItemData::ItemType type);
    // Draws the total score and today's date from the store and the clock.
    void DrawNumbers();

    bool leaving_ = false;
    SNSShare* share_ = nullptr;
    // The cloud backup's windows, drawn above the screen.
    engine::Ref<CloudWindowsController> cloud_;
};

}  // namespace zanbel
