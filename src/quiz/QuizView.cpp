/*
 * Describes the whole play screen as a tree of layout declarations and then builds it under a root
 * node. Small helpers make the repeated pieces (windows, dialogs, answer and toggle buttons), and
 * Build joins them into the play column and the windows laid over it. Bind calls tie the declared
 * elements to fields of QuizView, through which the rest of the play reaches them. Pieces that
 * need their own loops or slot bindings are made as locals first and moved into the tree
 * afterwards, so they must be complete before that move.
 */
#include "quiz/QuizView.h"

#include <string>

#include "app/CameraShake.h"
#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/TextLimits.h"
#include "common/Theme.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "quiz/DifficultyViewModel.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/QuestionText.h"
#include "quiz/QuizAnimations.h"
#include "quiz/QuizSprites.h"
#include "quiz/ShowQuizImage.h"

namespace zanbel {

using namespace engine::layout;
using engine::Node;
using widgets::Label;
using widgets::Picture;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

namespace {

// Shared by the dialogs and the start window, so a change of size or colour here shows in both.
const TextStyle kWindowTitle{theme::TypeTitle, theme::Ink, true, HAlign::Center, VAlign::Middle};
// Used for the body line of the dialogs and the start window, and for the tap hint of the result
// window.
const TextStyle kWindowBody{theme::TypeLabel, theme::InkSoft, false, HAlign::Center, VAlign::Middle};
// Answer buttons and toggles share this style as well as kChoiceInset, so a choice has the same
// room across in both kinds of question. A larger type here would no longer agree with the width
// that the choice limit is measured for.
const TextStyle kChoice{theme::TypeChoice, theme::Ink, true, HAlign::Center, VAlign::Middle};
// A choice's text keeps the width the asset checker's choice limit is
// measured for; the ○ and × marks sit over its start only after an answer.
constexpr float kChoiceInset =
    (engine::kCanvasWidth - 2 * theme::Margin - static_cast<float>(TextLimits::ChoiceBox.width)) / 2;

// A picture that fills its element and keeps its aspect.
Decl Pic(std::string name, const std::string& path, engine::Color tint = theme::Surface) {
    return Box(std::move(name)).With(Picture(path, tint, 0, true));
}

// A full-screen window: a dim layer that takes every tap, and the content.
Decl Window(std::string name, std::vector<Decl> content, bool dim = true) {
    // Each window starts hidden. A caller can override this by a later Active call on the returned
    // declaration, as the start window does with Active(true) to be visible from the beginning.
    Decl w = Stack(std::move(name)).Fill().Active(false);
    // The layer is added before the content so that it lies beneath it. Passing dim = false does
    // not remove the layer: it becomes black at alpha 60 of 255, about a quarter, and still takes
    // the taps, so the play under a correct or incorrect mark stays visible but cannot be pressed.
    w.Child(Box("Dim").Fill().With(widgets::Paint(dim ? theme::Dim : engine::Color{0, 0, 0, 60}, true)));
    // Entries keep the order of the list, so a later one is drawn over an earlier one where they
    // overlap.
    for (auto& d : content) w.Child(std::move(d));
    return w;
}

// A rounded dialog card with a title, a line of text and buttons.
Decl Dialog(const std::string& title, const std::string& body, std::vector<Decl> buttons) {
    // The row is made apart from the card because its number of buttons varies. Centring keeps a
    // lone button, as in the message window, in the middle of the card.
    Decl row = Row("Buttons").Height(Px(theme::ButtonHeight)).Spacing(theme::Gap * 2).Justify(Align::Center);
    // The width is set here for each button, whatever the caller gave it; the caller's bindings
    // travel along with the moved declaration. Two buttons take 760 of the card's 900 before
    // spacing and padding. A third would bring them to 1140, so it would not fit.
    for (auto& b : buttons) row.Child(std::move(b).Width(Px(380)));
    // Title and buttons have fixed heights and the body takes what is left of the 620. The card is
    // centred, but the caller can still move it: the reward dialog adds an offset of 420, which
    // puts its top edge at 420 - 310 = 110 below the centre. The caption plate of the time-up
    // window ends at 110 - 70 = 40 above the centre, so the two do not overlap.
    return widgets::Panel("Panel").Size(900, 620).Anchor(Align::Center, Align::Center).With(windowkit::Rise()).Children({
        Column("Content").Fill().Padding(theme::Margin, theme::Margin).Spacing(theme::Gap * 2).Children({
            Label("Title", title, kWindowTitle).Height(Px(120)),
            Label("Body", body, kWindowBody).Height(Grow()),
            std::move(row),
        }),
    });
}

// An answer button: the face, the ○ mark (its first child), the × mark and the label.
Decl AnswerButton(int i, QuizView& v) {
    // Takes a zero-based index but names the node from 1: i = 0 gives Choice1. Build calls this
    // once for each choice, in order, and the calls bind the same QuizView fields, so the order of
    // the calls is the order of the choices there. Both marks start hidden at the same place over
    // the left end of the button, so just one of them should be shown at a time.
    return Stack("Choice" + std::to_string(i + 1))
        .Height(Grow())
        .Bind(v.textBox)
        .With([](Node& n) {
            auto& face = n.AddComponent<engine::Image>(theme::Surface);
            // A node without an application has no resources to load from; the face then keeps its
            // plain tint and no sprite, and the button is still built.
            if (engine::Application* app = n.App()) face.sprite = app->Res().LoadTexture(sprites::ChoiceNormal);
            // With 112 pixels cut off at each side of the 512 × 352 picture, a middle of 288 × 128
            // is left to stretch while the corners keep their shape.
            face.slice = sprites::ChoiceSlice;
            // At half scale a corner takes 56 instead of 112, so top and bottom corners together
            // need 112 of the button's height. At full scale they would need 224, more than the
            // 150 that an answer button gets.
            face.sliceScale = 0.5f;
            n.AddComponent<engine::Button>();
        })
        .Bind(v.answerButtons)
        .Children({
            Pic("CorrectMark", sprites::MarkCorrect).Size(120, 120).Anchor(Align::Start, Align::Center).Offset(24, 0)
                .Active(false).With(windowkit::Pop()).Bind(v.correctMarks),
            Pic("WrongMark", sprites::MarkWrong).Size(120, 120).Anchor(Align::Start, Align::Center).Offset(24, 0)
                .Active(false).With(windowkit::Pop()).Bind(v.wrongMarks),
            Label("Label", "", kChoice).Fill().Padding(kChoiceInset, 8).Bind(v.answerLabels),
        });
}

// A toggle of a question with several answers: the face, its ○ mark and the label.
Decl ToggleButton(int i, QuizView& v) {
    // Differs from an answer button in its fixed height, in having no × mark, and in a ○ mark of
    // 100 rather than 120 that appears without the pop animation. The fixed height leaves room for
    // the decide button under the toggles.
    return Stack("Toggle" + std::to_string(i + 1))
        .Height(Px(theme::TapHeight))
        .With([](Node& n) {
            auto& face = n.AddComponent<engine::Image>(theme::Surface);
            if (engine::Application* app = n.App()) face.sprite = app->Res().LoadTexture(sprites::ChoiceNormal);
            face.slice = sprites::ChoiceSlice;
            // As on the answer buttons, the corners need 2 × 56 = 112 of height; a toggle lower
            // than that would have its top and bottom corners run into each other.
            face.sliceScale = 0.5f;
            n.AddComponent<engine::Button>();
        })
        .Bind(v.toggleButtons)
        .Children({
            Pic("CorrectMark", sprites::MarkCorrect).Size(100, 100).Anchor(Align::Start, Align::Center).Offset(24, 0)
                .Active(false).Bind(v.toggleCorrectMarks),
            Label("Label", "", kChoice).Fill().Padding(kChoiceInset, 4).Bind(v.toggleLabels),
        });
}

// The type serves both as the node's name and as the picture's number, so it must stay within 0 …
// 5, the range for which item pictures are named. The binding is left to the caller.
Decl ItemIcon(int type) {
    // Declared shown so the row places every icon; the play hides them at its start.
    return Pic("Item" + std::to_string(type), sprites::ItemIcon(type)).Size(90, 90);
}

}  // namespace

// Everything before the last statement only describes the screen; the lambdas given to With
// receive a Node and so run once there is one. No action is attached to a button here: the buttons
// are bound to fields of v, and the retire button and the result window get a null tap handler.
// What a press does has to be set through those fields.
void QuizView::Build(Node& root, QuizView& v) {
    // The count of correct answers and the goal have one slot each. In the 250 wide panel, 210 is
    // left inside the padding, and 64 + 40 + 64 = 168 covers both digits and the slash. Two slots
    // each would need 296 and run over the panel.
    Decl counter = widgets::DigitRow("Correct", 1, 64, 88);
    Decl clear = widgets::DigitRow("Clear", 1, 64, 88);
    Decl startClear = widgets::DigitRow("ClearNumber", 1, 96, 132);
    // Hundredths of a second in four slots, with the point before the last two.
    Decl answerTime = Row("AnswerTimeDigits").Height(Px(88));
    // The slots are bound from left to right, so 1234 hundredths would read 12.34, and 99.99 is
    // the most that four digits can show. Digits and point take 4 × 64 + 36 = 292; with the unit's
    // 80 that is 372 of the 408 inside the padded plate.
    for (int i = 0; i < 4; ++i) {
        // The point is a label of its own and is not bound to answerTime, so the digit slots there
        // keep the numbers 0 … 3 without a gap.
        if (i == 2)
            answerTime.Child(Label("Point", ".", {theme::TypeTitle, theme::Gold, true, HAlign::Center, VAlign::Bottom})
                                 .Size(36, 88));
        // The slot starts without a sprite, so it needs a digit picture before it shows a number.
        // Keeping the aspect stops a narrow digit from being stretched to the slot's width, and
        // with raycastTarget off the image takes no taps.
        answerTime.Child(Box("No" + std::to_string(i)).Size(64, 88).With([](Node& n) {
            auto& image = n.AddComponent<engine::Image>();
            image.raycastTarget = false;
            image.preserveAspect = true;
        }).Bind(v.answerTime));
    }
    // Three slots of 72 take 216 of the 260 wide panels in the result window, and can show values
    // up to 999.
    Decl resultCorrect = widgets::DigitRow("CorrectDigits", 3, 72, 100);
    Decl resultScore = widgets::DigitRow("ScoreDigits", 3, 72, 100);
    // The slots have to be bound while these locals still hold their rows. Further down each row
    // is moved into the tree, and a binding made after that would work on a moved-from
    // declaration.
    widgets::BindSlots(counter, v.correctCounter);
    widgets::BindSlots(clear, v.clearNumber);
    widgets::BindSlots(startClear, v.startClearNumber);
    widgets::BindSlots(resultCorrect, v.resultCorrect);
    widgets::BindSlots(resultScore, v.resultScore);

    // The view model and the animation are each declared ahead of the binding that refers to them.
    // Both sit on this one node, with the star rows and the easy text as its children.
    Decl difficulty = Stack("Difficulty").Width(Px(230)).With([](Node& n) { n.AddComponent<DifficultyViewModel>(); })
                          .Bind(v.difficulty).With(quizanim::Difficulty()).Bind(v.difficultyAnimator);
    // All four rows fill the same stack and would cover one another, so they start hidden and one
    // at a time is meant to be seen. Counting from 1 matches the picture names: the row for three
    // stars is the third one bound.
    for (int k = 1; k <= 4; ++k)
        difficulty.Child(Pic("Star" + std::to_string(k), sprites::DifficultyStars(k)).Fill().Padding(0, 20)
                             .Active(false).Bind(v.difficultyStars));
    // Aligned to the bottom, where the star rows leave a margin of 20 through their padding.
    difficulty.Child(Label("EasyText", "やさしめ", {theme::TypeSmall, theme::Calm, true, HAlign::Center, VAlign::Bottom})
                         .Fill().Active(false).Bind(v.easyTextImage));

    // Six icons of 90 with five gaps of 10 take 590, which just fits the width of 600. Wider icons
    // or a seventh one need a wider row, and that width is taken from the hints beside it.
    Decl items = Row("ItemIcons").Width(Px(600)).Spacing(10).With(quizanim::ItemIcons()).Bind(v.itemIconsAnimator);
    for (int t = 0; t < 6; ++t) items.Child(ItemIcon(t).Bind(v.itemIcons));

    // This group and NormalGroup fill the same 660 high area, so one must be hidden while the
    // other is shown. The screen starts with the normal one visible.
    Decl multi = Column("MultiGroup").Fill().Spacing(14).Active(false).Bind(v.multiGroup)
                     .With([](Node& n) { n.AddComponent<MultiAnswerQuizViewModel>(); }).Bind(v.multiAnswer);
    // Four toggles and the decide button share the 660 with four gaps of 14. That leaves 604 for
    // five equal heights, so theme::TapHeight can be at most 120 before the column overflows.
    for (int i = 0; i < 4; ++i) multi.Child(ToggleButton(i, v));
    multi.Child(widgets::ActionButton("Decide", "これで決定", true, theme::TypeChoice).Height(Px(theme::TapHeight)).Bind(v.decide));

    Decl normal = Column("NormalGroup").Fill().Spacing(20).Bind(v.normalGroup);
    // Three gaps of 20 leave 600 of the 660, so each of the four growing buttons is 150 high and
    // holds its 120 high marks.
    for (int i = 0; i < 4; ++i) normal.Child(AnswerButton(i, v));

    // The question number has a box of 150 × 150 in the header, so this size leaves little room
    // for a number of several digits.
    const TextStyle number{105, theme::Wood, true, HAlign::Center, VAlign::Middle};
    const TextStyle genre{55, theme::Ink, true, HAlign::Left, VAlign::Middle};
    const TextStyle onWood{theme::TypeLabel, theme::OnDark, true, HAlign::Center, VAlign::Middle};

    // The fixed rows, four gaps and the padding add up to 1042 plus theme::TapHeight; the card
    // grows into the rest of the canvas height. Inside the card, padding, top row, question and
    // gaps take 376, and the image area gets what remains. It has to hold a picture 387 high, so
    // the card needs at least 763. Making any fixed row taller therefore takes space from the quiz
    // image. In the gauge, the red bar is declared before the green one and so lies beneath it;
    // both are held at the left end.
    Decl play = Column("Play").Fill().Padding(theme::Margin, 40).Spacing(20).Children({
        Stack("Top").Height(Px(72)).Children({
            Stack("GaugeFrame").Fill().Padding(8).With(Picture("UI/Gauge", theme::WoodDark, 23)).Children({
                Box("RedGauge").Width(Px(968)).AnchorX(Align::Start)
                    .With(Picture("UI/Gauge", theme::Correct, 23)).With(quizanim::RedGauge()).Bind(v.redGauge)
                    .Bind(v.redGaugeAnimator),
                Box("TimeGauge").Width(Px(968)).AnchorX(Align::Start)
                    .With(Picture("UI/Gauge", engine::Color::Rgb(0x4CB050), 23)).Bind(v.timerGauge),
                // On a dark pill: white on the bright gauge green reads poorly.
                Stack("SlowGauge").Fill().Active(false).Bind(v.slowGaugeImage).Children({
                    widgets::Panel("Pill", theme::WoodDark).Width(Px(340)).AnchorX(Align::Center).Children({
                        Label("Text", "ゆっくりタイマー", {theme::TypeSmall, theme::OnDark, true, HAlign::Center, VAlign::Middle})
                            .Fill(),
                    }),
                }),
            }).With(quizanim::TimeGauge()).Bind(v.timerGaugeAnimator).Bind(v.gaugeFrame),
            widgets::Panel("ChanceImages", theme::Gold).Fill().Active(false).Bind(v.chanceImages).Children({
                Label("Text", "ザンベルチャンス！ 時間無制限", {theme::TypeLabel, theme::Ink, true, HAlign::Center, VAlign::Middle})
                    .Fill(),
            }),
        }),
        Row("Header").Height(Px(150)).Spacing(theme::Gap).Children({
            Box("QuestionNumber").Width(Px(150)).With(widgets::Words("1", number)).Bind(v.questionNumber),
            Box("Genre").Width(Grow()).With(widgets::Words("", genre)).Bind(v.genre),
            std::move(difficulty),
            widgets::Panel("AnswerNumber", theme::Wood).Width(Px(250)).Bind(v.answerNumber).Children({
                Row("Counter").Fill().Padding(20, 0).Justify(Align::Center).Children({
                    std::move(counter).AnchorY(Align::Center),
                    Label("Slash", "/", onWood).Width(Px(40)),
                    std::move(clear).AnchorY(Align::Center),
                }),
            }),
        }),
        Row("Tools").Height(Px(theme::TapHeight)).Spacing(theme::Gap).Children({
            std::move(items),
            Stack("Hints").Width(Grow()).With(quizanim::CorrectCounter()).Bind(v.correctCounterAnimator).Children({
                Label("ClearHint", "あと1問でクリア！", {theme::TypeSmall, theme::Accent, true, HAlign::Center, VAlign::Middle})
                    .Fill().Active(false),
                Label("PerfectHint", "パーフェクトまであと1問！", {theme::TypeSmall, theme::Correct, true, HAlign::Center, VAlign::Middle})
                    .Fill().Active(false),
            }),
            Box("Retire").Size(theme::TapHeight, theme::TapHeight).AnchorY(Align::Center).With(Picture(sprites::RetireOn, theme::Surface, 0, true))
                .Bind(v.retireImage).With(widgets::OnTap(nullptr)).Bind(v.retire),
        }),
        widgets::Panel("Card").Height(Grow()).Children({
            Column("CardContent").Fill().Padding(36, 24).Spacing(12).Children({
                Row("CardTop").Height(Px(64)).Children({
                    widgets::Panel("MultiAnswerNotation", theme::Calm).Width(Px(520)).Active(false)
                        .Bind(v.multiAnswerNotation).Children({
                            Label("Text", "正しいものをすべて選ぼう", {theme::TypeSmall, theme::OnDark, true, HAlign::Center, VAlign::Middle})
                                .Fill(),
                        }),
                    Box("Spacer").Width(Grow()),
                    Stack("LastTime").Width(Px(260)).With(quizanim::LastTime()).Bind(v.lastTimeAnimator).Children({
                        Pic("LastTimeCorrect", sprites::LastCorrect).Fill().Active(false).Bind(v.lastTimeCorrect),
                        Pic("LastTimeIncorrect", sprites::LastIncorrect).Fill().Active(false).Bind(v.lastTimeIncorrect),
                    }),
                }),
                Box("Question").Height(Px(240))
                    .With(widgets::Words("", {theme::TypeQuestion, theme::Ink, true, HAlign::Left, VAlign::Middle}))
                    .With([](Node& n) {
                        // Both components join the text that Words put on this same node. The
                        // three bindings that follow, for label, reveal and question text, all
                        // refer to this single node.
                        n.AddComponent<engine::TextReveal>();
                        n.AddComponent<QuestionText>();
                    })
                    .Bind(v.questionLabel).Bind(v.reveal).Bind(v.questionText),
                Stack("ImageArea").Height(Grow()).With([](Node& n) { n.AddComponent<ShowQuizImage>(); })
                    .Bind(v.showQuizImage).Children({
                        Box("QuizImage").Size(870, 387).Anchor(Align::Center, Align::Center)
                            .With([](Node& n) { n.AddComponent<engine::Image>(theme::Surface).raycastTarget = false; })
                            .Active(false).Bind(v.quizImage),
                    }),
            }),
        }),
        Stack("Choices").Height(Px(660)).Children({std::move(normal), std::move(multi)}),
    });

    // Order is depth: background, play, red flash, then the windows, with the message window on
    // top. The shake sits on Main, which holds only the play column, so background and windows are
    // outside it. The red flash has alpha 0, so activating it shows nothing until its alpha is
    // raised. The result window is not made with Window because its own full-screen layer is the
    // tap target. Its panel reaches 260 + 600 = 860 above the bottom edge, and the perfect picture
    // starts at 880, just clear of it.
    Decl screen = Stack("Canvas").Bind(v.canvas).Children({
        Box("Background").Fill().With(widgets::Paint(theme::Background)),
        Stack("Main").Fill().With([](Node& n) { n.AddComponent<CameraShake>(); }).Bind(v.shake).Children({
            std::move(play),
        }),
        Box("RedWindow").Fill().With(widgets::Paint(engine::Color{210, 40, 40, 0})).With(quizanim::RedWindow())
            .Active(false).Bind(v.redWindow).Bind(v.redWindowAnimator),
        Window("StartWindow", {
            widgets::Panel("Panel").Size(900, 560).Anchor(Align::Center, Align::Center).With(windowkit::Rise()).Children({
                Column("Content").Fill().Padding(theme::Margin, theme::Margin).Spacing(theme::Gap).Children({
                    Label("Title", "クイズスタート！", kWindowTitle).Height(Px(120)),
                    Row("Goal").Height(Px(150)).Justify(Align::Center).Spacing(theme::Gap).Children({
                        std::move(startClear).AnchorY(Align::Center),
                        Label("Text", "問正解でクリア", {theme::TypeTitle, theme::Ink, true, HAlign::Left, VAlign::Middle})
                            .Width(Px(520)),
                    }),
                    Label("Body", "まちがえると時間がへるよ", kWindowBody).Height(Grow()),
                }),
            }),
        }).Active(true).With(windowkit::Fade()).Bind(v.startWindow),
        Window("CorrectWindow", {
            Pic("Mark", sprites::MarkCorrect).Size(560, 560).Anchor(Align::Center, Align::Center).Offset(0, -120),
            Label("Text", "正解！", {theme::TypeDisplay, theme::Correct, true, HAlign::Center, VAlign::Middle})
                .Size(900, 200).Anchor(Align::Center, Align::Center).Offset(0, 200),
            // On a dark plate: the row sits over the choices, where white and
            // gold on the dimmed light buttons would not read.
            Row("AnswerTime").Size(440, 108).Padding(16, 10).Anchor(Align::Center, Align::Center).Offset(0, 400)
                .Justify(Align::Center).With(widgets::PanelFace(theme::WoodDark))
                .Bind(v.answerTimeRow).Children({
                    std::move(answerTime),
                    Label("Unit", "秒", {theme::TypeLabel, theme::OnDark, true, HAlign::Left, VAlign::Bottom}).Width(Px(80)),
                }),
            Pic("Point", sprites::Point(20)).Size(520, 160).Anchor(Align::Center, Align::Center).Offset(0, 400)
                .Active(false).Bind(v.pointImage),
            Pic("Revenge", sprites::Revenge).Size(480, 140).Anchor(Align::Center, Align::Center).Offset(0, -480)
                .Active(false),
        }, false).With(quizanim::CorrectWindow()).Bind(v.correctWindow).Bind(v.correctAnimator),
        Window("IncorrectWindow", {
            Pic("Mark", sprites::MarkWrong).Size(560, 560).Anchor(Align::Center, Align::Center).Offset(0, -120),
            Label("Text", "ざんねん…", {theme::TypeDisplay, theme::Wrong, true, HAlign::Center, VAlign::Middle})
                .Size(900, 200).Anchor(Align::Center, Align::Center).Offset(0, 200),
        }, false).With(quizanim::IncorrectWindow()).Bind(v.incorrectWindow).Bind(v.incorrectAnimator),
        Window("ChanceWindow", {
            Pic("Picture", sprites::Chance).Size(1000, 420).Anchor(Align::Center, Align::Center),
        }).With(quizanim::ChanceWindow()).Bind(v.chanceWindow).Bind(v.chanceAnimator),
        Window("TimeupWindow", {
            Pic("Picture", sprites::TimeUp).Size(1000, 420).Anchor(Align::Center, Align::Center).Offset(0, -380),
            // On a dark plate, sized for the longer out-of-questions text: white
            // straight on the dimmed card and its picture would not read.
            Stack("CaptionPlate").Size(960, 140).Padding(24, 0).Anchor(Align::Center, Align::Center).Offset(0, -110)
                .With(widgets::PanelFace(theme::WoodDark)).Bind(v.timeupCaptionPlate).Children({
                    Label("Caption", "時間切れ", {theme::TypeQuestion, theme::OnDark, true, HAlign::Center, VAlign::Middle})
                        .Fill().Bind(v.timeupCaption),
                }),
        }).With(quizanim::TimeupWindow()).Bind(v.timeupWindow).Bind(v.timeupAnimator),
        Window("ClearWindow", {
            Pic("Picture", sprites::Clear).Size(1000, 420).Anchor(Align::Center, Align::Center).Offset(0, -380),
        }).With(quizanim::ClearWindow()).Bind(v.clearWindow).Bind(v.clearAnimator),
        Stack("ResultWindow").Fill().Active(false).Bind(v.resultWindow)
            .With(widgets::Paint(engine::Color{0, 0, 0, 110}, true)).With(widgets::OnTap(nullptr)).Bind(v.resultTap)
            .With(quizanim::ResultWindow()).Bind(v.resultAnimator).Children({
                widgets::Panel("Panel").Size(860, 600).Anchor(Align::Center, Align::End).Offset(0, -260).Children({
                    Column("Content").Fill().Padding(theme::Margin, 40).Spacing(theme::Gap).Children({
                        Row("CorrectRow").Height(Px(110)).Children({
                            Label("Label", "正解数", {theme::TypeTitle, theme::Ink, true, HAlign::Left, VAlign::Middle})
                                .Width(Px(420)),
                            widgets::Panel("Digits", theme::Wood).Width(Px(260)).Children({
                                std::move(resultCorrect).Anchor(Align::Center, Align::Center)}),
                        }),
                        Row("ScoreRow").Height(Px(110)).Children({
                            Label("Label", "スコア", {theme::TypeTitle, theme::Ink, true, HAlign::Left, VAlign::Middle})
                                .Width(Px(420)),
                            widgets::Panel("Digits", theme::Wood).Width(Px(260)).Children({
                                std::move(resultScore).Anchor(Align::Center, Align::Center)}),
                        }),
                        Label("Hint", "タップして結果へ", kWindowBody).Height(Grow()),
                    }),
                }),
                Pic("PerfectBonus", sprites::Perfect).Size(700, 230).Anchor(Align::Center, Align::End).Offset(0, -880)
                    .Active(false).Bind(v.perfectImages),
                Box("ClearParticles").Size(10, 10).Anchor(Align::Center, Align::Center).With([](Node& n) {
                    // Only the look of the burst is set here, not its start. The 10 × 10 box
                    // merely gives it a place, the centre of the screen.
                    auto& p = n.AddComponent<engine::Particles>();
                    p.color = theme::Gold;
                    p.count = 40;
                }).Bind(v.clearParticles),
                Box("PerfectParticles").Size(10, 10).Anchor(Align::Center, Align::Center).Offset(0, -500)
                    .With([](Node& n) {
                        auto& p = n.AddComponent<engine::Particles>();
                        p.color = theme::Correct;
                        p.count = 60;
                        // The clear burst leaves speedMax at the component's default. This one
                        // sits 500 above the centre, near the perfect picture, and has half as
                        // many particles again, 60 against 40.
                        p.speedMax = 700;
                    }).Bind(v.perfectParticles),
            }),
        Window("RewardWindow", {
            Dialog("時間切れ！", "30秒のばして続けますか？（1回だけ）", {
                widgets::ActionButton("Close", "やめる", false, theme::TypeChoice).Bind(v.rewardClose),
                widgets::ActionButton("Extend", "30秒のばす", true, theme::TypeChoice).Bind(v.rewardExtend),
            }).Offset(0, 420),
        }, false).With(windowkit::Fade()).Bind(v.rewardWindow),
        Window("RetireWindow", {
            Dialog("リタイアしますか？", "ここまでの正解数だけが記録されます", {
                widgets::ActionButton("Decline", "続ける", false, theme::TypeChoice).Bind(v.retireDecline),
                widgets::ActionButton("Confirm", "リタイア", true, theme::TypeChoice).Bind(v.retireConfirm),
            }),
        }).With(windowkit::Fade()).Bind(v.retireWindow),
        Window("QuitWindow", {
            Dialog("ゲームを終了しますか？", "このプレイは記録されません", {
                widgets::ActionButton("Decline", "続ける", false, theme::TypeChoice).Bind(v.quitDecline),
                widgets::ActionButton("Confirm", "終了する", true, theme::TypeChoice).Bind(v.quitConfirm),
            }),
        }).With(windowkit::Fade()).Bind(v.quitWindow),
        Window("MessageWindow", {
            Dialog("問題がありません", "出題できる問題が見つかりませんでした", {
                widgets::ActionButton("Ok", "タイトルへ", true, theme::TypeChoice).Bind(v.messageOk),
            }),
        }).With(windowkit::Fade()).Bind(v.messageWindow),
    });
    // The outermost stack has no size of its own, so it gets the full canvas rectangle here. This
    // call must come last, after all the locals have been moved into the screen.
    engine::layout::Build(root, screen, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
}

}  // namespace zanbel
