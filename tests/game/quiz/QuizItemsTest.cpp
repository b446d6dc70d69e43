/*
 * Plays with items in force and checks what each one changes: the difficulty of the questions, the
 * number of usable choices, the speed of the clock and the icons shown. InForce writes the items
 * into the store and makes ItemData load them while PlayWorld is being set up, so they count from
 * the first question. The tests then answer as a player would and look at the view and the model.
 */
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "items/ItemData.h"

namespace zanbel::testing {
namespace {

using GS = QuizController::GameState;
using IT = ItemData::ItemType;

// Puts items in force for the coming play: type -> plays left.
std::function<void(engine::Application&)> InForce(std::vector<std::pair<IT, int>> items) {
    // The list is captured by copy, because the returned function runs after InForce's argument is
    // gone.
    return [items](engine::Application& app) {
        for (auto [type, plays] : items)
            app.Store().SetInt("RemainingPlayNumberOfItem" + std::to_string(static_cast<int>(type)), plays);
        // The manager has to load again after the store was written, or it would go on with the
        // counts it held before.
        if (ItemData* data = ItemData::Instance(app)) {
            data->Initialize();
            data->Load();
        }
    };
}

std::vector<QuizLine> MixedDifficulties() {
    std::vector<QuizLine> lines;
    int n = 0;
    for (const char* d : {"1", "2", "3"})
        for (QuizLine l : PlainQuestions(6, d)) {
            // PlainQuestions is called once per difficulty, so numbers and texts are given anew
            // across the three batches: 201 to 218, with no two questions alike.
            l.number = std::to_string(200 + ++n);
            l.question = "難易度" + std::string(d) + "の問題" + std::to_string(n);
            lines.push_back(l);
        }
    return lines;
}

TEST(QuizItems, BaseAndPlusDifficultyAskOnlyEasyQuestionsAndShowThePlusIcon) {
    PlayWorld w(MixedDifficulties(), InForce({{IT::DecreaseDifficulty, 3}, {IT::DecreaseDifficultyPlus, 1}}));
    EXPECT_TRUE(w.Play().Model().decreaseDifficultyPlusFlag());
    // When both items are in force the stronger one takes over and the base flag stays off; the
    // two do not add up.
    EXPECT_FALSE(w.Play().Model().decreaseDifficultyFlag());
    for (int i = 0; i < 5; ++i) {
        w.WaitAnswerable();
        // Twelve of the 18 questions are harder than this, so five easy ones in a row are hardly
        // luck.
        EXPECT_LE(w.Bank().GetQuizDifficulty(), 1) << w.Play().questionTextForResult();
        if (i == 0) {
            EXPECT_TRUE(w.Shown(w.View().itemIcons[static_cast<int>(IT::DecreaseDifficultyPlus)]));
            EXPECT_FALSE(w.Shown(w.View().itemIcons[static_cast<int>(IT::DecreaseDifficulty)]));
            EXPECT_FALSE(w.Shown(w.View().itemIcons[static_cast<int>(IT::SlowTimeSpeed)]));
        }
        // Right and wrong take turns, which gives three right answers in five rounds. The play
        // stays short of the five that would clear it.
        w.Answer(i % 2 == 0);
    }
}

TEST(QuizItems, ChoiceItemsLeaveThreeOrTwoUsableButtonsNeverTheRightOne) {
    struct Case {
        IT item;
        int usable;
    };
    for (const Case c : {Case{IT::DecreaseChoices, 3}, Case{IT::DecreaseChoicesPlus, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.item));
        PlayWorld w(PlainQuestions(), InForce({{c.item, 2}}));
        // Four right answers stay one below a clear, so each round meets a new question and the
        // buttons are removed afresh.
        for (int q = 0; q < 4; ++q) {
            w.WaitAnswerable();
            int usable = 0;
            for (std::size_t i = 0; i < 4; ++i) usable += w.View().answerButtons[i]->Interactable() ? 1 : 0;
            EXPECT_EQ(usable, c.usable);
            EXPECT_TRUE(w.View().answerButtons[w.Play().answerBoxIndex()]->Interactable());
            w.Answer(true);
        }
    }
}

TEST(QuizItems, NoItemsHideEverythingAndRunAtFullSpeed) {
    PlayWorld w;
    w.WaitAnswerable();
    for (std::size_t i = 0; i < w.View().itemIcons.size(); ++i) EXPECT_FALSE(w.Shown(w.View().itemIcons[i]));
    EXPECT_FALSE(w.Shown(w.View().easyTextImage));
    EXPECT_FALSE(w.Shown(w.View().slowGaugeImage));
    EXPECT_FLOAT_EQ(w.Play().Model().timerScale(), 1.0f);
}

TEST(QuizItems, SlowTimeDrainsTwoThirdsOrHalfAndTheWarningFollowsTheBudget) {
    struct Case {
        IT item;
        float scale;
    };
    for (const Case c : {Case{IT::SlowTimeSpeed, 2.0f / 3.0f}, Case{IT::SlowTimeSpeedPlus, 0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.item));
        PlayWorld w(PlainQuestions(), InForce({{c.item, 1}}));
        w.WaitAnswerable();
        EXPECT_NEAR(w.Play().Model().timerScale(), c.scale, 1e-5);
        // The clock already ran before the first question opened, so the check uses the difference
        // and not the absolute time.
        const float before = w.Play().Model().remaningGameTime(), answerBefore = w.Play().Model().answerTime();
        w.Host().RunFor(6);
        // Six real seconds take 4 from the budget at two thirds speed and 3 at half speed.
        EXPECT_NEAR(before - w.Play().Model().remaningGameTime(), 6 * c.scale, 0.05f);
        EXPECT_NEAR(w.Play().Model().answerTime() - answerBefore, 6.0f, 0.05f) << "the answer time is not scaled";
        // The threshold is in budget seconds and is not scaled, so at half speed the warning lasts
        // up to 40 real seconds.
        EXPECT_FLOAT_EQ(w.Play().Model().redFlashTime(), 20.0f);
    }
}

}  // namespace
}  // namespace zanbel::testing
