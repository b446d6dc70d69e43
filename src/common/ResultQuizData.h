#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/PlayOutcome.h"
#include "common/SingletonManager.h"
#include "engine/platform/PlayStats.h"

namespace engine {
class Texture;
}

namespace zanbel {

// Carries one play from the play screen to the result screen: the outcome,
// the score, whether the chance question came, and one record per answered
// question in answer order. The play fills it; the result screen reads it and
// empties the list when it is left.
class ResultQuizData final : public SingletonManager<ResultQuizData> {
public:
    // Texts of ResultData::judgeResult, and the answer text of a wrong normal answer.
    static constexpr std::string_view CorrectJudge = "correct";
    static constexpr std::string_view IncorrectJudge = "incorrect";
    static constexpr std::string_view WrongAnswerText = "wrong answer";

    // Values of resultNumber.
    static constexpr std::int32_t TimeUpResult = PlayOutcome::TimeUpResult;
    static constexpr std::int32_t ClearResult = PlayOutcome::ClearResult;
    static constexpr std::int32_t PerfectResult = PlayOutcome::PerfectResult;

    // One answered question.
    struct ResultData {
        std::int32_t type = 0;  // the question's QuizData::QuizType value
        std::string questionText;
        std::vector<std::string> correctTexts;
        std::vector<std::string> answerTexts;
        std::string judgeResult;  // CorrectJudge or IncorrectJudge
        std::shared_ptr<engine::Texture> imagesource;
        // The question's explanation from the bank, shown under its answers; not stored.
        std::string remarks;

        std::int32_t correctCount() const { return static_cast<std::int32_t>(correctTexts.size()); }
        std::int32_t answerCount() const { return static_cast<std::int32_t>(answerTexts.size()); }
    };

    std::int32_t resultNumber = 0;
    std::int32_t resultScore = 0;
    bool zanbelChanceFlag = false;
    std::vector<ResultData> resultDataList;

    // Appends a record at the end.
    void SaveQuestionAndJudgeResult(std::int32_t type, std::string questionText, std::vector<std::string> correctTexts,
                                    std::vector<std::string> answerTexts, std::string judgeResult,
                                    std::shared_ptr<engine::Texture> imagesource, std::string remarks = {});
    // Sets the outcome; a later call overwrites an earlier one.
    void SaveGameResult(std::int32_t result, std::int32_t score, bool zanbelChanceFlag);

    const std::vector<ResultData>& ReturnResultData() const { return resultDataList; }
    std::int32_t ReturnResultNumber() const { return resultNumber; }
    std::int32_t ReturnResultScore() const { return resultScore; }
    bool ReturenZanbelChanceFlag() const { return zanbelChanceFlag; }

    // The record's judgement is exactly CorrectJudge.
    static bool IsCorrect(const ResultData& record);
    // Empties the list (and the noted answers); the outcome, score and chance flag stay.
    void RemoveListDatas();

    // The play's answers for the play statistics, kept only when a server
    // takes them (the PlayStats service is there): question number, right or
    // wrong, seconds, the question's type, the items in force ("decreaseChoices"
    // and "decreaseChoicesPlus" take choices away) and whether the question was new to the player.
    void NoteAnswer(std::int32_t question, bool correct, double seconds, std::int32_t type,
                    std::vector<std::string> items, bool firstMeeting);
    // Hands the noted answers to the statistics queue as one play, and forgets them.
    void HandOverAnswers();
    const std::vector<engine::platform::PlayStats::Answer>& NotedAnswers() const { return statsAnswers_; }

private:
    std::vector<engine::platform::PlayStats::Answer> statsAnswers_;
};

}  // namespace zanbel
