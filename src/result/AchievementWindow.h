#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/View.h"
#include "result/AchievementPages.h"

namespace engine {
class Button;
class Dropdown;
class ScrollView;
}  // namespace engine

namespace zanbel {

class AchievementController;

struct AchievementWindowView : engine::View {
    engine::Handle<engine::Dropdown> rank{this, "rank"};
    engine::Handle<engine::Node> list{this, "list"};  // the scroll view's node
    engine::Handle<engine::ScrollView> scroll{this, "scroll"};
    engine::Handle<engine::Button> close{this, "close"};
};

// The home screen's achievements window: the list of one rank with a rank
// drop-down. Opening it advances the rank when the highest is complete and
// shows the highest; choosing a rank shows that one; closing it loads the
// highest again, so "AchievementNumber" (the rank the gallery shows) is the
// highest whenever the window is shut.
class AchievementWindow : public engine::Component, public engine::ViewOwner {
public:
    AchievementWindowView view;
    engine::Ref<AchievementController> controller;

    const engine::View& GetView() const override { return view; }

    // The window as a declaration, hidden; bind a Handle<AchievementWindow> to it.
    static engine::layout::Decl Declare(std::string name);
    // The template of one row of the list.
    static engine::layout::Decl Row(AchievementRow& row);

    // Loads the highest rank, advances it when complete, builds its page,
    // fills the drop-down and shows the window.
    void SettingAchievements();
    // The drop-down's option i: rank i + 1.
    void OnRankChosen(int option);
    void CloseAchievementWindow();
    bool IsOpen() const;

private:
    void OnViewBuilt();
    void Tap(bool cancel);
};

}  // namespace zanbel
