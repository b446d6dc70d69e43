#pragma once
#include <cstdint>
#include <exception>
#include <optional>

#include "quiz/QuizErrors.h"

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

    // The same number, or nullopt where ResolveQuizNumber throws; `error`,
    // when given, then holds the exception it throws. The look-ups of every
    // question and the conversion of the earlier record call this; a
    // resolver that can tell without throwing overrides it.
    virtual std::optional<std::int32_t> TryResolveQuizNumber(std::int32_t quizIndex,
                                                             std::exception_ptr* error = nullptr) const {
        try {
            return ResolveQuizNumber(quizIndex);
        } catch (const ArgumentOutOfRangeError&) {
            if (error) *error = std::current_exception();
        } catch (const FormatError&) {
            if (error) *error = std::current_exception();
        }
        return std::nullopt;
    }
};

}  // namespace zanbel
