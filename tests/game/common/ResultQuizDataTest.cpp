/*
 * Checks the record of one play: the list of answered questions and the outcome saved beside it.
 * Answers are appended one by one and read back in the same order, while the outcome is a single
 * set of values that each save replaces. The two are independent, so clearing the list does not
 * touch the outcome.
 */
#include <gtest/gtest.h>

#include "../GameTestWorld.h"
#include "quiz/QuizData.h"
#include "common/ResultQuizData.h"

using namespace zanbel;
using namespace zanbel::testing;

namespace {

constexpr auto Normal = static_cast<std::int32_t>(QuizData::QuizType::Normal);
constexpr auto Multi = static_cast<std::int32_t>(QuizData::QuizType::MultiAnswer);

// Adds one single-answer question whose right answer is "right"; a wrong one stores the fixed
// wrong-answer text and the incorrect verdict.
void Record(ResultQuizData& r, bool correct, std::string question = "q") {
    r.SaveQuestionAndJudgeResult(Normal, std::move(question), {"right"},
                                 {correct ? "right" : std::string(ResultQuizData::WrongAnswerText)},
                                 std::string(correct ? ResultQuizData::CorrectJudge : ResultQuizData::IncorrectJudge),
                                 nullptr);
}

}  // namespace

TEST(PlayRecord, KeepsEveryAnswerInOrderAndTheLastOutcome) {
    GameTestWorld world;
    ResultQuizData& record = world.Add<ResultQuizData>("ResultQuizData");
    ASSERT_EQ(ResultQuizData::Instance(world.App()), &record);

    // A time-up after 3 correct and 2 wrong answers, the open sixth question recorded as wrong.
    const bool answers[] = {true, false, true, true, false, false};
    for (std::size_t i = 0; i < std::size(answers); ++i) Record(record, answers[i], "q" + std::to_string(i));
    record.SaveGameResult(ResultQuizData::ClearResult, 40, true);
    record.SaveGameResult(ResultQuizData::TimeUpResult, 3, false);  // the later call wins

    const auto& list = record.ReturnResultData();
    ASSERT_EQ(list.size(), 6u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].questionText, "q" + std::to_string(i));
        EXPECT_EQ(ResultQuizData::IsCorrect(list[i]), answers[i]) << i;
    }
    EXPECT_EQ(list.back().judgeResult, "incorrect");
    EXPECT_EQ(list.back().answerTexts, std::vector<std::string>{"wrong answer"});
    // These three values come from the second save; had the first one stayed, the score would be
    // 40 and the flag true.
    EXPECT_EQ(record.ReturnResultNumber(), 0);
    EXPECT_EQ(record.ReturnResultScore(), 3);
    EXPECT_FALSE(record.ReturenZanbelChanceFlag());

    // Emptying the list leaves the outcome for whoever still reads it.
    record.RemoveListDatas();
    EXPECT_TRUE(record.ReturnResultData().empty());
    EXPECT_EQ(record.ReturnResultScore(), 3);
}

TEST(PlayRecord, AMultiAnswerRecordCountsItsTextsAndMayHaveNoAnswer) {
    // The counts need no application, so a bare object will do.
    ResultQuizData record;
    record.SaveQuestionAndJudgeResult(Multi, "choose two", {"甲", "乙"}, {}, "incorrect", nullptr);
    record.SaveQuestionAndJudgeResult(Multi, "choose three", {"a", "b", "c"}, {"a", "b", "c"}, "correct", nullptr);
    const auto& list = record.ReturnResultData();
    ASSERT_EQ(list.size(), 2u);
    // Pins the number behind Multi, which the record stores as a plain integer.
    EXPECT_EQ(list[0].type, 2);
    EXPECT_EQ(list[0].correctCount(), 2);
    // An unanswered question has an empty answer list and counts 0, while its two correct texts
    // still count 2.
    EXPECT_EQ(list[0].answerCount(), 0);
    EXPECT_EQ(list[1].correctCount(), 3);
    EXPECT_EQ(list[1].answerCount(), 3);

    // Only the exact text counts as correct.
    for (const char* judge : {"Correct", "correct ", "", "incorrect"}) {
        // The comparison allows no other case, no trailing space and no empty text, so a verdict
        // must be stored exactly as CorrectJudge spells it.
        ResultQuizData::ResultData r;
        r.judgeResult = judge;
        EXPECT_FALSE(ResultQuizData::IsCorrect(r)) << judge;
    }
}
