#include "home/TitleView.h"

#include "app/Widgets.h"
#include "common/Theme.h"
#include "engine/scene/Node.h"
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

constexpr const char* kIntro =
    "「クイズザンベル」へようこそ！歴史、地理、科学から食べ物、生き物まで、たくさんの問題が"
    "「あなたの挑戦」を待っています。制限時間のうちに五問正解すればクリア、クリアのあとには"
    "「ザンベルチャンス」が訪れることも。さあ、はじめましょう。";

const TextStyle kCaption{theme::TypeChoice, theme::OnDark, true, HAlign::Left, VAlign::Middle};
const TextStyle kSlash{theme::TypeChoice, theme::OnDark, true, HAlign::Center, VAlign::Middle};

Decl Slash(std::string name) { return Label(std::move(name), "/", kSlash).Size(30, 70); }

}  // namespace

void TitleView::Build(engine::Node& root, TitleView& v) {
    Decl totalScore = widgets::DigitRow("TotalScore", 8, 64, 100);
    Decl year = widgets::DigitRow("Year", 4, 48, 70);
    Decl month = widgets::DigitRow("Month", 2, 48, 70);
    Decl day = widgets::DigitRow("Day", 2, 48, 70);
    widgets::BindSlots(totalScore, v.totalScore);
    widgets::BindSlots(year, v.year);
    widgets::BindSlots(month, v.month);
    widgets::BindSlots(day, v.day);

    Decl screen =
        Stack("Canvas").Bind(v.canvas).Children({
            Box("Background").Fill().With(widgets::Paint(theme::Background)),
            Column("Content").Fill().Padding(theme::Margin, 120).Spacing(theme::Gap * 2).Children({
                Label("TitleText", "クイズザンベル",
                      {theme::TypeDisplay, theme::Ink, true, HAlign::Center, VAlign::Middle})
                    .Height(Px(200)),
                Box("IntroBox").Height(Px(440)).Padding(theme::Margin, 0).Children({
                    Label("Intro", kIntro, {46, theme::Ink}).Fill(),
                }),
                widgets::Panel("RecordPanel", theme::Wood).Height(Px(250)).Width(Px(900)).AnchorX(Align::Center).Children({
                    Column("Rows").Fill().Padding(40, 20).Spacing(theme::Gap).Children({
                        Row("ScoreRow").Height(Px(100)).Children({
                            Label("TotalScoreLabel", "累計スコア", kCaption).Width(Px(300)),
                            std::move(totalScore).AnchorY(Align::Center),
                        }),
                        Row("DateRow").Height(Px(80)).Children({
                            Label("DateLabel", "きょう", kCaption).Width(Px(300)),
                            std::move(year).AnchorY(Align::Center),
                            Slash("Slash1").AnchorY(Align::Center),
                            std::move(month).AnchorY(Align::Center),
                            Slash("Slash2").AnchorY(Align::Center),
                            std::move(day).AnchorY(Align::Center),
                        }),
                    }),
                }),
                widgets::ActionButton("StartPanel", "タップしてスタート")
                    .Width(Px(700)).AnchorX(Align::Center).Bind(v.start),
                Row("MenuRow").Height(Px(140)).Spacing(theme::Gap).Children({
                    widgets::ActionButton("RouletteButton", "ルーレット", false, theme::TypeChoice)
                        .Width(Grow()).Height(Px(140)).Bind(v.rouletteButton),
                    widgets::ActionButton("ItemButton", "アイテム", false, theme::TypeChoice)
                        .Width(Grow()).Height(Px(140)).Bind(v.itemButton),
                    widgets::ActionButton("ShareButton", "シェア", false, theme::TypeChoice)
                        .Width(Grow()).Height(Px(140)).Bind(v.shareButton),
                }),
                Row("ProgressRow").Height(Px(140)).Spacing(theme::Gap).Children({
                    widgets::ActionButton("AchievementButton", "実績", false, theme::TypeChoice)
                        .Width(Grow()).Height(Px(140)).Bind(v.achievementButton),
                    widgets::ActionButton("IllustrationButton", "イラスト", false, theme::TypeChoice)
                        .Width(Grow()).Height(Px(140)).Bind(v.illustrationButton),
                    widgets::ActionButton("RankingButton", "ランキング", false, theme::TypeChoice)
                        .Width(Grow()).Height(Px(140)).Bind(v.rankingButton),
                }),
                Row("CloudButtons").Width(Px(700)).Height(Px(theme::TapHeight)).AnchorX(Align::Center)
                    .Spacing(theme::Gap).Children({
                        widgets::ActionButton("BackupButton", "バックアップ", false, theme::TypeLabel)
                            .Width(Grow()).Height(Px(theme::TapHeight)).Bind(v.backup),
                        widgets::ActionButton("RestoreButton", "復元", false, theme::TypeLabel)
                            .Width(Grow()).Height(Px(theme::TapHeight)).Bind(v.restore),
                    }),
            }),
            itemviews::ItemWindowDecl(v.itemCloseButton).Bind(v.itemWindow),
            itemviews::ItemGetPopupDecl(v.itemGetClose).Bind(v.itemGetPopup),
            AchievementWindow::Declare("AchievementWindow").Bind(v.achievementWindow),
            RankingDialog::Declare("RankingDialog").Bind(v.rankingDialog),
        });
    engine::layout::Build(root, screen, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
}

}  // namespace zanbel
