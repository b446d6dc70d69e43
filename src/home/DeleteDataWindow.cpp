/*
 * Lets the player choose one kind of data to delete and confirm it in a popup. A switch change
 * sets the window's type, which is copied to the popup and decides whether the delete button can
 * be used; the popup's yes then hands that type to the deleter and shows a notice of the outcome.
 * Declare describes the node tree and wires both components once the nodes exist. The deleter is
 * not set here, so the owner has to supply it before yes can delete anything.
 */
#include "home/DeleteDataWindow.h"

#include <array>
#include <memory>

#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "home/TitleView.h"

namespace zanbel {
namespace {

// Stays silent when either sound manager is missing, so the window also works without them.
void Play(engine::Application& app, bool tap) {
    SoundManager* sound = SoundManager::Instance(app);
    SoundData* data = SoundData::Instance(app);
    if (sound && data) sound->PlaySESound(tap ? data->PersistentSes().tap : data->PersistentSes().cancel);
}

}  // namespace

// Starts each opening with nothing chosen, so a choice from an earlier visit cannot arm the delete
// button. The switches are cleared without notification, and wiring_ makes the handler ignore a
// change that arrives meanwhile. The type and the button are set by hand for that reason, before
// the node becomes visible.
void DeleteDataWindow::Open() {
    wiring_ = true;
    for (auto& t : toggles)
        if (t) t->SetIsOnWithoutNotify(false);
    wiring_ = false;
    type = DeleteType::None;
    if (DeleteDataPopup* p = popup) p->DeleteType = type;
    UpdateButtons();
    GetNode().SetActive(true);
}

void DeleteDataWindow::Close() { GetNode().SetActive(false); }

// Tests the whole hierarchy, so this is also false while a parent node is hidden.
bool DeleteDataWindow::IsOpen() const { return GetNode().ActiveInHierarchy(); }

// Handles both the switch that goes on and the one that goes off. When the choice moves from
// switch 0 to switch 2, two calls can arrive in either order, and both orders end with type 3: the
// call for 2 sets it directly, and the call for 0 looks for a switch that is still on. The range
// test has to precede the array access.
void DeleteDataWindow::OnToggleValueChanged(int toggleIndex) {
    if (wiring_ || toggleIndex < 0 || toggleIndex > 2) return;
    const engine::Toggle* t = toggles[static_cast<std::size_t>(toggleIndex)];
    if (t && t->IsOn()) {
        // The enum keeps 0 for None, so switch 0 gives 1, switch 1 gives 2 and switch 2 gives 3.
        // The order of the rows in Declare must match the enum.
        type = static_cast<DeleteType>(toggleIndex + 1);
    } else {
        // Switching the chosen one off disarms the deletion unless another is on.
        bool anyOn = false;
        for (std::size_t i = 0; i < toggles.size(); ++i)
            if (toggles[i] && toggles[i]->IsOn()) {
                type = static_cast<DeleteType>(i + 1);
                anyOn = true;
            }
        if (!anyOn) type = DeleteType::None;
    }
    if (DeleteDataPopup* p = popup) p->DeleteType = type;
    UpdateButtons();
}

// Derives the button's state and look from type alone, so it has to be called after each change of
// type. The image is looked up on the button's own node; without an application the picture stays
// and only the colour changes.
void DeleteDataWindow::UpdateButtons() {
    engine::Button* b = deleteButton;
    if (!b) return;
    const bool usable = type != DeleteType::None;
    b->SetInteractable(usable);
    if (auto* img = b->GetNode().GetComponent<engine::Image>()) {
        if (engine::Application* app = b->GetNode().App())
            img->sprite = app->Res().LoadTexture(usable ? "UI/Button" : "UI/ButtonGray");
        img->color = usable ? theme::Surface : theme::Muted;
    }
}

// Opens the question above the window, which stays open beneath it. The type is handed over once
// more so that the popup asks about the current choice.
void DeleteDataWindow::OnClickDeleteButton() {
    if (type == DeleteType::None) return;
    Play(App(), true);
    if (DeleteDataPopup* p = popup) {
        p->DeleteType = type;
        p->Open();
    }
}

void DeleteDataWindow::OnClickDontDeleteButton() {
    Play(App(), false);
    Close();
}

void DeleteDataPopup::Open() { GetNode().SetActive(true); }
void DeleteDataPopup::Close() { GetNode().SetActive(false); }
bool DeleteDataPopup::IsOpen() const { return GetNode().ActiveInHierarchy(); }

// busy_ is set before the deletion and cleared at the end of ShowDeleted, so a second yes, or a
// no, during the notice does nothing. The deleter runs to its end before the notice starts.
// Without a deleter the result counts as failed and the failure notice is shown.
void DeleteDataPopup::OnClickYesButton() {
    if (busy_ || DeleteType == DeleteDataWindow::DeleteType::None) return;
    busy_ = true;
    Play(App(), true);
    const bool deleted = deleter && deleter(DeleteType);
    StartFlow(ShowDeleted(deleted));
}

void DeleteDataPopup::OnClickNoButton() {
    if (busy_) return;
    Play(App(), false);
    Close();
}

// Shows one notice for a while, then closes the popup and accepts presses again. With the default
// of 0.5 seconds a success shows for 0.5 and a failure for 1.5 seconds, as its text is longer to
// read. A missing notice node does not shorten the wait.
engine::Flow<> DeleteDataPopup::ShowDeleted(bool deleted) {
    engine::Node* notice = deleted ? deletedWindow.Get() : failedWindow.Get();
    if (notice) notice->SetActive(true);
    co_await engine::Wait::Seconds(showingDeletedWindowDuration * (deleted ? 1.0f : 3.0f));
    if (notice) notice->SetActive(false);
    busy_ = false;
    Close();
}

// Nothing is created here: the With callbacks run when the nodes are made. Components are attached
// from the inside out, and each outer callback uses references the inner ones have caught, so it
// relies on the callbacks of a node's children having run before its own.
engine::layout::Decl DeleteDataWindow::Declare(std::string name) {
    using namespace engine::layout;
    using widgets::Label;
    using HAlign = engine::Text::HorizontalAlignment;
    using VAlign = engine::Text::VerticalAlignment;
    const widgets::TextStyle choice{theme::TypeChoice, theme::Ink, true, HAlign::Left, VAlign::Middle};
    const widgets::TextStyle message{theme::TypeChoice, theme::Ink, false, HAlign::Center, VAlign::Middle};
    const widgets::TextStyle notice{theme::TypeChoice, theme::OnDark, true, HAlign::Center, VAlign::Middle};

    // The parts the window and its popup drive, caught as they are made.
    struct Parts {
        std::array<engine::Ref<engine::Toggle>, 3> toggles;
        engine::Ref<engine::Node> list, deletedWindow, failedWindow;
        engine::Ref<engine::Button> yes, no, deleteButton, dontDeleteButton;
        engine::Ref<DeleteDataPopup> popup;
    };
    // Shared ownership keeps the references alive until the callbacks have run, after this
    // function has returned. The callbacks therefore capture the pointer by value; capturing a
    // local by reference would leave them dangling.
    auto parts = std::make_shared<Parts>();

    auto choiceRow = [&](std::string rowName, const std::string& caption, const std::string& detail, int index) {
        // Made anew for each row, so that each switch shows and hides its own mark.
        auto checkmark = std::make_shared<engine::Ref<engine::Node>>();
        return Stack(std::move(rowName)).Height(Px(170))
            .With(widgets::PanelFace(theme::SurfaceAlt))
            .Children({
                Row("Inner").Fill().Padding(36, 20).Spacing(theme::Gap).Children({
                    Stack("Box").Size(96, 96).AnchorY(Align::Center).Children({
                        Box("Frame").Fill().With(widgets::Picture("UI/Circle", theme::Muted)),
                        Stack("Checkmark").Fill().Padding(12).With([checkmark](engine::Node& n) { *checkmark = &n; }).Children({
                            Box("Dot").Fill().With(widgets::Picture("UI/Circle", theme::Accent)),
                            Label("Mark", "✓", {theme::TypeChoice, theme::OnDark, true, HAlign::Center, VAlign::Middle}).Fill(),
                        }),
                    }),
                    Column("Texts").Width(Grow()).Children({
                        Label("Caption", caption, choice).Height(Px(70)),
                        Label("Detail", detail, {theme::TypeSmall, theme::InkSoft}).Height(Px(60)),
                    }),
                }),
            })
            .With([checkmark, parts, index](engine::Node& n) {
                // The whole row is the switch, not just its circle. index is the place in toggles
                // and so decides which data the row stands for.
                auto& t = n.AddComponent<engine::Toggle>();
                t.graphic = checkmark->Get();
                parts->toggles[static_cast<std::size_t>(index)] = &t;
            });
    };

    // The two notices come after the question panel and have its size, 900 by 640, so that they
    // cover it. The popup and both notices start hidden and are switched on by the components.
    Decl popupDecl =
        Stack("DeleteDataPopup").Fill().Active(false).With(windowkit::Cover()).Children({
            Stack("Panel").Size(900, 640).Anchor(Align::Center, Align::Center).With(windowkit::Rise()).Children({
                Box("Face").Fill().With(widgets::PanelFace(theme::Surface)),
                Column("Body").Fill().Padding(theme::Margin, theme::Margin).Spacing(theme::Gap).Children({
                    Label("Message", "本当に削除しますか？\n削除したデータは元に戻せません。", message).Height(Grow()),
                    Row("Buttons").Height(Px(theme::ButtonHeight)).Spacing(theme::Gap).Children({
                        widgets::ActionButton("NoButton", "いいえ", false, theme::TypeChoice).Width(Grow())
                            .With([parts](engine::Node& n) { parts->no = n.GetComponent<engine::Button>(); }),
                        widgets::ActionButton("YesButton", "はい", true, theme::TypeChoice).Width(Grow())
                            .With([parts](engine::Node& n) { parts->yes = n.GetComponent<engine::Button>(); }),
                    }),
                }),
            }),
            // Each notice covers the whole question it answers, so no part of the
            // question shows round it.
            Stack("DeletedWindow").Size(900, 640).Anchor(Align::Center, Align::Center).Active(false)
                .With(windowkit::Rise()).With([parts](engine::Node& n) { parts->deletedWindow = &n; }).Children({
                widgets::Panel("Plate", theme::WoodDark).Fill(),
                Label("Text", "削除しました", notice).Fill(),
            }),
            Stack("DeleteFailedWindow").Size(900, 640).Anchor(Align::Center, Align::Center).Active(false)
                .With(windowkit::Rise()).With([parts](engine::Node& n) { parts->failedWindow = &n; }).Children({
                widgets::Panel("Plate", theme::Correct).Fill(),
                Label("Text", "保存できませんでした。\nもう一度お試しください。", notice).Fill(),
            }),
        }).With([parts](engine::Node& n) {
            // The buttons and notices lie inside this node, so their references are set by now.
            // The listeners hold a reference to the component, which sits on an ancestor of the
            // buttons.
            auto& p = n.AddComponent<DeleteDataPopup>();
            p.deletedWindow = parts->deletedWindow.Get();
            p.failedWindow = parts->failedWindow.Get();
            parts->yes->onClick.AddListener([&p] { p.OnClickYesButton(); });
            parts->no->onClick.AddListener([&p] { p.OnClickNoButton(); });
            parts->popup = &p;
        });

    // The switch area is 3 * 170 + 2 * 24 = 558 high: three rows and the two gaps between them. A
    // change to the row height in choiceRow, to the gap or to the number of rows has to be
    // repeated in that sum.
    Decl body = Column("Content").Spacing(theme::Gap).Children({
        Stack("Toggles").Height(Px(3 * 170 + 2 * 24)).Children({
            Column("List").Fill().Spacing(theme::Gap).With([parts](engine::Node& n) { parts->list = &n; }).Children({
                choiceRow("Achievements", "実績データ", "実績の進み具合とイラスト", 0),
                choiceRow("Points", "スコアと正解数", "累計スコア・正解数・クリア回数", 1),
                choiceRow("All", "すべてのデータ", "アイテムや称号もふくむ全データ", 2),
            }),
        }),
        Label("Note", "クラウドのバックアップは削除されません", {theme::TypeSmall, theme::InkSoft, false, HAlign::Center, VAlign::Middle})
            .Height(Px(60)),
        Box("Gap").Height(Grow()),
        Row("Buttons").Height(Px(theme::ButtonHeight)).Spacing(theme::Gap).Children({
            widgets::ActionButton("DontDeleteButton", "やめる", false, theme::TypeChoice).Width(Grow())
                .With([parts](engine::Node& n) { parts->dontDeleteButton = n.GetComponent<engine::Button>(); }),
            widgets::ActionButton("DeleteButton", "削除する", true, theme::TypeChoice).Width(Grow())
                .With([parts](engine::Node& n) { parts->deleteButton = n.GetComponent<engine::Button>(); }),
        }),
        Box("Bottom").Height(Px(24)),
    });
    return Stack(std::move(name)).Fill().Active(false).Children({
        titleviews::Window("Window", "データ削除", 1280, std::move(body)).Active(true),
        std::move(popupDecl),
    }).With([parts](engine::Node& n) {
        auto& w = n.AddComponent<DeleteDataWindow>();
        auto& group = parts->list->AddComponent<engine::ToggleGroup>();
        // Allows the state with no switch on, which Open starts from and which the player can
        // return to by tapping the chosen row again.
        group.allowSwitchOff = true;
        for (int i = 0; i < 3; ++i) {
            engine::Toggle* t = parts->toggles[static_cast<std::size_t>(i)];
            t->SetGroup(&group);
            w.toggles[static_cast<std::size_t>(i)] = t;
            // The new value is ignored because the handler reads the switches itself; the index is
            // captured by value since the loop variable is gone when the call comes.
            t->onValueChanged.AddListener([&w, i](bool) { w.OnToggleValueChanged(i); });
        }
        w.deleteButton = parts->deleteButton.Get();
        w.dontDeleteButton = parts->dontDeleteButton.Get();
        w.deleteButton->onClick.AddListener([&w] { w.OnClickDeleteButton(); });
        w.dontDeleteButton->onClick.AddListener([&w] { w.OnClickDontDeleteButton(); });
        // Set last from the popup's own callback; the window tolerates a missing popup, but then
        // delete only plays its sound.
        w.popup = parts->popup.Get();
    });
}

}  // namespace zanbel
