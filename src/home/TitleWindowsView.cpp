/*
 * Declares the settings, results, quit and credits windows as trees of layout nodes. Each builder
 * fills a "Content" column, binds the nodes needed later to handles in the TitleView it is given,
 * and wraps the column in a window that gets a handle too. Helpers in the unnamed namespace make
 * the repeated rows. Texts that change at run time, such as the credits, start empty. Toggles,
 * dropdowns and scroll views find their parts by child name, so renaming a node means changing its
 * lookup as well.
 */
#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "home/TitleView.h"
#include "home/VolumeSlider.h"

namespace zanbel::titleviews {

using namespace engine::layout;
using widgets::Label;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

namespace {

// The ink colour suits the light windows; the results panel recolours the captions made with this
// style.
const TextStyle kRowLabel{theme::TypeChoice, theme::Ink, true, HAlign::Left, VAlign::Middle};
const TextStyle kBody{theme::TypeLabel, theme::Ink, false, HAlign::Center, VAlign::Middle};

// An on or off switch button; the controller swaps its picture between the
// active and the grey look.
Decl SwitchButton(std::string name, const std::string& caption) {
    // The fixed width keeps the buttons of the BGM and SE rows in the same columns, since the
    // caption takes whatever width is left.
    return widgets::ActionButton(std::move(name), caption, true, theme::TypeLabel).Size(200, theme::TapHeight);
}

// Here on and off are two separate buttons with a handle each, unlike the single Toggle of
// SwitchRow. The row keeps no state of its own, so whoever holds the handles has to keep the pair
// in step.
Decl SoundRow(std::string name, const std::string& caption, engine::Handle<engine::Button>& on,
              engine::Handle<engine::Button>& off) {
    return Row(std::move(name)).Height(Px(theme::TapHeight)).Spacing(theme::Gap).Children({
        Label("Label", caption, kRowLabel).Width(Grow()),
        SwitchButton("On", "オン").Bind(on),
        SwitchButton("Off", "オフ").Bind(off),
    });
}

// Takes the digits by value and moves them into the row, so their slots have to be bound before
// the call.
Decl StatRow(std::string name, const std::string& caption, Decl digits) {
    return Row(std::move(name)).Height(Px(96)).Children({
        Label("Label", caption, kRowLabel).Width(Px(360)),
        Box("Space").Width(Grow()),  // every number ends at the right edge
        std::move(digits).AnchorY(Align::Center),
    });
}

// The windows that use this give the node the same name, so the handle is what tells their close
// buttons apart.
Decl CloseButton(std::string name, engine::Handle<engine::Button>& handle) {
    return windowkit::CloseButton(std::move(name)).Bind(handle);
}

// A setting that is on or off: its caption and an オン/オフ switch.
Decl SwitchRow(std::string name, std::string caption, engine::Handle<engine::Toggle>& handle) {
    return Row(std::move(name)).Height(Px(theme::TapHeight)).Spacing(theme::Gap).Children({
        Label("Label", std::move(caption), kRowLabel).Width(Grow()),
        Stack("Toggle").Size(220, theme::TapHeight)
            .With(widgets::ButtonFace("UI/ButtonGray", theme::Surface))
            .Children({
                // "オフ" on the grey face; the lit face with "オン" covers it while on.
                Label("OffText", "オフ", {theme::TypeLabel, theme::Ink, true, HAlign::Center, VAlign::Middle}).Fill(),
                Stack("Checkmark").Fill().With(widgets::ButtonFace("UI/Button", theme::Surface)).Children({
                    Label("Text", "オン", {theme::TypeLabel, theme::OnDark, true, HAlign::Center, VAlign::Middle}).Fill(),
                }),
            })
            .With([](engine::Node& n) {
                // The Toggle sits on the "Toggle" stack itself, and its graphic is the lit face.
                // The grey face and "OffText" need no switching, because they lie beneath it and
                // show whenever the lit face is hidden.
                auto& t = n.AddComponent<engine::Toggle>();
                t.graphic = n.Child("Checkmark");
            })
            .Bind(handle),
    });
}

}  // namespace

Decl OptionWindowDecl(TitleView& v) {
    // Each volume slider follows the switch row of its own sound, and each note follows the
    // setting it explains. The body stays a local variable so that the account rows can be put in
    // before the closing buttons.
    Decl body = Column("Content").Spacing(theme::Gap).Children({
        SoundRow("BGM", "BGM", v.bgmOn, v.bgmOff),
        VolumeSlider::Declare("BGMVolume").Bind(v.bgmVolume),
        SoundRow("SE", "効果音", v.seOn, v.seOff),
        VolumeSlider::Declare("SEVolume").Bind(v.seVolume),
        SwitchRow("LargeText", "大きな文字で出題", v.largeText),
        Label("LargeTextNote", "問題文と選択肢が大きくなります", {theme::TypeSmall, theme::InkSoft}).Height(Px(44)),
        SwitchRow("Furigana", "ふりがな", v.furigana),
        Label("FuriganaNote", "難しい漢字の上に読みを表示します", {theme::TypeSmall, theme::InkSoft}).Height(Px(44)),
    });
    // With a game server, the player's name and the transfer code follow.
    if (v.serverAccount) body.Child(AccountRowsDecl(v));
    // This second call adds to the children already there. The growing gap takes the spare height,
    // which keeps the delete and close buttons at the bottom with or without the account rows.
    body.Children({
        Box("Gap").Height(Grow()),
        widgets::ActionButton("DeleteButton", "データ削除", false, theme::TypeChoice)
            .Width(Px(520)).AnchorX(Align::Center).Height(Px(theme::TapHeight)).Bind(v.deleteButton),
        CloseButton("CloseButton", v.optionClose),
        Box("Bottom").Height(Px(24)),
    });
    // Must use the same condition as the account rows above, or the window would be too short for
    // them or leave an empty stretch. If the rows need 300, the window becomes 1800 high; without
    // them it stays at 1500.
    const float height = v.serverAccount ? 1500 + AccountRowsHeight() : 1500;
    return Window("OptionWindow", "設定", height, std::move(body)).Bind(v.optionWindow);
}

Decl ResultWindowDecl(TitleView& v) {
    // The digit rows are made as local variables first because BindSlots needs them while they are
    // still whole; further down they are moved into the stat rows and must not be used after that.
    Decl rank = widgets::DigitRow("AchievementRank", 2, 56, 84);
    Decl clear = widgets::DigitRow("TotalClear", 8, 56, 84);
    Decl correct = widgets::DigitRow("TotalCorrectAnswer", 8, 56, 84);
    Decl score = widgets::DigitRow("TotalScore", 8, 56, 84);
    widgets::BindSlots(rank, v.achievementRank);
    widgets::BindSlots(clear, v.totalClear);
    widgets::BindSlots(correct, v.totalCorrect);
    widgets::BindSlots(score, v.recordScore);
    // Only the "ScreenCapture" label uses this style. That label starts inactive, without text and
    // with zero height, so nothing of it shows when the window is first built.
    const TextStyle shareCaption{theme::TypeLabel, theme::OnDark, true, HAlign::Center, VAlign::Middle};

    Decl body = Column("Content").Spacing(theme::Gap).Children({
        widgets::Panel("Stats", theme::Wood).Height(Px(440)).Children({
            Column("Rows").Fill().Padding(40, 20).Spacing(8).Children({
                StatRow("Rank", "実績ランク", std::move(rank)),
                StatRow("Clear", "クリア回数", std::move(clear)),
                StatRow("Correct", "正解数", std::move(correct)),
                StatRow("Score", "累計スコア", std::move(score)),
            }).With([](engine::Node& n) {
                // StatRow gives its captions the ink colour of kRowLabel, which is meant for light
                // surfaces, so they are recoloured here for the wood panel. The match is by node
                // name: a caption called anything but "Label" would keep the ink colour.
                n.Walk([](engine::Node& c) {
                    if (c.Name() == "Label")
                        if (auto* t = c.GetComponent<engine::Text>()) t->color = theme::OnDark;
                });
            }),
        }),
        Label("TitleLabel", "称号をえらぶ", kRowLabel).Height(Px(64)),
        Stack("TitleDropdown").Height(Px(theme::TapHeight))
            .With(widgets::PanelFace(theme::SurfaceAlt))
            .Children({
                Label("Label", "", {theme::TypeChoice, theme::Ink, true, HAlign::Left, VAlign::Middle}).Fill().Padding(40, 0)
                    .Bind(v.dropdownCaption),
                Label("Arrow", "▼", {theme::TypeLabel, theme::Accent, true, HAlign::Right, VAlign::Middle}).Fill().Padding(40, 0),
            })
            .With([](engine::Node& n) {
                // Only the look of the list is set up here. The options themselves are not filled
                // in, and the caption stays empty until a title is put there.
                auto& d = n.AddComponent<engine::Dropdown>();
                // The result of Child is used directly, so the caption node has to keep the name
                // "Label". The same node is bound to v.dropdownCaption, so a text set through that
                // handle and one set by the dropdown land in the same place.
                d.captionText = n.Child("Label")->GetComponent<engine::Text>();
                d.itemHeight = 120;
                // Size and ink colour repeat those of the caption, so an option looks the same in
                // the list as it does once chosen.
                d.itemFontSize = theme::TypeChoice;
                // Equal to the caption's horizontal padding of 40; change the two together.
                d.itemInset = 40;  // the options line up with the caption
                d.itemTextColor = theme::Ink;
                // The same colour as the face of the closed dropdown.
                d.selectedItemColor = theme::SurfaceAlt;
            })
            .Bind(v.titleDropdown),
        Label("ShareLabel", "称号をシェアしてアイテムをもらおう（1日1回）", {theme::TypeSmall, theme::InkSoft}).Height(Px(48)),
        Row("ShareButtons").Height(Px(theme::TapHeight)).Spacing(theme::Gap).Bind(v.shareObject).Children({
            widgets::ActionButton("Line", "LINE", false, theme::TypeLabel).Width(Grow()).Height(Px(theme::TapHeight))
                .Bind(v.shareLine),
            widgets::ActionButton("Twitter", "X", false, theme::TypeLabel).Width(Grow()).Height(Px(theme::TapHeight))
                .Bind(v.shareTwitter),
            widgets::ActionButton("Instagram", "Instagram", false, theme::TypeLabel).Width(Grow()).Height(Px(theme::TapHeight))
                .Bind(v.shareInstagram),
        }),
        Label("ScreenCapture", "", shareCaption).Height(Px(0)).Active(false).Bind(v.screenCapture),
        Box("Gap").Height(Grow()),
        CloseButton("CloseButton", v.resultClose),
        Box("Bottom").Height(Px(24)),
    });
    // The height does not follow the content. A row added to the body first uses up the growing
    // "Gap" above the close button, and once that is gone the height has to be raised.
    return Window("ResultWindow", "戦績", 1460, std::move(body)).Bind(v.resultWindow);
}

Decl QuitWindowDecl(TitleView& v) {
    // There is no close button in this window; the "No" button is the way back. Both buttons grow,
    // so they share the width of the row.
    Decl body = Column("Content").Spacing(theme::Gap).Children({
        Label("Message", "ゲームを終了しますか？", kBody).Height(Px(160)),
        Row("Buttons").Height(Px(theme::ButtonHeight)).Spacing(theme::Gap).Children({
            widgets::ActionButton("No", "もどる", false, theme::TypeChoice).Width(Grow()).Bind(v.quitNo),
            widgets::ActionButton("Yes", "終了する", true, theme::TypeChoice).Width(Grow()).Bind(v.quitYes),
        }),
    });
    return Window("AppQuitWindow", "終了", 620, std::move(body)).Bind(v.appQuitWindow);
}

Decl CreditWindowDecl(TitleView& v) {
    // The credits are read from the shipped page and shown here; the page
    // itself opens in the browser only on request.
    Decl body = Column("Content").Spacing(theme::Gap).Children({
        Box("WebViewHolder").Height(Grow()).With(widgets::PanelFace(theme::SurfaceAlt)).Bind(v.webViewHolder)
            .Children({
                Stack("Viewport").Fill().Padding(32, 24).With([](engine::Node& n) {
                    // This callback is written ahead of Children yet looks up "ScrollContent", so
                    // it relies on running after the children exist. The content starts with no
                    // text and zero height, so how far it scrolls depends on the height it has
                    // once the credits are in.
                    n.AddComponent<engine::ScrollView>().content = n.Child("ScrollContent");
                }).Bind(v.creditScroll).Children({
                    Box("ScrollContent").Height(Px(0)).Anchor(Align::Fill, Align::Start).Children({
                        Label("Text", "", {theme::TypeSmall, theme::Ink, false, HAlign::Left, VAlign::Top}).Fill()
                            .Bind(v.creditText),
                    }),
                }),
            }),
        Label("Status", "", {theme::TypeSmall, theme::InkSoft, false, HAlign::Center, VAlign::Middle})
            .Height(Px(56)).Bind(v.creditStatus),
        widgets::ActionButton("WebButton", "ウェブページで見る", false, theme::TypeChoice)
            .Width(Px(520)).AnchorX(Align::Center).Bind(v.creditWeb),
        CloseButton("CloseButton", v.creditClose),
        Box("Bottom").Height(Px(24)),
    });
    // Status line, web button and close button take their own heights, and the growing
    // "WebViewHolder" gets the rest of the 1500.
    return Window("CreditMainWindow", "クレジット", 1500, std::move(body)).Bind(v.creditMainWindow);
}

}  // namespace zanbel::titleviews
