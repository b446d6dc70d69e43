#include "common/ResultQuizData.h"

namespace zanbel {

void ResultQuizData::SaveQuestionAndJudgeResult(std::int32_t type, std::string questionText,
                                                std::vector<std::string> correctTexts,
                                                std::vector<std::string> answerTexts, std::string judgeResult,
                                                std::shared_ptr<engine::Texture> imagesource, std::string remarks) {
    resultDataList.push_back(ResultData{type, std::move(questionText), std::move(correctTexts), std::move(answerTexts),
                                        std::move(judgeResult), std::move(imagesource), std::move(remarks)});
}

void ResultQuizData::SaveGameResult(std::int32_t result, std::int32_t score, bool chanceFlag) {
    resultNumber = result;
    resultScore = score;
    zanbelChanceFlag = chanceFlag;
}

bool ResultQuizData::IsCorrect(const ResultData& record) { return record.judgeResult == CorrectJudge; }

void ResultQuizData::RemoveListDatas() { resultDataList.clear(); }

}  // namespace zanbel
