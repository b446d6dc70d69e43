#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "engine/ui/Listeners.h"
#include "result/ResultView.h"
#include "result/model/ResultSequence.h"

namespace engine {
class AudioClip;
}

namespace zanbel {

class AchievementDataManager;
class DebugData;
class FadeManagement;
class ItemData;
class NumberImages;
class ResultQuizData;
class SoundManager;
class TitleName;

// The result screen: the outcome, the play's score and the new total in
// digits, the play's questions with their correct answers (a tap searches
// the web for one), then, tap by tap, the new title names, the newly
// completed achievements and now and then the review prompt, and the way
// back to the home screen. A button posts the total score to the leaderboard.
// Which window comes when is the ResultSequence's; this class shows them.
class ResultController : public engine::Component, public engine::ViewOwner {
public:
    using View = ResultView;
    const engine::View& GetView() const override { return view_; }
    const ResultView& Screen() const { return view_; }
    void BuildView(engine::Node& root) { ResultView::Build(root, view_); }

    static constexpr std::int32_t TotalScoreDigit = 1000000;
    static constexpr std::int32_t totalNumberDigit = 10000;
    static constexpr float dontTouchWait = 1.0f;
    // The play's score counts up over this long, after the screen's fade-in.
    static constexpr float ScoreCountUpDelay = 0.5f;
    static constexpr float ScoreCountUpSeconds = 0.8f;
    // The review prompt comes at most once per this many points of total score.
    static constexpr std::int32_t ReviewPointStep = ResultSequence::ReviewPointStep;

    void OnViewBuilt();
    void Start() override;

    // Raised once the screen is set up: the result-time achievement check.
    engine::Listeners<>& JudgeAchievement() { return judgeAchievement_; }
    std::int32_t onceClick() const { return sequence_.onceClick(); }
    std::int32_t resultNumber() const { return resultNumber_; }
    const std::vector<engine::Node*>& TotalNumberImageObjects() const { return totalNumberImages_; }
    const std::vector<engine::Node*>& TotalScoreImageObjects() const { return totalScoreImages_; }

    void CheckShowWindows();
    void ShowTitleNameWindow(const std::vector<std::string>& getTitleNames);
    void ShowAchievementNameWindow(const std::vector<std::string>& getAchievementNames);
    void ShowReviewWindow();
    void ShowReviewPromptWindow();
    void ReviewButton();
    void NeverShowWindow();
    void OnClickCloseButton();
    void ReturnTitle();
    // Searches the web for an answer text; nothing while a window is open.
    void SearchAnswer(const std::string& word);
    // A note over the bottom bar for a few seconds.
    void ShowToast(const std::string& words);
    void OnClickRegistrationButton();
    engine::Flow<> RegistrationScoreRoutine(std::int32_t score);
    void Save();
    // The total score was posted in this visit.
    bool RankingRegistered() const { return registerdRankingFlag; }

    // The number of answer rows in the list, and whether the hint runs.
    int AnswerRowCount() const { return answerRows_; }
    bool IsScrollHintRunning() const { return static_cast<bool>(scrollHint_); }
    // The limit of rows above which the list scrolls: 1 with the posting
    // button shown, 2 without it.
    int ScrollLimit() const;

    // A line break the layout put into a label, taken out for a search.
    static std::string Unbroken(const std::string& text);

private:
    // The managers the screen needs, found once when it starts.
    struct Managers {
        ResultQuizData* record = nullptr;
        TitleName* titles = nullptr;
        AchievementDataManager* achievements = nullptr;
        NumberImages* digits = nullptr;
        FadeManagement* fade = nullptr;
        SoundManager* sound = nullptr;
        ItemData* items = nullptr;
        DebugData* debug = nullptr;
    };
    bool FindManagers();
    void FileHandOver();
    void ShowOutcome();
    void BuildQuestionList();
    engine::Flow<> MusicRoutine();
    // The play's score counting up on its digits (a look only: nothing waits on it).
    engine::Flow<> ScoreCountUpRoutine(int score);
    engine::Flow<> ScrollHintRoutine();
    engine::Flow<> HideToastAfter(float seconds);
    engine::Flow<> AfterDontTouchWait(std::function<void()> then);
    void StopScrollHint();
    void PlaySE(const std::shared_ptr<engine::AudioClip>& clip);
    bool AnyWindowShown() const;
    void ShowPostingResult(bool success);
    void OpenDialog(RankingDialog::Message message);
    void ShowNames(engine::Node& window, engine::Node& content, const std::vector<std::string>& names);

    ResultView view_;
    Managers m_;
    ResultSequence sequence_;
    engine::Listeners<> judgeAchievement_;
    std::int32_t resultNumber_ = 0;
    bool registerdRankingFlag = false;
    std::vector<engine::Node*> totalNumberImages_;
    std::vector<engine::Node*> totalScoreImages_;
    struct AudioClips {
        std::shared_ptr<engine::AudioClip> resultMainBGM, titleGetSE, tapSE;
    } audioClips;
    int answerRows_ = 0;
    engine::FlowHandle scrollHint_;
    engine::FlowHandle toastFlow_;
};

}  // namespace zanbel
