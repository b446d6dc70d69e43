/*
 * Shows the achievement list in a window, one rank at a time, with a dropdown for looking back at
 * earlier ranks. Declare describes the node tree and, in its last setup, adds the component, binds
 * its view and registers the listeners. SettingAchievements opens the window at the highest rank
 * reached, OnRankChosen swaps the page, and CloseAchievementWindow hides it. All three load a rank
 * into the shared AchievementDataManager, and the first two do so before the controller changes
 * the page.
 */
#include "result/AchievementWindow.h"

#include <memory>

#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "result/AchievementController.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"

namespace zanbel {

using namespace engine::layout;
using engine::Node;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;
using Key = AchievementSaveDataKey;

namespace {

// A full gauge is as wide as the full progress value, in canvas units.
constexpr float kGaugeWidth = 583;
// Leaves 130 inside the vertical padding of 20 on both sides, enough for the text (84), the gap
// (12) and the gauge track (30), 126 together.
constexpr float kRowHeight = 170;

// The returned setup writes through the slot later, when it runs on the node, so the slot must
// still exist then.
Decl::Setup Keep(Node** slot) {
    return [slot](Node& n) { *slot = &n; };
}

}  // namespace

// Describes one list entry and binds its nodes to the given row. At the list's full width of 920,
// the padding, icon, completion mark and two gaps leave 620 for the body, which holds the 583 wide
// track. The fill is anchored at the start, so a narrower fill keeps its left edge.
Decl AchievementWindow::Row(AchievementRow& row) {
    const TextStyle text{theme::TypeSmall, theme::Ink, false, HAlign::Left, VAlign::Middle};
    return widgets::Panel("Row", theme::SurfaceAlt).Height(Px(kRowHeight)).Children({
        engine::layout::Row("Line").Fill().Padding(20, 20).Spacing(20).Children({
            Box("Icon").Size(120, 120).AnchorY(Align::Center).With([](Node& n) {
                auto& image = n.AddComponent<engine::Image>();
                image.raycastTarget = false;
                image.preserveAspect = true;
            }).Bind(row.icon),
            Column("Body").Width(Grow()).Spacing(12).Children({
                widgets::Label("Text", "", text).Height(Px(84)).Bind(row.text),
                Stack("Track").Size(kGaugeWidth, 30).AnchorX(Align::Start)
                    .With(widgets::Picture("UI/Gauge", theme::Muted, 23)).Children({
                        Box("Fill").Width(Px(kGaugeWidth)).Anchor(Align::Start, Align::Fill)
                            .With(widgets::Picture("UI/Gauge", theme::Accent, 23)).Bind(row.gauge),
                    }),
            }),
            Box("Complete").Size(100, 100).AnchorY(Align::Center)
                .With(widgets::Picture("UI/Complete", theme::Surface, 0, true)).Bind(row.complete),
        }),
    });
}

Decl AchievementWindow::Declare(std::string name) {
    struct Parts {
        Node* rank = nullptr;
        Node* list = nullptr;
        Node* close = nullptr;
    };
    // Shared because the setups can run after Declare has returned. Keep stores only raw addresses
    // into this object; the copy captured by the last setup is what keeps it alive.
    auto parts = std::make_shared<Parts>();
    const TextStyle caption{theme::TypeLabel, theme::Ink, true, HAlign::Left, VAlign::Middle};
    return Stack(std::move(name)).Fill().Active(false).With(windowkit::Cover()).Children({
        // Below the home screen's top bar, so the version text stays in sight.
        widgets::Panel("Panel").Size(1000, 1700).Anchor(Align::Center, Align::End).Offset(0, -40).With(windowkit::Rise()).Children({
            Column("Body").Fill().Padding(40, 40).Spacing(theme::Gap).Children({
                windowkit::TitleTab("Title", "実績", 40),
                engine::layout::Row("Header").Height(Px(120)).Spacing(theme::Gap).Children({
                    widgets::Label("Caption", "ランク", caption).Width(Grow()),
                    Stack("Rank").Size(360, 120).AnchorY(Align::Center)
                        .With(widgets::PanelFace(theme::SurfaceAlt))
                        .With([](Node& n) {
                            auto& d = n.AddComponent<engine::Dropdown>();
                            // The path must match the names "Inner" and "Label" declared below; if
                            // the lookup fails, the dropdown gets no caption text.
                            if (Node* label = n.Find("Inner/Label")) d.captionText = label->GetComponent<engine::Text>();
                            d.itemHeight = 120;
                            d.itemFontSize = theme::TypeLabel;
                            d.itemTextColor = theme::Ink;
                            d.selectedItemColor = theme::SurfaceAlt;
                        })
                        .Children({engine::layout::Row("Inner").Fill().Padding(32, 0).Children({
                            widgets::Label("Label", "", caption).Width(Grow()),
                            widgets::Label("Arrow", "▼", {theme::TypeSmall, theme::InkSoft, false, HAlign::Right,
                                                           VAlign::Middle}).Width(Px(48)),
                        })})
                        .With(Keep(&parts->rank)),
                }),
                Stack("List").Height(Grow()).With([](Node& n) { n.AddComponent<engine::ScrollView>(); }).Children({
                    Box("Content").Height(Px(kRowHeight)).AnchorY(Align::Start),
                }).With(Keep(&parts->list)),
                windowkit::CloseButton("Close")
                    .With(Keep(&parts->close)),
            }),
        }),
    }).With([parts](Node& n) {
        // The kept pointers are dereferenced without a check, so the child nodes must exist before
        // this setup runs. The controller is not set here; without one, SettingAchievements
        // returns early and the window stays hidden.
        auto& w = n.AddComponent<AchievementWindow>();
        w.view.rank.BindFrom(*parts->rank);
        w.view.list.BindFrom(*parts->list);
        w.view.scroll.BindFrom(*parts->list);
        w.view.close.BindFrom(*parts->close);
        if (auto* scroll = w.view.scroll.Get()) scroll->content = parts->list->Find("Content");
        // Comes after the bindings, because listeners are added only to view parts that are
        // already bound.
        w.OnViewBuilt();
    });
}

// Meant to run once per window: a second call would add the listeners again, and one choice would
// be handled twice.
void AchievementWindow::OnViewBuilt() {
    if (view.rank) view.rank->onValueChanged.AddListener([this](int option) { OnRankChosen(option); });
    if (view.close) view.close->onClick.AddListener([this] { CloseAchievementWindow(); });
}

void AchievementWindow::Tap(bool cancel) {
    engine::Application& app = App();
    if (SoundManager* sound = SoundManager::Instance(app))
        if (SoundData* data = SoundData::Instance(app))
            sound->PlaySESound(cancel ? data->PersistentSes().cancel : data->PersistentSes().tap);
}

// The node's active flag is the only open state; SettingAchievements sets it and
// CloseAchievementWindow clears it.
bool AchievementWindow::IsOpen() const { return GetNode().ActiveSelf(); }

void AchievementWindow::SettingAchievements() {
    engine::Application& app = App();
    AchievementDataManager* manager = AchievementDataManager::Instance(app);
    if (!manager || !controller || !view.list) return;
    manager->SetAchievementData(app.Store().GetInt(Key::AchievementMaxNumber));
    controller->NextAchievementPage();
    // Read again after NextAchievementPage, so that the page and the dropdown use whatever rank is
    // stored by then.
    const int selected = app.Store().GetInt(Key::AchievementMaxNumber);
    controller->ChangePage(selected, *view.list, &AchievementWindow::Row);
    if (view.rank) {
        view.rank->ClearOptions();
        // Options are added from rank 1 up, so option index = rank - 1. With rank 5 reached there
        // are five options and index 4 is selected.
        for (int r = 1; r <= selected; ++r) view.rank->AddOption("ランク " + std::to_string(r));
        // Set without notifying, otherwise OnRankChosen would build the page a second time and
        // play the tap sound on opening.
        view.rank->SetValueWithoutNotify(selected - 1);
        view.rank->RefreshShownValue();
    }
    if (view.scroll) view.scroll->SetVerticalNormalizedPosition(1.0f);
    GetNode().SetActive(true);
}

// Option 0 is rank 1, hence the + 1. The sound comes last, so a choice that cannot be carried out
// stays silent.
void AchievementWindow::OnRankChosen(int option) {
    AchievementDataManager* manager = AchievementDataManager::Instance(App());
    if (!manager || !controller || !view.list) return;
    manager->SetAchievementData(option + 1);
    controller->ChangePage(option + 1, *view.list, &AchievementWindow::Row);
    if (view.scroll) view.scroll->SetVerticalNormalizedPosition(1.0f);
    Tap(false);
}

void AchievementWindow::CloseAchievementWindow() {
    Tap(true);
    // Browsing may have left an earlier rank loaded in the shared manager. If the highest rank is
    // 7 and rank 3 was being viewed, this puts 7 back for its other users.
    if (AchievementDataManager* manager = AchievementDataManager::Instance(App()))
        manager->SetAchievementData(App().Store().GetInt(Key::AchievementMaxNumber));
    if (view.scroll) view.scroll->SetVerticalNormalizedPosition(1.0f);
    GetNode().SetActive(false);
}

}  // namespace zanbel
