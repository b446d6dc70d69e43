/*
 * Both answers ignore the index; only the last result is configurable.
 */
#include "quiz/AlwaysSeenQuizzes.h"

namespace zanbel {

bool AlwaysSeenQuizzes::IsSeenQuiz(std::int32_t) const { return true; }

bool AlwaysSeenQuizzes::IsLastTimeCorrect(std::int32_t) const { return lastTimeCorrect; }

}  // namespace zanbel
