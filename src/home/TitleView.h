#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "home/RankingDialog.h"
#include "result/AchievementWindow.h"

namespace zanbel {

// The home screen's nodes that its controller drives.
struct TitleView : engine::View {
    engine::Handle<engine::Node> canvas{this, "canvas"};
    engine::Handle<engine::Button> start{this, "start"};
    engine::HandleList<engine::Node> totalScore{this, "totalScore"};
    engine::HandleList<engine::Node> year{this, "year"};
    engine::HandleList<engine::Node> month{this, "month"};
    engine::HandleList<engine::Node> day{this, "day"};
    // The menu row: achievements, the gallery, the ranking view.
    engine::Handle<engine::Button> achievementButton{this, "achievementButton"};
    engine::Handle<engine::Button> illustrationButton{this, "illustrationButton"};
    engine::Handle<engine::Button> rankingButton{this, "rankingButton"};
    engine::Handle<AchievementWindow> achievementWindow{this, "achievementWindow"};
    engine::Handle<RankingDialog> rankingDialog{this, "rankingDialog"};

    // Declares the screen under the scene root and binds every handle.
    static void Build(engine::Node& root, TitleView& view);
};

}  // namespace zanbel
