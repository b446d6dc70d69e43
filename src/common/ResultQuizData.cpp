/*
 * Collects what a play leaves behind in two separate lists: records for display and answers for
 * the statistics. NoteAnswer fills the second and HandOverAnswers moves it to the queue, which has
 * to happen before RemoveListDatas, as that discards both.
 */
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

// The comparison is exact: "Correct" or an empty text counts as wrong.
bool ResultQuizData::IsCorrect(const ResultData& record) { return record.judgeResult == CorrectJudge; }

void ResultQuizData::RemoveListDatas() {
    resultDataList.clear();
    statsAnswers_.clear();  // a retired play sends nothing
}

void ResultQuizData::NoteAnswer(std::int32_t question, bool correct, double seconds, std::int32_t type,
                                std::vector<std::string> items, bool firstMeeting) {
    // No server, no statistics: nothing is kept for a queue that is not there.
    if (!HasApp() || !App().TryService<engine::platform::PlayStats>()) return;
    // Worked out before items is moved into the record below; one of the two names is enough to
    // set it.
    bool choicesRemoved = false;
    for (const std::string& item : items) choicesRemoved |= item == "decreaseChoices" || item == "decreaseChoicesPlus";
    statsAnswers_.push_back({question, correct, seconds, type, std::move(items), firstMeeting, choicesRemoved});
}

void ResultQuizData::HandOverAnswers() {
    // The list is emptied before the service is looked up, so without an application or a queue
    // the answers are dropped rather than joined to the next play's.
    std::vector<engine::platform::PlayStats::Answer> answers = std::move(statsAnswers_);
    statsAnswers_.clear();
    if (!HasApp()) return;
    if (auto* stats = App().TryService<engine::platform::PlayStats>()) stats->Enqueue(std::move(answers));
}

}  // namespace zanbel
