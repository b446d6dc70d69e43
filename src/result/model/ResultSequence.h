#pragma once
#include <cstdint>
#include <optional>

namespace zanbel {

// The result screen's windows, tap by tap, without the screen: the first tap
// opens the new title names, else the newly completed achievements, else goes
// straight to the review decision; the title window leads to the achievement
// window when there are some, and every sequence ends in the review decision,
// which either shows the review prompt or leaves. `onceClick` counts as the
// screen always has: 1 until the first window opens, 0 while the windows'
// own handlers may lead on, -1 once the screen is left.
class ResultSequence {
public:
    enum class Window { None, TitleNames, AchievementNames, Review };
    static constexpr std::int32_t ReviewPointStep = 300;

    // The screen is set up: the first tap may open a window.
    void Start() {
        started_ = true;
        onceClick_ = 1;
    }
    // The next tap on the screen starts the windows.
    bool WindowsDue() const { return onceClick_ == 1 && !windowsStarted_; }
    // The first tap on the screen: the window it opens (None for a later tap).
    Window CheckShowWindows(bool titles, bool achievements);
    // The title window opened; with achievements pending its own tap leads on
    // once the don't-touch wait is over, without them a tap on the screen does.
    void TitleWindowShown(bool achievementsPending);
    void TitleWindowWaitEnded(bool achievementsPending);
    // A tap on the title window: true once, when it moves on to the achievements.
    bool TitleWindowTapped();
    // The review decision is reached (from whichever handler): true the first time.
    bool ReachReview();
    // Whether the review prompt is due for these stored values, and the new
    // "ReviewPointFlg" when it is: at most once per 300 points of total score,
    // never after a time-up, never once refused for good.
    static std::optional<std::int32_t> ReviewPrompt(std::int32_t totalScore, std::int32_t reviewPointFlg,
                                                    std::int32_t dontShowReviewWindowFlg, bool timeUp);
    // The review prompt's buttons answer only while the windows may lead on.
    bool CanAnswerReview() const { return started_ && onceClick_ == 0; }
    // Leaving: true once, and only while the windows may lead on.
    bool Leave();

    std::int32_t onceClick() const { return onceClick_; }

private:
    std::int32_t onceClick_ = 0;
    bool started_ = false;
    bool windowsStarted_ = false;
    bool titleWindowMovedOn_ = false;
    bool reviewDecided_ = false;
};

}  // namespace zanbel
