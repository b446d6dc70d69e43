/*
 * Works as a state machine for the result windows that draws nothing and only answers what may
 * happen next. The counter onceClick_ starts at 1, drops to 0 once the opened windows may lead on,
 * and becomes -1 on leaving. Separate one-shot flags keep a repeated tap from starting the
 * sequence, moving on or deciding the review twice.
 */
#include "result/model/ResultSequence.h"

namespace zanbel {

ResultSequence::Window ResultSequence::CheckShowWindows(bool titles, bool achievements) {
    // The first tap starts the sequence; later taps on the screen leave it to
    // the windows' own handlers.
    if (!WindowsDue()) return Window::None;
    // Set before the branches, because with titles the counter stays at 1 here and only this flag
    // turns a second tap away.
    windowsStarted_ = true;
    if (titles) return Window::TitleNames;
    if (achievements) {
        --onceClick_;
        return Window::AchievementNames;
    }
    onceClick_ = 0;
    return Window::Review;
}

// Together with TitleWindowWaitEnded this lowers the counter from 1 to 0 exactly once: here when
// no achievements are pending, there when some are. Both calls must get the same value.
void ResultSequence::TitleWindowShown(bool achievementsPending) {
    if (!achievementsPending) --onceClick_;
}

void ResultSequence::TitleWindowWaitEnded(bool achievementsPending) {
    if (achievementsPending) --onceClick_;
}

bool ResultSequence::TitleWindowTapped() {
    if (titleWindowMovedOn_) return false;
    titleWindowMovedOn_ = true;
    return true;
}

bool ResultSequence::ReachReview() {
    if (reviewDecided_) return false;
    reviewDecided_ = true;
    return true;
}

// With a total of 650 and a stored flag of 1, 650 / 300 gives 2, which is above 1, so 2 is
// returned; once 2 is stored, 650 gives nothing.
std::optional<std::int32_t> ResultSequence::ReviewPrompt(std::int32_t totalScore, std::int32_t reviewPointFlg,
                                                         std::int32_t dontShowReviewWindowFlg, bool timeUp) {
    if (totalScore % ReviewPointStep != 0 && totalScore / ReviewPointStep > reviewPointFlg &&
        dontShowReviewWindowFlg != 1 && !timeUp)
        return totalScore / ReviewPointStep;
    return std::nullopt;
}

// The -1 also makes CanAnswerReview false, so a second call returns false.
bool ResultSequence::Leave() {
    if (!CanAnswerReview()) return false;
    onceClick_ = -1;
    return true;
}

}  // namespace zanbel
