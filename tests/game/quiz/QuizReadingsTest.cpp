#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlayWorld.h"
#include "common/SettingsKey.h"
#include "common/TextLimits.h"
#include "engine/scene/Application.h"
#include "engine/ui/Ruby.h"
#include "engine/ui/Text.h"
#include "quiz/MultiAnswerQuizViewModel.h"

namespace zanbel::testing {
namespace {

// Questions whose words carry readings: the question, its choices and its explanation.
std::vector<QuizLine> ReadingQuestions(std::string question = "「{篳篥|ひちりき}」の仲間は？", std::string image = "") {
    std::vector<QuizLine> lines = PlainQuestions();
    for (QuizLine& l : lines) {
        l.question = question;
        l.choices = {"{龍笛|りゅうてき}", "{笙|しょう}の笛", "{箏|そう}", "{琵琶|びわ}"};
        l.remarks = "{雅楽|ががく}の笛。";
        l.image = image;
    }
    return lines;
}

// A question of at least `chars` characters (all full-width), a reading on
// every other word.
std::string QuestionOf(std::size_t chars) {
    std::string q;
    while (engine::Ruby::Plain(q).size() / 3 < chars) q += "{雅楽|ががく}の{篳篥|ひちりき}と";
    return q;
}

// The play shows the readings as the setting says; what is judged and
// recorded (the result list, its search and the share text read the record)
// is the plain text; the reveal counts the words, not their readings.
TEST(QuizReadings, ShownAsSetJudgedAndRecordedPlain) {
    for (const int stored : {-1, 1, 0}) {
        SCOPED_TRACE(stored);
        PlayWorld w(ReadingQuestions(), [&](engine::Application& app) {
            if (stored >= 0) app.Store().SetInt(SettingsKey::Furigana, stored);
        });
        w.WaitAnswerable();
        const bool shown = stored != 0;  // on unless switched off
        const auto* question = w.View().questionLabel->GetComponent<engine::Text>();
        EXPECT_TRUE(question->rubyMarkup);
        EXPECT_EQ(question->showRuby, shown);
        EXPECT_EQ(question->text, "「{篳篥|ひちりき}」の仲間は？");
        EXPECT_EQ(question->CharacterCount(), 9u);
        for (std::size_t i = 0; i < w.View().answerLabels.size(); ++i) {
            EXPECT_TRUE(w.View().answerLabels[i]->rubyMarkup);
            EXPECT_EQ(w.View().answerLabels[i]->showRuby, shown);
        }
        EXPECT_FLOAT_EQ(w.Play().RevealDuration("{篳篥|ひちりき}の音"), 4 * 0.4f);

        w.Answer(true);
        ASSERT_TRUE(w.RunUntil([&] { return w.Record().resultDataList.size() == 1; }));
        const auto& record = w.Record().resultDataList[0];
        EXPECT_TRUE(ResultQuizData::IsCorrect(record));
        EXPECT_EQ(record.questionText, "「篳篥」の仲間は？");
        EXPECT_EQ(record.correctTexts, std::vector<std::string>{"龍笛"});
        EXPECT_EQ(record.answerTexts, std::vector<std::string>{"龍笛"});
        EXPECT_EQ(record.remarks, "{雅楽|ががく}の笛。");  // drawn with its readings on the result screen
    }
}

// A long question with readings at both text sizes fits the room the play
// gives it: its label grows down over the empty picture area (the longest
// question the bank admits), and stops above a picture (a question half as
// long), the text set smaller and the picture made smaller where they must.
TEST(QuizReadings, TheLongestQuestionFitsAboveThePictureOrInItsRoomAtBothSizes) {
    for (const bool large : {false, true}) {
        for (const bool picture : {false, true}) {
            for (const bool furigana : {true, false}) {
                SCOPED_TRACE(std::string(large ? "larger" : "normal") + (picture ? ", picture" : "") +
                             (furigana ? ", readings" : ", no readings"));
                PlayWorld w(ReadingQuestions(QuestionOf(picture ? TextLimits::QuestionChars / 2 : TextLimits::QuestionChars),
                                             picture ? "music_whole" : ""),
                            [&](engine::Application& app) {
                                app.Store().SetInt(SettingsKey::LargeText, large ? 1 : 0);
                                app.Store().SetInt(SettingsKey::Furigana, furigana ? 1 : 0);
                            });
                w.WaitAnswerable();
                engine::Node* box = w.View().questionLabel;
                const auto* label = box->GetComponent<engine::Text>();
                ASSERT_EQ(w.View().quizImage->ActiveSelf(), picture);
                const engine::Text::Extent e = label->DrawnExtent(w.App().TextMetrics(label->bold));
                EXPECT_LE(e.width, e.boxWidth + 0.5f);
                EXPECT_LE(e.height, e.boxHeight + 0.5f);
                // The label ends above the picture, or within the card.
                engine::Node* area = w.View().quizImage->Parent();
                const float limit = picture ? area->rect.y + w.View().quizImage->rect.y : area->rect.y + area->rect.h;
                EXPECT_LE(box->rect.y + box->rect.h, limit + 0.5f);
                const float set = large ? static_cast<float>(TextLimits::QuestionBox.size) : 56.0f;
                EXPECT_GE(label->fontSize, set * 0.75f);
            }
        }
    }
}

}  // namespace
}  // namespace zanbel::testing
