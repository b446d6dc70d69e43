/*
 * Lays out the developer menu: a backdrop, a window with five pages, and the DEBUG button above
 * them. Small helpers return layout descriptions, the page functions combine them, and Build turns
 * the result into nodes, window first and button second. No operation is carried out here:
 * controls are bound to handles in DebugView, and their behaviour is attached through those. Tabs,
 * pages, rank buttons and weekday buttons are bound in loops to shared lists, so their order here
 * matters to code that uses the lists by position.
 */
#include "debug/DebugView.h"

#include <string>
#include <vector>

#include "app/Widgets.h"
#include "common/Theme.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace zanbel {

using namespace engine::layout;
using engine::Node;
using widgets::Label;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

namespace {

// Controls and the rows holding them share this height, which also sets where the window begins in
// Build.
constexpr float kRow = theme::TapHeight;
constexpr float kTight = 16;  // between the rows of a dense developer page

const TextStyle kCaption{theme::TypeSmall, theme::Ink, false, HAlign::Left, VAlign::Middle};
const TextStyle kNote{theme::TypeSmall, theme::InkSoft, false, HAlign::Left, VAlign::Top};
const TextStyle kHeading{theme::TypeSmall, theme::WoodDark, true, HAlign::Left, VAlign::Bottom};

enum class Kind { Normal, Danger };

// A developer button: one finger high, small caption; the accent colour
// marks the operations that delete data.
Decl Action(std::string name, const std::string& caption, Kind kind = Kind::Normal) {
    // Kind becomes the accent flag of ActionButton here, so the page functions can say Danger
    // instead of passing a bare true.
    return widgets::ActionButton(std::move(name), caption, kind == Kind::Danger, theme::TypeSmall)
        .Height(Px(kRow));
}

// A switch: a check box and its caption on a light row; the whole row takes the tap.
Decl ToggleRow(std::string name, const std::string& caption, engine::Handle<engine::Toggle>& handle) {
    return Row(std::move(name))
        .Height(Px(kRow))
        .Padding(16, 16)
        .Spacing(theme::Gap)
        .With(widgets::PanelFace(theme::SurfaceAlt))
        .Children({
            Stack("Box").Size(88, 88).With(widgets::PanelFace(theme::Surface)).Children({
                Box("Check").Size(52, 52).Anchor(Align::Center, Align::Center).With(widgets::Paint(theme::Accent)),
            }),
            Label("Label", caption, kCaption).Fill(),
        })
        .With([](Node& n) {
            // The row itself carries the Toggle, not the small box, which is what makes the
            // caption part of the tap area.
            auto& toggle = n.AddComponent<engine::Toggle>();
            // The tick is found by its node path, so renaming "Box" or "Check" above would leave
            // the toggle without its graphic.
            toggle.graphic = n.Find("Box/Check");
        })
        .Bind(handle);
}

// A one-line number field with a hint while it is empty.
Decl NumberField(std::string name, const std::string& hint, engine::Handle<engine::InputField>& handle) {
    // The handle is filled through Bind, so the code that reads the number needs neither the
    // node's name nor its place in the tree.
    return widgets::TextField(std::move(name), hint, kRow, [](engine::InputField& field) {
               field.contentType = engine::InputField::ContentType::IntegerNumber;
               // Leaves room for the longest int including its sign. Text such as 99999999999 also
               // fits, so readers still have to check the parse.
               field.characterLimit = 11;  // "-2147483648"
           })
        .Bind(handle);
}

// Cells in rows of `columns`, the last row filled up with empty room.
Decl Grid(std::string name, std::vector<Decl> cells, int columns, float gap = kTight) {
    // Takes the cells by value because they are moved into the rows; a caller that moves its
    // vector in must not use it afterwards.
    Decl grid = Column(std::move(name)).Spacing(gap);
    // i is the first cell of a row and r the row's number. Nine cells in two columns start rows at
    // 0, 2, 4, 6 and 8, giving Row0 to Row4. An empty list gives a grid without rows.
    for (std::size_t i = 0, r = 0; i < cells.size(); i += static_cast<std::size_t>(columns), ++r) {
        Decl row = Row("Row" + std::to_string(r)).Height(Px(kRow)).Spacing(gap);
        for (int c = 0; c < columns; ++c) {
            const std::size_t k = i + static_cast<std::size_t>(c);
            // Cells and filler boxes grow alike, so columns line up. With nine cells in two
            // columns, the last row has k = 8 and k = 9; the latter is past the end and becomes
            // Room1. Without it the ninth cell would stretch over the full width.
            row.Child(k < cells.size() ? std::move(cells[k]).Width(Grow()) : Box("Room" + std::to_string(c)).Width(Grow()));
        }
        grid.Child(std::move(row));
    }
    return grid;
}

// The text sits at the bottom of its 56 units, which keeps a heading closer to the rows it
// introduces than to those before it.
Decl Heading(std::string name, const std::string& text) { return Label(std::move(name), text, kHeading).Height(Px(56)); }

// The rows above have fixed heights and the quiz text fills what remains, so another row here
// shortens the space for that text. Both note labels start empty and get their text through their
// handles.
Decl SwitchesPage(DebugView& v) {
    return Column("Switches").Fill().Spacing(kTight).Children({
        Grid("Toggles",
             {
                 ToggleRow("FixedQuiz", "固定問題を先頭に", v.fixedQuizToggle),
                 ToggleRow("InAscendingOrderOfID", "ID昇順で出題", v.inAscendingOrderOfIDToggle),
                 ToggleRow("InDescendingOrderOfID", "ID降順で出題", v.inDescendingOrderOfIDToggle),
                 ToggleRow("OnlyImageQuiz", "画像問題のみ", v.onlyImageQuizToggle),
                 ToggleRow("OnlyMultiAnswerQuiz", "チャンスは多答のみ", v.onlyMultiAnswerQuizToggle),
                 ToggleRow("ZanbelChanceEveryTime", "毎回チャンス", v.zanbelChanceEveryTimeToggle),
                 ToggleRow("ClearInstantly", "すぐにクリア", v.clearInstantlyToggle),
                 ToggleRow("IsSingedIn", "サインイン扱い", v.isSingedInToggle),
                 ToggleRow("DebugRegistRanking", "登録を成功扱い", v.debugRegistRankingToggle),
             },
             2),
        Row("QuizNum").Height(Px(kRow)).Spacing(theme::Gap).Children({
            Label("Caption", "問題番号を7回出題", kCaption).Width(Px(380)),
            NumberField("QuizNumInputField", "番号", v.quizNumInputField).Width(Grow()),
        }),
        Label("FixedQuizState", "", kNote).Height(Px(136)).Bind(v.fixedQuizState),
        Action("CheckQuizTextButton", "問題ファイルを確認").Bind(v.checkQuizTextButton),
        Label("QuizText", "", kNote).Fill().Bind(v.quizText),
    });
}

// The two input rows use the same widths, 260 for the caption and 200 for the button, so their
// fields line up. Values take effect through the button beside them; the fields have no handler
// here. Deleting the cloud copy is the one operation on this page marked as Danger.
Decl DataPage(DebugView& v) {
    return Column("Data").Fill().Spacing(kTight).Children({
        Row("Point").Height(Px(kRow)).Spacing(theme::Gap).Children({
            Label("Caption", "累計スコア", kCaption).Width(Px(260)),
            NumberField("PointInputField", "点数", v.pointInputField).Width(Grow()),
            Action("SetPointButton", "設定").Width(Px(200)).Bind(v.setPointButton),
        }),
        Row("MaxVolume").Height(Px(kRow)).Spacing(theme::Gap).Children({
            Label("Caption", "最大音量 dB", kCaption).Width(Px(260)),
            NumberField("MaxVolumeInputField", "-80〜0", v.maxVolumeInputField).Width(Grow()),
            Action("SetMaxVolumeButton", "設定").Width(Px(200)).Bind(v.setMaxVolumeButton),
        }),
        Heading("StoreHeading", "保存データ"),
        Grid("Buttons",
             {
                 Action("SetTitleButton", "称号を設定").Bind(v.setTitleButton),
                 Action("InitializeSaveDataButton", "初期値を書く").Bind(v.initializeSaveDataButton),
                 Action("InitializeAchievementDataButton", "実績の初期値").Bind(v.initializeAchievementDataButton),
                 Action("OldReviewFlagTrueButton", "ReviewClosed を true").Bind(v.oldReviewFlagTrueButton),
                 Action("SetLastPlayDate2DaysAgoButton", "最終プレイを2日前に").Bind(v.setLastPlayDate2DaysAgoButton),
                 Action("IncrementContinuousPlayCountButton", "連続プレイ日数 +1")
                     .Bind(v.incrementContinuousPlayCountButton),
                 Action("SetAchievement9ToMaxButton", "実績9を最大に").Bind(v.setAchievement9ToMaxButton),
                 Action("DeleteCloudButton", "クラウドを削除", Kind::Danger).Bind(v.deleteCloudButton),
             },
             2),
    });
}

// The buttons take one full-width row each instead of a grid, which leaves room for captions
// naming exactly what is deleted. The note describes what DebugController::AfterDeletion and the
// initializers before it do, so it has to change together with them.
Decl DeletePage(DebugView& v) {
    return Column("Delete").Fill().Spacing(kTight).Children({
        Label("Note", "削除のあと初期値を書き直し、所持アイテム・称号・実績を読み直して保存します。", kNote)
            .Height(Px(100)),
        Action("ClearSaveDataButton", "セーブデータを削除", Kind::Danger).Bind(v.clearSaveDataButton),
        Action("DeleteAllDataButton", "すべてのデータを削除", Kind::Danger).Bind(v.deleteAllDataButton),
        Action("ClearAchievementButton", "実績・累計・イラストを削除", Kind::Danger).Bind(v.clearAchievementButton),
        Action("ClearAchievementSaveDataButton", "実績データを削除", Kind::Danger).Bind(v.clearAchievementSaveDataButton),
        Action("ClearSaveDataRelatedToAchievementButton", "累計スコア・正解・クリアを削除", Kind::Danger)
            .Bind(v.clearSaveDataRelatedToAchievementButton),
        Action("ClearIllustrationDataButton", "イラストを削除", Kind::Danger).Bind(v.clearIllustrationDataButton),
    });
}

// Builds two sets of buttons for the same ranks: one for the finished state and one for the state
// a single play short of it. They match the two values of aboutTo in DebugController::JumpToRank.
Decl RanksPage(DebugView& v) {
    std::vector<Decl> jump, aboutTo;
    // Ranks count from 1 while list positions count from 0, so the button for rank 3 is the third
    // one bound, at position 2. The two sets need different node names but show the same number.
    for (int rank = 1; rank <= DebugView::RankButtonCount; ++rank) {
        const std::string n = std::to_string(rank);
        jump.push_back(Action("Rank" + n, n).Bind(v.achievementClearButtons));
        aboutTo.push_back(Action("AboutTo" + n, n).Bind(v.aboutToAchievementClearButtons));
    }
    return Column("Ranks").Fill().Spacing(kTight).Children({
        Heading("JumpHeading", "ランクへ移動（すべて達成の状態）"),
        Grid("Jump", std::move(jump), 5),
        Heading("AboutToHeading", "達成直前へ移動（プレイ回数を1つ減らす）"),
        Grid("AboutTo", std::move(aboutTo), 5),
    });
}

// Collects the tools for items and time: item counts, the assumed weekday and the stopwatch. The
// counts label starts empty and is filled by DebugController::ShowItemCounts.
Decl ItemsPage(DebugView& v) {
    std::vector<Decl> days;
    // Names and captions are parallel arrays starting with Sunday, so position 0 is Sunday and 6
    // is Saturday. Both must be reordered together, and the bound buttons follow the same order.
    const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const char* captions[] = {"日", "月", "火", "水", "木", "金", "土"};
    // Equal growing widths let the seven buttons share one row whatever the canvas width.
    for (int d = 0; d < 7; ++d) days.push_back(Action(names[d], captions[d]).Width(Grow()).Bind(v.weekdayButtons));
    return Column("Items").Fill().Spacing(kTight).Children({
        Heading("ItemHeading", "アイテム"),
        Label("ItemCounts", "", kCaption).Height(Px(80)).Bind(v.itemCounts),
        Row("ItemButtons").Height(Px(kRow)).Spacing(kTight).Children({
            Action("AddAll10ItemsButton", "全アイテム +10").Width(Grow()).Bind(v.addAll10ItemsButton),
            Action("ClearAllItemsButton", "全アイテムを0に", Kind::Danger).Width(Grow()).Bind(v.clearAllItemsButton),
        }),
        Action("SetItemGetDay1DayAgoButton", "取得日を昨日に（ルーレット2回・シェア特典）")
            .Bind(v.setItemGetDay1DayAgoButton),
        Heading("WeekdayHeading", "曜日を仮定"),
        Row("Weekdays").Height(Px(kRow)).Spacing(12).Children(std::move(days)),
        Heading("TimerHeading", "ストップウォッチ"),
        Row("Timer").Height(Px(kRow)).Spacing(kTight).Children({
            Action("StartTimerButton", "計測開始").Width(Px(260)).Bind(v.startTimerButton),
            Action("ElapsedTimeButton", "経過時間").Width(Px(260)).Bind(v.elapsedTimeButton),
            Label("TimerText", "", kCaption).Fill().Bind(v.timerText),
        }),
    });
}

}  // namespace

// Fills the handles of v while building under root. The button is a sibling of the window and not
// its child, so hiding the window does not hide the button.
void DebugView::Build(engine::Node& root, DebugView& v) {
    const float w = engine::kCanvasWidth, h = engine::kCanvasHeight;
    // The button starts at 36 and is kRow high; the remaining 12 is the gap between it and the
    // window.
    const float top = 36 + kRow + 12;  // below the DEBUG button

    // There must be a caption for each page: if PageCount grew without one, the missing entry
    // would be null, from which no std::string can be made.
    const char* tabCaptions[PageCount] = {"スイッチ", "データ", "削除", "ランク", "アイテム"};
    Decl tabs = Row("Tabs").Height(Px(kRow)).Spacing(12);
    // Tabs are bound in page order, so tab i belongs to the page at position i in the list below.
    for (int i = 0; i < PageCount; ++i)
        tabs.Child(Action("Tab" + std::to_string(i), tabCaptions[i]).Width(Grow()).Bind(v.tabs));

    // A Stack lays its children over one another, so all pages share the same area and only one
    // should be active at a time. Switching is done through v.pages.
    Decl pages = Stack("Pages").Fill();
    // Keep this order equal to tabCaptions. The elements of a braced list are const, so the loop
    // variable is a copy, which can then be moved into the stack.
    for (Decl page : {SwitchesPage(v), DataPage(v), DeletePage(v), RanksPage(v), ItemsPage(v)})
        pages.Child(std::move(page).Bind(v.pages));

    // The window is anchored to the bottom and lifted by one margin. With a height of h - top -
    // Margin, its upper edge lands exactly at top, just below the button. Backdrop and window
    // share one parent bound as debugWindow, so they appear and vanish together.
    Decl window =
        Stack("DebugWindow").Bind(v.debugWindow).Children({
            // Takes every tap that misses the window, so nothing below reacts.
            Box("Backdrop").Fill().With(widgets::Paint(theme::Dim, true)),
            Column("Window")
                .Size(w - 2 * theme::Margin, h - top - theme::Margin)
                .Anchor(Align::Center, Align::End)
                .Offset(0, -theme::Margin)
                .Padding(40, 32)
                .Spacing(theme::Gap)
                .With(widgets::PanelFace(theme::Surface))
                .Children({
                    Row("Header").Height(Px(kRow)).Spacing(kTight).Children({
                        Label("Title", "開発者メニュー",
                              {theme::TypeQuestion, theme::Ink, true, HAlign::Left, VAlign::Middle})
                            .Width(Grow()),
                        Label("PageLabel", "", {theme::TypeSmall, theme::InkSoft, false, HAlign::Right, VAlign::Middle})
                            .Width(Px(120))
                            .Bind(v.pageLabel),
                        Action("NextButton", "次へ").Width(Px(170)).Bind(v.nextButton),
                        Action("CloseButton", "閉じる", Kind::Danger).Width(Px(170)).Bind(v.closeButton),
                    }),
                    std::move(tabs),
                    std::move(pages),
                    Box("Rule").Height(Px(4)).With(widgets::Paint(theme::SurfaceAlt)),
                    Label("Status", "", {theme::TypeSmall, theme::Ink, false, HAlign::Left, VAlign::Middle})
                        .Height(Px(112))
                        .Bind(v.status),
                }),
        });
    // The rectangle covers the whole canvas, which the backdrop needs in order to catch taps
    // outside the window.
    engine::layout::Build(root, window, {0, 0, w, h});

    // Built last: stays above the window, so it also closes it.
    Decl button =
        Stack("DebugButton")
            .With(widgets::PanelFace(theme::WoodDark))
            .With(widgets::OnTap(nullptr))
            .Children({Label("Label", "DEBUG", {theme::TypeSmall, theme::OnDark, true, HAlign::Center, VAlign::Middle})
                           .Fill()})
            .Bind(v.debugButton);
    // Starting at w - Margin - 200 with a width of 200 puts the right edge one margin from the
    // canvas edge, in line with the window. The position and height must agree with top above.
    engine::layout::Build(root, button, {w - theme::Margin - 200, 36, 200, kRow});
}

}  // namespace zanbel
