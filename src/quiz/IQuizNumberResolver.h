#pragma once
#include <cstdint>

namespace zanbel {

// Turns a row index of the quiz bank into the quiz number written in the
// row's first column.
class IQuizNumberResolver {
public:
    virtual ~IQuizNumberResolver() = default;

    // Throws ArgumentOutOfRangeError (ParamName "quizIndex") for an index
    // outside the rows, and FormatError with the message
    // "quiz index {index} has invalid quiz number: {text}" when the first
    // column holds no whole number (see quiz/QuizErrors.h).
    virtual std::int32_t ResolveQuizNumber(std::int32_t quizIndex) const = 0;
};

}  // namespace zanbel
