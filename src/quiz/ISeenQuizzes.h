#pragma once
#include <cstdint>

namespace zanbel {

// The record of the questions the player has answered and whether the last
// answer to each was correct. Every quizIndex is a row index of the quiz bank.
class ISeenQuizzes {
public:
    virtual ~ISeenQuizzes() = default;

    // Empties the record in memory; the store keeps what was saved last.
    virtual void DeleteSeenQuizList() = 0;
    virtual void LoadSeenQuizList() = 0;
    virtual void AddSeenQuiz(std::int32_t quizIndex, bool correctLastTime) = 0;
    virtual void SaveSeenQuizList() = 0;
    virtual bool IsSeenQuiz(std::int32_t quizIndex) const = 0;
    virtual bool IsLastTimeCorrect(std::int32_t quizIndex) const = 0;
};

}  // namespace zanbel
