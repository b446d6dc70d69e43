/*
 * Checks how the quiz play screen looks and reacts: picture size, text size and line breaks,
 * answer marks, banners and animator states. Two tests call the sizing and judging classes
 * directly; the others build a PlayWorld, which runs the app, and read the results back through
 * its view, controller and record. No world is shared between tests, so a setting or debug flag
 * has to go in through the constructor's callback of the world that needs it. ASSERT guards the
 * conditions that later lines of a test build on, while EXPECT lets the remaining checks run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlayWorld.h"
#include "engine/assets/Texture.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/ShowQuizImage.h"
#include "engine/scene/Application.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "common/SettingsKey.h"
#include "common/TextLimits.h"
#include "common/Theme.h"
#include "engine/ui/Image.h"
#include "common/DebugData.h"
#include "quiz/QuizSprites.h"

namespace zanbel::testing {
namespace {

using GS = QuizController::GameState;

TEST(QuizPresentation, PicturesScaleUniformlyIntoTheBox) {
    ShowQuizImage sizing;
    struct Case {
        int w, h;
        float ew, eh;
    };
    // The cases cover the different limits of the fit. 640x400 is held by height (698/400 = 1.745,
    // so the width is 1117), and 3000x300 by width (1570/3000, so the height is 157). 400x200
    // would be 1396x698 if it filled the box, but it is expected to stop at 722x361, an
    // enlargement of about 1.805. 870x387 reaches both edges at nearly that same scale.
    for (const Case c : {Case{640, 400, 1117, 698}, Case{3000, 300, 1570, 157}, Case{400, 200, 722, 361},
                         Case{870, 387, 1570, 698}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const engine::Vec2 s = sizing.FitSize(c.w, c.h);
        EXPECT_NEAR(s.x, c.ew, 1.0f);
        EXPECT_NEAR(s.y, c.eh, 1.0f);
        EXPECT_NEAR(s.x / s.y, static_cast<float>(c.w) / c.h, 0.01f);
    }
}

// Judging is all or nothing: the selected set must equal the correct set, with no credit for a
// part of it. One model serves all the cases, so the inner loop writes both flags of all four
// buttons each time and nothing carries over from the case before.
TEST(QuizPresentation, MultiAnswerJudging) {
    struct Case {
        std::array<bool, 4> correct, selected;
        bool right;
    };
    const Case cases[] = {
        {{1, 1, 0, 0}, {1, 1, 0, 0}, true},
        {{1, 1, 0, 0}, {1, 0, 0, 0}, false},  // one missing
        {{1, 1, 0, 0}, {1, 1, 1, 0}, false},  // one too many
        {{0, 0, 0, 0}, {0, 0, 0, 0}, true},   // no right choice: only nothing selected is right
        {{0, 0, 0, 0}, {0, 0, 0, 1}, false},
        {{1, 1, 1, 1}, {1, 1, 1, 1}, true},
    };
    MultiAnswerQuizViewModel model;
    model.Initialize();
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            model.multiAnswerQuizButtons[i].IsCorrect = c.correct[i];
            model.multiAnswerQuizButtons[i].IsSelected = c.selected[i];
        }
        EXPECT_EQ(model.IsAnsweredCorrectly(), c.right);
    }
}

TEST(QuizPresentation, RevealTakesPointFourSecondsACharacterUpToFive) {
    PlayWorld w;
    QuizController& p = w.Play();
    // Ten characters at 0.4 seconds give 4.0. Each of them takes three bytes in UTF-8, so a count
    // of bytes would give 12 seconds and end at the cap instead.
    EXPECT_FLOAT_EQ(p.RevealDuration("一二三四五六七八九十"), 4.0f);
    // Twenty characters would take 8 seconds, so this one shows the cap.
    EXPECT_FLOAT_EQ(p.RevealDuration("一二三四五六七八九十一二三四五六七八九十"), 5.0f);
    // Empty text gets the full five seconds, not zero.
    EXPECT_FLOAT_EQ(p.RevealDuration(""), 5.0f);
}

TEST(QuizPresentation, TheLargerTextSettingEnlargesTheQuestionAndTheChoices) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "larger text" : "normal text");
        // Each pass builds a new world, so the normal and the larger setting are each tried on a
        // freshly built play screen.
        PlayWorld w(PlainQuestions(), [&](engine::Application& app) {
            app.Store().SetInt(SettingsKey::LargeText, large ? 1 : 0);
        });
        w.WaitAnswerable();
        const auto* question = w.View().questionLabel->GetComponent<engine::Text>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->fontSize, large ? static_cast<float>(TextLimits::QuestionBox.size) : theme::TypeQuestion);
        EXPECT_EQ(w.View().answerLabels[0]->fontSize,
                  large ? static_cast<float>(TextLimits::ChoiceBox.size) : theme::TypeChoice);
    }
}

// One "パーフェクト！" after a perfect play, between "クリア！" and the result window.
TEST(QuizPresentation, APerfectPlayShowsOnePerfectBanner) {
    PlayWorld w(PlainQuestions(), [](engine::Application& app) { DebugData::Instance(app)->ClearInstantlyFlag = true; });
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.View().resultWindow); }));
    // Two more seconds after the result window appears, so a banner that comes late or fails to go
    // away is counted too.
    w.Host().RunFor(2.0);
    std::vector<std::string> shown;
    // Searches the whole node tree by sprite path instead of asking the view, so a second banner
    // that the view has no handle for is also found. The node paths are collected so that a
    // failure prints which ones were showing.
    w.App().ForEachRoot([&](engine::Node& root) {
        root.Walk([&](engine::Node& n) {
            const auto* image = n.GetComponent<engine::Image>();
            if (image && image->sprite && image->sprite->Path() == sprites::Perfect && n.ActiveInHierarchy())
                shown.push_back(n.Path());
        });
    });
    ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
    engine::Node& root = w.App().Scenes().GetScene(SceneNames::Quiz)->Root();
    const engine::Node* clear = root.Find("Canvas/ClearWindow/Picture");
    ASSERT_NE(clear, nullptr);
    // A larger y is lower on the screen: the banner's top must be at least 200 units under the top
    // of the clear picture.
    EXPECT_GE(w.View().perfectImages[0]->WorldRect().y, clear->WorldRect().y + 200) << "below the clear's words";
}

TEST(QuizPresentation, AWrongAnswerMarksBothButtonsAndAPictureKeepsItsAspect) {
    QuizLine pic = PlainQuestions(1)[0];
    pic.image = "clock_0900";
    PlayWorld w({pic});
    w.WaitAnswerable();
    ASSERT_TRUE(w.Shown(w.View().quizImage));
    const engine::Rect r = w.View().quizImage->rect;
    EXPECT_NEAR(r.w / r.h, 640.0f / 400.0f, 0.01f);
    w.Answer(false);
    const int right = w.Play().answerBoxIndex;
    int wrongMarks = 0;
    for (int i = 0; i < 4; ++i) wrongMarks += w.Shown(w.View().wrongMarks[i]) ? 1 : 0;
    EXPECT_EQ(wrongMarks, 1);
    // The ○ is reached as the first child of the choice's box, so this check depends on the order
    // of the children.
    EXPECT_TRUE(w.Shown(w.View().textBox[right]->Children().front().get())) << "the ○ on the right choice";
}

TEST(QuizPresentation, MultiAnswerRecordsKeepTheBankTextsAndShowTheRightSet) {
    // Within the 30 characters a choice may hold, and still more than one line of a button.
    const std::string longChoice = "とても長い選択肢の文章なのでボタンの一行には収まらないもの";
    // Five plain questions come first, because the multi-answer one is reached as the chance
    // question after five right answers.
    PlayWorld w({PlainQuestions()[0], PlainQuestions()[1], PlainQuestions()[2], PlainQuestions()[3],
                 PlainQuestions()[4], MultiQuestion(2, {longChoice, "乙", "丙", "丁"})});
    for (int i = 0; i < 5; ++i) w.Answer(true);
    ASSERT_TRUE(w.RunUntil([&] { return w.Play().IsZanbelChanceFlagOn() && w.Play().IsAnswerable(); }));
    auto& buttons = w.View().multiAnswer->multiAnswerQuizButtons;
    // Select the two wrong ones: a wrong answer greys them and marks the right ones.
    std::vector<int> wrong, right;
    // The buttons are sorted by their own flags, so the test doesn't depend on the order in which
    // the choices are laid out.
    for (int i = 0; i < 4; ++i) (buttons[i].IsCorrect ? right : wrong).push_back(i);
    ASSERT_EQ(right.size(), 2u);
    for (int i : wrong) w.Tap(w.View().toggleButtons[i]);
    // Either right button may hold the long choice. sourceText is compared because it keeps the
    // unbroken text, while the TextBox text carries the line breaks made for the button.
    const std::string shown = buttons[right[0]].sourceText == longChoice ? buttons[right[0]].TextBox.Get()->text
                                                                         : buttons[right[1]].TextBox.Get()->text;
    EXPECT_NE(shown.find('\n'), std::string::npos) << "the long choice is broken for the button";
    w.Tap(w.View().decide.Get());
    EXPECT_EQ(w.Play().gameState, GS::incorrect);
    for (int i : right) EXPECT_TRUE(w.Shown(buttons[i].correctImage.Get()));
    for (int i : wrong) EXPECT_EQ(buttons[i].backgroundImage.Get()->sprite, MultiAnswerQuizViewModel::MultiAnswerQuizButton::grayBackground);
    const auto& record = w.Record().resultDataList.back();
    ASSERT_EQ(record.correctTexts.size(), 2u);
    // An exact match with longChoice proves that the record holds the bank's text, without the
    // button's line breaks.
    EXPECT_TRUE(record.correctTexts[0] == longChoice || record.correctTexts[1] == longChoice);
    EXPECT_EQ(record.answerTexts.size(), 2u);
    EXPECT_EQ(record.judgeResult, "incorrect");
}

TEST(QuizPresentation, EveryHandleOfThePlayScreenIsBound) {
    PlayWorld w;
    // Comparing with an empty list makes a failure print the unbound handles.
    EXPECT_EQ(w.View().Unbound(), std::vector<std::string>{});
    // Every animator state the play asks for exists.
    const std::pair<engine::Animator*, std::vector<std::pair<const char*, int>>> states[] = {
        {w.View().timerGaugeAnimator, {{"refreshTimerGauge", 0}, {"gaugeChange", 0}}},
        {w.View().redGaugeAnimator, {{"redTimerGauge", 0}}},
        {w.View().redWindowAnimator, {{"redWindowflash", 0}}},
        {w.View().correctCounterAnimator, {{"perfectChance", 0}, {"clearChance", 0}, {"Empty", 0}}},
        {w.View().difficultyAnimator, {{"difficultyTextChange", 0}}},
        {w.View().itemIconsAnimator, {{"ItemIconFlick", 0}}},
        {w.View().lastTimeAnimator, {{"lastTimeCorrect", 0}, {"lastTimeIncorrect", 0}}},
        {w.View().correctAnimator, {{"correct", 0}, {"revenge", 1}, {"revengeStay", 1}, {"pointGet", 3}}},
        {w.View().incorrectAnimator, {{"incorrect", 0}}},
        {w.View().chanceAnimator, {{"chanceImageStart", 0}, {"chanceImageEnd", 0}}},
        {w.View().timeupAnimator, {{"timeupImage", 0}}},
        {w.View().clearAnimator, {{"clear", 0}}},
        {w.View().resultAnimator, {{"perfectBonus", 0}}},
    };
    for (const auto& [animator, names] : states)
        for (auto [name, layer] : names) EXPECT_NE(animator->FindState(name, layer), nullptr) << name;
}

}  // namespace
}  // namespace zanbel::testing

namespace zanbel::testing {
namespace {

// A choice is broken for the width inside the button's padding, so no line
// runs into the padding (it was broken for the whole button before).
TEST(QuizPresentation, ChoiceLinesFitInsideTheLabelsInsets) {
    QuizLine line = PlainQuestions(1)[0];
    line.choices[0] = "ながい１２３４５６７８９０１２３４５６７８９０１２３４５";  // one long phrase: two full lines
    PlayWorld w({line});
    w.WaitAnswerable();
    const engine::FontMetrics& metrics = w.App().TextMetrics(true);
    int checked = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Text* label = w.View().answerLabels[i];
        // The label is found by its text, not by its index. The count of matches, checked at the
        // end, keeps the test from passing when no label matched.
        if (!label || label->text.find("ながい") == std::string::npos) continue;
        ++checked;
        const float inner = label->GetNode().rect.w - label->insetLeft - label->insetRight;
        std::size_t start = 0;
        // Walks the lines, the last one included: find gives npos there and min turns it into the
        // text's size. For "ab\ncd" the ranges are 0 to 2 and 3 to 5, then start becomes 6 and the
        // loop ends.
        for (std::size_t end; start <= label->text.size(); start = end + 1) {
            end = std::min(label->text.find('\n', start), label->text.size());
            const std::string shown = label->text.substr(start, end - start);
            float width = 0;
            // Adds up the advance of each character; Next moves pos past the bytes it has read,
            // which is why the loop has no step of its own.
            for (std::size_t pos = 0; pos < shown.size();) width += metrics.Advance(engine::Utf8::Next(shown, pos), label->fontSize);
            EXPECT_LE(width, inner + 0.5f) << shown;
        }
        EXPECT_NE(label->text.find('\n'), std::string::npos) << "the long choice wraps";
    }
    EXPECT_EQ(checked, 1);
}

}  // namespace
}  // namespace zanbel::testing
