/*
 * Shows the stored rank's picture under a grid of numbered panels and takes away those already
 * earned. Start reads the shown and the highest rank from the store and hands both to
 * CreatePanels, which builds one panel per entry of the manager's list. At the highest rank this
 * also starts a delayed flow ending in StartAnimation, which plays the new removals and passes the
 * changed states to SaveIllustrationValue. Both ways back meet in BackTitle, gated by swipechecker
 * and onceClick.
 */
#include "result/IllustrationController.h"

#include "app/EventTrigger.h"
#include "app/FadeManagement.h"
#include "common/SavePolicy.h"
#include "common/SceneNames.h"
#include "common/Theme.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"

namespace zanbel {

using Key = AchievementSaveDataKey;
namespace layout = engine::layout;

void IllustrationController::OnViewBuilt() {
    view.back->onClick.AddListener([this] { BackTitle(); });
    view.swipe->AddBeginDrag([this] { BeginSwipe(); });
    view.swipe->AddEndDrag([this] { EndSwipe(); });
}

void IllustrationController::Start() {
    engine::Application& app = App();
    // CreatePanels only appends to this list, so it is emptied before the call.
    panel.clear();
    const int now = app.Store().GetInt(Key::AchievementNumber);
    const int max = app.Store().GetInt(Key::AchievementMaxNumber);
    ChangeillustImage("illust/" + std::to_string(now));
    view.rankLabel->text = "ランク " + std::to_string(now);
    if (FadeManagement* fade = FadeManagement::Instance(app))
        fade->FadeIn();
    else
        app.ReportFault("the gallery has no FadeManagement");
    CreatePanels(now, max);
}

// Polls every frame; BackTitle's own flags make repeated presses harmless.
void IllustrationController::Update() {
    // The device's back key is the way back too.
    if (App().GetInput().BackPressed()) BackTitle();
}

void IllustrationController::ChangeillustImage(const std::string& imageName) {
    // A rank without a picture shows none; its panels still work.
    view.picture->SetSprite(App().Res().LoadTexture(imageName));
}

// Entry k of the list, of the states and of panels_ all mean the same achievement, so their order
// must stay in step. With 4 columns, for example, 10 entries would give rows of 4, 4 and 2.
void IllustrationController::CreatePanels(int nowpage, int maxpage) {
    AchievementDataManager* manager = AchievementDataManager::Instance(App());
    if (!manager) {
        App().ReportFault("the gallery has no AchievementDataManager");
        return;
    }
    const auto lines = manager->GetList();
    const auto states = manager->GetIllustrationValue();

    // Rows of IllustColumns panels over the picture; a short last row
    // stretches its panels, so every piece of the picture has one.
    panels_.clear();
    for (const auto& child : view.panels->Children()) child->Destroy();
    layout::Decl grid = layout::Column("Grid").Fill();
    const std::size_t columns = theme::IllustColumns;
    for (std::size_t start = 0; start < lines.size(); start += columns) {
        layout::Decl row = layout::Row("Row" + std::to_string(start / columns + 1)).Height(layout::Grow());
        for (std::size_t i = start; i < lines.size() && i < start + columns; ++i) {
            // The template binds to the handles inside this object, so its address must not move
            // while the vector grows; that is why each panel is allocated on its own.
            panels_.push_back(std::make_unique<IllustrationPanel>());
            row.Child(IllustrationPanelDecl("Panel" + std::to_string(i + 1), *panels_.back()).Width(layout::Grow()));
        }
        grid.Child(std::move(row));
    }
    // The handles in panels_ are filled as the layout is built, so the loop that reads them has to
    // follow.
    layout::Build(*view.panels, grid);

    for (std::size_t k = 0; k < panels_.size(); ++k) {
        IllustrationPanel& p = *panels_[k];
        // Shown rank 2 of highest 3 clears every panel whatever the states say. Shown 3 of 3 with
        // states "true", "false" clears only the first; a panel without a state stays covered.
        const bool removed = nowpage < maxpage || (k < states.size() && states[k] == "true");
        if (removed) {
            if (p.animator) p.animator->SetEnabled(false);
            if (p.image) p.image->color = {255, 255, 255, 0};
            if (p.number) p.number->color = {255, 255, 255, 0};
        }
        if (p.number) p.number->text = std::to_string(k + 1);
        panel.push_back(p.node.Get());
    }
    // The stored states belong to the highest rank, and StartAnimation does not check the rank
    // itself, so this test keeps lower ranks out of it.
    if (nowpage >= maxpage) StartFlow(AnimationStartTiming());
}

engine::Flow<> IllustrationController::AnimationStartTiming() {
    co_await engine::Wait::Seconds(AnimationDelay);
    StartAnimation();
}

// Goes as far as the shortest of the three lists. With states "false", "true", "false" and gauges
// full, full and partly filled, only the first panel plays and turns "true"; the second is already
// gone and the third waits.
void IllustrationController::StartAnimation() {
    AchievementDataManager* manager = AchievementDataManager::Instance(App());
    if (!manager) return;
    const auto lines = manager->GetList();
    const auto values = manager->GetAchievementValue();
    const auto stored = manager->GetIllustrationValue();
    std::vector<std::string> states(stored.begin(), stored.end());
    for (std::size_t k = 0; k < lines.size() && k < values.size() && k < states.size(); ++k) {
        if (states[k] != "false" || !(values[k] >= manager->maxGaugeValue)) continue;
        if (k < panels_.size() && panels_[k]->animator) panels_[k]->animator->Play("illustrationPanel");
        states[k] = "true";
    }
    SaveIllustrationValue(states);
}

// The manager receives the states before the save point, so that a save made there can contain
// them.
void IllustrationController::SaveIllustrationValue(const std::vector<std::string>& illustrationList) {
    AchievementDataManager* manager = AchievementDataManager::Instance(App());
    if (!manager) return;
    manager->SetIllustrationValue(illustrationList);
    SaveAt(App(), SavePoint::IllustrationUnlocked);
}

// The flag drops before the fade begins, so a second tap or key press during the fade does not
// start another scene change.
void IllustrationController::BackTitle() {
    if (swipechecker != 1 || onceClick != 1) return;
    onceClick = 0;
    if (FadeManagement* fade = FadeManagement::Instance(App())) fade->FadeOutWithScene(SceneNames::Title);
}

}  // namespace zanbel
