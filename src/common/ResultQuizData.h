#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/PlayOutcome.h"
#include "common/SingletonManager.h"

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
    // Empties the list; the outcome, score and chance flag stay.
    void RemoveListDatas();
};

}  // namespace zanbel
