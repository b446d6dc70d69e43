/*
 * Declares the home screen as one tree of layout pieces and turns it into nodes whose handles the
 * controller's parts then use. The small helpers come first: text styles, animation states, the
 * round menu button and the common window frame. TitleView::Build assembles them with the windows
 * declared elsewhere. Declaring creates no nodes: the Bind and With steps are stored in the tree
 * and run when engine::layout::Build is called at the end, so the handles are usable only after
 * that. Siblings are listed from back to front.
 */
#include "home/TitleView.h"

#include "engine/platform/ServerAccount.h"

#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "home/DeleteDataWindow.h"
#include "result/AchievementWindow.h"
#include "app/RankingDialog.h"
#include "items/ItemGetPopup.h"
#include "items/ItemViews.h"
#include "items/ItemWindow.h"

namespace zanbel {

using namespace engine::layout;
using widgets::Label;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

namespace {

const TextStyle kOnWood{theme::TypeLabel, theme::OnDark, true, HAlign::Left, VAlign::Middle};
// The start caption begins with this style and then sets a larger role's size, theme::TypeTitle,
// on its text component.
const TextStyle kOnWoodCentre{theme::TypeChoice, theme::OnDark, true, HAlign::Center, VAlign::Middle};

// One beat of the scale: `from` at the start, `to` at half time and `from` again at the end. Since
// the first and last keys are equal, a looping state repeats without a jump. With 1.6 seconds and
// 1.0 to 1.06, the peak comes at 0.8 seconds.
engine::Animator::State Pulse(std::string name, float seconds, float from, float to, bool loop) {
    engine::Animator::State s{std::move(name), seconds, loop, {}};
    s.tracks.push_back({"", engine::Animator::Property::Scale, {{0, from}, {seconds * 0.5f, to}, {seconds, from}}});
    return s;
}

// The start caption breathes until it is tapped, then jumps once.
Decl::Setup StartAnimations() {
    // The state names are the contract with the callers, which start them by name:
    // TitleStartUp::StartUp plays "touchText" once the screen is uncovered. Renaming a state here
    // means changing those calls too.
    return [](engine::Node& n) {
        auto& a = n.AddComponent<engine::Animator>();
        a.AddState(Pulse("touchText", 1.6f, 1.0f, 1.06f, true));
        a.AddState(Pulse("touchedText", 0.3f, 1.0f, 1.15f, false));
    };
}

// The wheel's button: bright on ordinary days, with a badge and a beat on
// the days of the second spin, faded once both spins are used.
Decl::Setup RouletteAnimations() {
    // Each of the three states sets the same three things: alpha, badge and scale. That way a
    // change of state leaves nothing behind from the one before; going from Weekend to Disabled,
    // for example, hides the badge and puts the scale back to 1. A new state should set all three
    // as well. The path "Badge" must match the name of the child that Build adds to the button.
    return [](engine::Node& n) {
        using P = engine::Animator::Property;
        auto& a = n.AddComponent<engine::Animator>();
        engine::Animator::State highlighted{"Highlighted", 0.25f, false, {}};
        highlighted.tracks = {{"", P::Alpha, {{0, 1}, {0.25f, 1}}}, {"Badge", P::Active, {{0, 0}}}, {"", P::Scale, {{0, 1}}}};
        engine::Animator::State weekend{"Weekend", 1.2f, true, {}};
        // The scale rises to 1.08 at 0.6 seconds and is back at 1 at 1.2 seconds, the length of
        // the state, so the loop closes smoothly.
        weekend.tracks = {{"", P::Alpha, {{0, 1}}},
                          {"Badge", P::Active, {{0, 1}}},
                          {"", P::Scale, {{0, 1.0f}, {0.6f, 1.08f}, {1.2f, 1.0f}}}};
        engine::Animator::State disabled{"Disabled", 0.25f, false, {}};
        // The alpha falls from 1 to 0.45 over the quarter second of the state, which does not
        // loop.
        disabled.tracks = {{"", P::Alpha, {{0, 1}, {0.25f, 0.45f}}}, {"Badge", P::Active, {{0, 0}}}, {"", P::Scale, {{0, 1}}}};
        a.AddState(highlighted);
        a.AddState(weekend);
        a.AddState(disabled);
        // The button starts in the plain look, with its badge hidden, until another state is
        // played.
        a.SetDefaultState("Highlighted");
    };
}

}  // namespace

namespace titleviews {

// The shadow is listed before the face and sits 8 lower, so only its bottom edge shows. The
// picture (164) and the caption (66) take 230 of the 250 in height. Five buttons with gaps of 16
// need 5 × 184 + 4 × 16 = 984 in width, which matters when one is added to a menu row.
Decl RoundButton(std::string name, const std::string& icon, const std::string& caption) {
    const TextStyle under{28, theme::Ink, true, HAlign::Center, VAlign::Middle};
    return Column(std::move(name))
        .Size(184, 250)
        .With([](engine::Node& n) { n.AddComponent<engine::Button>(); })
        .Children({
            Stack("Icon").Size(164, 164).AnchorX(Align::Center).Children({
                Box("Shadow").Fill().Offset(0, 8).With(widgets::Picture("UI/Circle", theme::WoodDark)),
                Box("Face").Fill().With(widgets::Picture("UI/Menu/" + icon)),
            }),
            Label("Caption", caption, under).Height(Px(66)),
        });
}

// The window is declared inactive, so it stays hidden until its owner activates the node. `body`
// is taken by value and moved into the column, where its height is overwritten with Grow: it fills
// what the heading leaves of `height`, and a height set by the caller has no effect.
Decl Window(std::string name, const std::string& heading, float height, Decl body) {
    return Stack(std::move(name)).Fill().Active(false).With(windowkit::Cover()).Children({
        Stack("Panel").Size(984, height).Anchor(Align::Center, Align::Center).With(windowkit::Rise()).Children({
            Box("Face").Fill().With(widgets::PanelFace(theme::Surface)),
            Column("Body").Fill().Padding(theme::Margin, 0).Spacing(theme::Gap).Children({
                windowkit::TitleTab("Heading", heading),
                std::move(body).Height(Grow()),
            }),
        }),
    });
}

}  // namespace titleviews

// `v` is captured by reference in the setup steps, so it must stay in place until the call at the
// end has run them. The server flag is settled first because it decides below whether the transfer
// windows are declared.
void TitleView::Build(engine::Node& root, TitleView& v) {
    using titleviews::RoundButton;
    // The account rows and windows are there only with a game server.
    v.serverAccount = root.App() && root.App()->TryService<engine::platform::ServerAccount>();
    Decl totalScore = widgets::DigitRow("TotalScore", 8, 80, 120);
    // Bound while the row is still a separate declaration; further down it is moved into the score
    // row and must not be used after that.
    widgets::BindSlots(totalScore, v.totalScore);

    // Three places in a row, all hidden at first; the start-up's SetActiveItemIcons call decides
    // which ones show. They bind into one list, v.itemIcons, instead of a handle each.
    Decl itemIcons = Row("ItemIcons").Height(Px(110)).Spacing(16);
    for (int i = 0; i < 3; ++i) {
        Decl icon = Stack("Icon" + std::to_string(i)).Size(110, 110).Active(false).Children({
            Box("Plate").Fill().With(widgets::Picture("UI/Circle", theme::Surface)),
            Box("Picture").Fill().Padding(14).With([](engine::Node& n) {
                // The picture keeps its proportions inside the 82 × 82 left by the padding (110 −
                // 2 × 14), and takes no taps itself.
                auto& img = n.AddComponent<engine::Image>();
                img.preserveAspect = true;
                img.raycastTarget = false;
            }),
        });
        // Must come before the move in the next line, which empties `icon`.
        icon.With([&v](engine::Node& n) { v.itemIcons.BindFrom(n); });
        itemIcons.Child(std::move(icon));
    }

    // The order of the windows decides which one covers which: the ranking dialog, the item popup,
    // the message dialog and the toast come after the quit window and so lie above it. Keep that
    // in step with the back key, which asks whether the quit window is covered. The three Gap
    // boxes share the spare height, so the start button and the menu rows spread out on taller
    // screens.
    Decl screen =
        Stack("Canvas").Bind(v.canvas).Children({
            Box("Background").Fill().With(widgets::Paint(theme::Background)),
            Box("Band").Height(Px(540)).AnchorY(Align::Start).With(widgets::Paint(theme::SurfaceAlt)),
            Box("BandEdge").Height(Px(12)).AnchorY(Align::Start).Offset(0, 540).With(widgets::Paint(theme::Gold)),
            Column("Content").Fill().Padding(theme::Margin, theme::Margin).Spacing(theme::Gap).Children({
                Row("TopBar").Height(Px(110)).Children({
                    std::move(itemIcons).Width(Grow()),
                    Label("Version", "", {theme::TypeSmall, theme::InkSoft, false, HAlign::Right, VAlign::Top})
                        .Width(Px(300)).With([&v](engine::Node& n) { v.versionText.BindFrom(n); }),
                }),
                Stack("TitleLogo").Height(Px(330)).Children({
                    Box("TitleText").Height(Px(280)).AnchorY(Align::Start).With(widgets::Picture("UI/TitleLogo", theme::Surface, 0, true)),
                    Label("Subtitle", "知識と運の腕だめし", {theme::TypeLabel, theme::InkSoft, true, HAlign::Center, VAlign::Bottom})
                        .Fill(),
                }),
                Stack("RecordPanel").Height(Px(360)).Width(Px(940)).AnchorX(Align::Center)
                    .With([](engine::Node& n) { n.AddComponent<engine::Button>(); }).Bind(v.recordButton)
                    .Children({
                        Box("Shadow").Fill().Offset(0, 10).With(widgets::PanelFace(theme::WoodDark)),
                        Box("Wood").Fill().With(widgets::PanelFace(theme::Wood)),
                        Column("Rows").Fill().Padding(56, 30).Spacing(12).Children({
                            Row("TitleRow").Height(Px(80)).Children({
                                Label("TitleLabel", "称号", kOnWood).Width(Px(140)),
                                Label("TitleCaption", "", {theme::TypeChoice, theme::OnDark, true, HAlign::Left, VAlign::Middle})
                                    .Width(Grow()).With([&v](engine::Node& n) { v.titleCaption.BindFrom(n); }),
                            }),
                            Row("ScoreRow").Height(Px(120)).Children({
                                Label("ScoreLabel", "累計スコア", kOnWood).Width(Px(220)),
                                std::move(totalScore).AnchorY(Align::Center),
                            }),
                        }),
                        // A text fills its own box: the inset comes from the box around it.
                        Box("HintBox").Fill().Padding(56, 24).Children({
                            Label("Hint", "タップで戦績 ›", {theme::TypeSmall, theme::OnDark, false, HAlign::Right, VAlign::Bottom})
                                .Fill(),
                        }),
                    }),
                Box("Gap1").Height(Grow()),
                Stack("StartButton").Width(Px(900)).Height(Px(240)).AnchorX(Align::Center)
                    .With([](engine::Node& n) { n.AddComponent<engine::Button>(); }).Bind(v.start)
                    .Children({
                        Box("Shadow").Fill().Offset(0, 12).With(widgets::ButtonFace("UI/Button", theme::AccentShadow)),
                        Box("Face").Fill().With(widgets::ButtonFace("UI/Button", theme::Surface)),
                        Label("TouchText", "タップしてスタート", kOnWoodCentre).Fill().Offset(0, -8)
                            .With([](engine::Node& n) { n.GetComponent<engine::Text>()->fontSize = theme::TypeTitle; })
                            .With(StartAnimations()).Bind(v.touchText),
                    }),
                Box("Gap2").Height(Grow()),
                Row("MenuTop").Height(Px(250)).Justify(Align::Center).Spacing(16).Children({
                    RoundButton("AchievementButton", "Achievement", "実績").Bind(v.achievementButton),
                    RoundButton("IllustrationButton", "Illustration", "イラスト").Bind(v.illustrationButton),
                    RoundButton("ItemButton", "Item", "アイテム").Bind(v.itemButton),
                    RoundButton("RouletteButton", "Roulette", "ルーレット")
                        .Child(Stack("Badge").Size(170, 56).AnchorX(Align::End).Offset(10, -250).Active(false).Children({
                            widgets::Panel("Plate", theme::Correct).Fill(),
                            Label("Text", "週末2回", {theme::TypeSmall, theme::OnDark, true, HAlign::Center, VAlign::Middle}).Fill(),
                        }))
                        .With(RouletteAnimations()).Bind(v.rouletteButton).Bind(v.rouletteAnimator),
                    RoundButton("RankingButton", "Ranking", "ランキング").Bind(v.rankingButton),
                }),
                Row("MenuBottom").Height(Px(250)).Justify(Align::Center).Spacing(16).Children({
                    RoundButton("BackupButton", "Backup", "バックアップ").Bind(v.backupButton),
                    RoundButton("RestoreButton", "Restore", "復元").Bind(v.restoreButton),
                    RoundButton("OptionButton", "Option", "設定").Bind(v.optionButton),
                    RoundButton("CreditButton", "Credit", "クレジット").Bind(v.creditButton),
                }),
                Box("Gap3").Height(Grow()),
            }),
            titleviews::ResultWindowDecl(v),
            AchievementWindow::Declare("AchievementWindow").Bind(v.achievementWindow),
            itemviews::ItemWindowDecl(v.itemCloseButton).Bind(v.itemWindow),
            titleviews::OptionWindowDecl(v),
            DeleteDataWindow::Declare("DeleteDataWindow").Bind(v.deleteDataWindow),
            titleviews::CreditWindowDecl(v),
            titleviews::QuitWindowDecl(v),
            RankingDialog::Declare("RankingDialog").Bind(v.rankingDialog),
            itemviews::ItemGetPopupDecl(v.itemGetClose).Bind(v.itemGetPopup),
            titleviews::DialogWindowDecl(v),
            titleviews::ToastDecl(v),
            Box("PreventTouch").Fill().Active(false).With(widgets::Paint(engine::Color{0, 0, 0, 60}, true)).Bind(v.preventTouch),
        });
    // Without a game server these two windows are not declared, and their handles in v.account
    // stay unbound. Code that uses them has to check v.serverAccount first.
    if (v.serverAccount) {
        screen.Child(titleviews::IssueWindowDecl(v));
        screen.Child(titleviews::RedeemWindowDecl(v));
    }
    // The nodes are created here, inside a rectangle of the full canvas size, and the stored setup
    // steps fill the handles of `v`.
    engine::layout::Build(root, screen, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
}

}  // namespace zanbel
