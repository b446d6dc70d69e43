#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "home/RankingDialog.h"
#include "result/AchievementWindow.h"

namespace zanbel {

class ItemGetPopup;
class ItemWindow;

// The home screen's nodes that its controller drives.
struct TitleView : engine::View {
    engine::Handle<engine::Node> canvas{this, "canvas"};
    engine::Handle<engine::Button> start{this, "start"};
    // The cloud backup and restore buttons.
    engine::Handle<engine::Button> backup{this, "backup"};
    engine::Handle<engine::Button> restore{this, "restore"};
    engine::HandleList<engine::Node> totalScore{this, "totalScore"};
    engine::HandleList<engine::Node> year{this, "year"};
    engine::HandleList<engine::Node> month{this, "month"};
    engine::HandleList<engine::Node> day{this, "day"};
    // The menu row under the start button.
    engine::Handle<engine::Button> rouletteButton{this, "rouletteButton"};
    engine::Handle<engine::Button> itemButton{this, "itemButton"};
    engine::Handle<engine::Button> shareButton{this, "shareButton"};
    engine::Handle<ItemWindow> itemWindow{this, "itemWindow"};
    engine::Handle<engine::Button> itemCloseButton{this, "itemCloseButton"};
    engine::Handle<ItemGetPopup> itemGetPopup{this, "itemGetPopup"};
    engine::Handle<engine::Button> itemGetClose{this, "itemGetClose"};
    // The second row: achievements, the gallery, the ranking view.
    engine::Handle<engine::Button> achievementButton{this, "achievementButton"};
    engine::Handle<engine::Button> illustrationButton{this, "illustrationButton"};
    engine::Handle<engine::Button> rankingButton{this, "rankingButton"};
    engine::Handle<AchievementWindow> achievementWindow{this, "achievementWindow"};
    engine::Handle<RankingDialog> rankingDialog{this, "rankingDialog"};

    // Declares the screen under the scene root and binds every handle.
    static void Build(engine::Node& root, TitleView& view);
};

}  // namespace zanbel
