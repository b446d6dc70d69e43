#pragma once
#include "quiz/ISeenQuizzes.h"

namespace zanbel {

// A record that claims every question was seen, with one fixed last result.
// Loading, saving, adding and deleting do nothing.
class AlwaysSeenQuizzes final : public ISeenQuizzes {
public:
    explicit AlwaysSeenQuizzes(bool lastTimeCorrect) : lastTimeCorrect(lastTimeCorrect) {}

    void DeleteSeenQuizList() override {}
    void LoadSeenQuizList() override {}
    void AddSeenQuiz(std::int32_t, bool) override {}
    void SaveSeenQuizList() override {}
    bool IsSeenQuiz(std::int32_t quizIndex) const override;
    bool IsLastTimeCorrect(std::int32_t quizIndex) const override;

private:
    bool lastTimeCorrect;
};

}  // namespace zanbel
