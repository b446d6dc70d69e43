/*
 * Runs the result screen from the play's record to the way out. Start shows the outcome, counts up
 * the score, starts the music and builds the list of questions. The next button then enters a
 * chain: CheckShowWindows picks the title names, the achievement names or neither, and
 * ShowReviewWindow ends it with the review prompt or ReturnTitle. The handlers share onceClick:
 * Start sets it to 1, the chain lowers it to 0 once leaving is allowed, and ReturnTitle sets it to
 * -1 so that the screen is left once.
 */
#include "result/ResultController.h"

#include <algorithm>
#include <cmath>

#include "app/EventTrigger.h"
#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "common/SettingsKey.h"
#include "engine/audio/ClipCache.h"
#include "engine/platform/AddressOpener.h"
#include "engine/scene/Application.h"
#include "engine/ui/VerticalLayout.h"
#include "items/ItemData.h"
#include "quiz/QuizData.h"
#include "quiz/ResultQuizData.h"
#include "result/AchievementController.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "result/NumberImages.h"
#include "result/ReviewPage.h"
#include "result/TitleName.h"

namespace zanbel {

namespace {
constexpr const char* kResultMusic = "Sounds/BGM/ResultBGM";
constexpr const char* kTitleGetSound = "Sounds/SE/TitleGet";
constexpr std::string_view kReviewPointFlg = AchievementSaveDataKey::ReviewPointFlg;
constexpr std::string_view kDontShowReviewWindowFlg = AchievementSaveDataKey::DontShowReviewWindowFlg;

// Reuses a trigger the node already has, so several click handlers share one component.
EventTrigger& TriggerOn(engine::Node& node) {
    if (auto* t = node.GetComponent<EventTrigger>()) return *t;
    return node.AddComponent<EventTrigger>();
}
}  // namespace

// Drops line feeds and carriage returns and puts nothing in their place, so "A\nB" becomes "AB".
// Working byte by byte is fine for UTF-8, where neither value occurs inside a longer character.
std::string ResultController::Unbroken(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r') out.push_back(c);
    return out;
}

void ResultController::OnViewBuilt() {
    if (view.nextButton) view.nextButton->onClick.AddListener([this] { CheckShowWindows(); });
    if (view.registrationButton) view.registrationButton->onClick.AddListener([this] { OnClickRegistrationButton(); });
    if (view.reviewButton) view.reviewButton->onClick.AddListener([this] { ReviewButton(); });
    if (view.neverShowButton) view.neverShowButton->onClick.AddListener([this] { NeverShowWindow(); });
    if (view.closeButton) view.closeButton->onClick.AddListener([this] { OnClickCloseButton(); });
}

void ResultController::Start() {
    engine::Application& app = App();
    GetNode().AddComponent<AchievementController>().AddEventResult();

    TotalNumberImageObjects = view.totalCounter.Pointers();
    TotalScoreImageObjects = view.scoreCounter.Pointers();

    if (auto* clips = app.TryService<engine::ClipCache>()) {
        audioClips.resultMainBGM = clips->Load(kResultMusic);
        audioClips.titleGetSE = clips->Load(kTitleGetSound);
    }
    if (SoundData* data = SoundData::Instance(app)) audioClips.tapSE = data->PersistentSes().tap;

    ResultQuizData* record = ResultQuizData::Instance(app);
    // Without a record the visit counts as time-up, which also hides the posting button and rules
    // out the review prompt.
    resultNumber = record ? record->ReturnResultNumber() : ResultQuizData::TimeUpResult;
    ShowOutcome();

    if (view.registrationButtonParent) {
        const bool posting = resultNumber != ResultQuizData::TimeUpResult;
        // Has to be settled before BuildQuestionList, because ScrollLimit reads whether this node
        // is active.
        view.registrationButtonParent->SetActive(posting);
        if (posting && view.dialog)
            view.dialog->onClickOKButtonAction = [this] {
                PlaySE(audioClips.tapSE);
                if (view.dialog) view.dialog->Close();
            };
    }

    if (NumberImages* digits = NumberImages::Instance(app)) {
        digits->SetImages();
        // The play's score counts up from 0 once the screen has faded in;
        // everything else reads the stored score, not these pictures.
        digits->ChangeTotalScoreImage_White2(TotalNumberImageObjects, 0, totalNumberDigit);
        StartFlow(ScoreCountUpRoutine(record ? record->ReturnResultScore() : 0));
        digits->ChangeTotalScoreImage_White2(TotalScoreImageObjects, app.Store().GetInt(SaveDataKey::TotalScore, -1),
                                             TotalScoreDigit);
    }

    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeIn();
    StartFlow(MusicRoutine());
    // Opens the gate that CheckShowWindows tests; until the chain lowers it to 0, ReturnTitle does
    // nothing.
    onceClick = 1;
    BuildQuestionList();
    JudgeAchievement.Invoke();
}

// Starts from the time-up picture and replaces it only for a clear or a perfect result, so an
// unexpected number also shows time-up. Both good results share the "Clear" animation and differ
// in the picture.
void ResultController::ShowOutcome() {
    std::shared_ptr<engine::Texture> picture = view.timeupImage;
    if (resultNumber == ResultQuizData::ClearResult || resultNumber == ResultQuizData::PerfectResult) {
        if (view.resultAnimator) view.resultAnimator->Play("Clear");
        picture = resultNumber == ResultQuizData::ClearResult ? view.clearImage : view.perfectImage;
    }
    if (view.resultImage) view.resultImage->SetSprite(picture);
    if (view.resultMaskImage) {
        view.resultMaskImage->SetSprite(picture);
        // The mask only shows while "Clear" flashes it.
        if (resultNumber != ResultQuizData::ClearResult && resultNumber != ResultQuizData::PerfectResult)
            view.resultMaskImage->color.a = 0;
    }
}

// Waits a moment, then checks ten times a second until the fade no longer covers the screen. With
// no fade manager the music starts after the first wait.
engine::Flow<> ResultController::MusicRoutine() {
    co_await engine::Wait::Seconds(0.3);
    FadeManagement* fade = FadeManagement::Instance(App());
    while (fade && fade->IsCovering()) co_await engine::Wait::Seconds(0.1);
    if (SoundManager* sound = SoundManager::Instance(App())) sound->PlayBGMSound(audioClips.resultMainBGM, 0.0f);
}

engine::Flow<> ResultController::ScoreCountUpRoutine(int score) {
    co_await engine::Wait::Seconds(ScoreCountUpDelay);
    float elapsed = 0.0f;
    while (elapsed < ScoreCountUpSeconds) {
        const float x = elapsed / ScoreCountUpSeconds;
        // Cubic ease-out: quick at first, slow near the end. Halfway through, x = 0.5 gives 1 -
        // 0.125 = 0.875, so a score of 80 already shows 70. The cast drops fractions.
        const float eased = 1.0f - (1.0f - x) * (1.0f - x) * (1.0f - x);
        if (NumberImages* digits = NumberImages::Instance(App()))
            digits->ChangeTotalScoreImage_White2(TotalNumberImageObjects, static_cast<int>(score * eased),
                                                 totalNumberDigit);
        co_await engine::Wait::NextFrame();
        elapsed += App().GetTime().deltaTime;
    }
    // The loop stops without drawing x = 1, so the exact score is written here.
    if (NumberImages* digits = NumberImages::Instance(App()))
        digits->ChangeTotalScoreImage_White2(TotalNumberImageObjects, score, totalNumberDigit);
}

// Adds one numbered block per recorded question, with a row for each correct answer. The total of
// those rows then decides between the scroll hint and a possibly fixed list.
void ResultController::BuildQuestionList() {
    engine::Node* content = view.scrollContent;
    ResultQuizData* record = ResultQuizData::Instance(App());
    if (!content || !record) return;
    int number = 0;
    const bool furigana = SettingsKey::ShowsFurigana(App().Store().GetInt(SettingsKey::Furigana, 1));
    for (const auto& data : record->ReturnResultData()) {
        ResultView::QuestionBlock block = ResultView::AddQuestionBlock(*content, ++number);
        ResultView::SetJudgement(block, ResultQuizData::IsCorrect(data));
        ResultView::SetQuestion(block, data.questionText);
        ResultView::SetPicture(block, data.imagesource);
        for (int k = 0; k < data.correctCount(); ++k) {
            const std::string& correct = data.correctTexts[static_cast<std::size_t>(k)];
            // The row is wider than the choice button was: show the answer unbroken.
            ResultView::AnswerRow row = ResultView::AddAnswerRow(*block.answers, Unbroken(correct));
            // Compares the texts as recorded, line breaks included; only the label and the search
            // word are stripped. The mark thus shows which correct answers the player picked.
            const bool chosen = std::find(data.answerTexts.begin(), data.answerTexts.end(), correct) !=
                                data.answerTexts.end();
            row.mark->SetActive(chosen);
            // The search takes the answer as written, not the label with the
            // line breaks the layout put in.
            row.button->onClick.AddListener([this, word = Unbroken(correct)] { SearchAnswer(word); });
        }
        ResultView::SetRemarks(block, data.remarks, furigana);
        answerRows_ += data.correctCount();
    }
    ResultView::AddListEnd(*content);
    // Lays out the new blocks now, so that the scroll range read below reflects their real height.
    if (auto* layout = content->GetComponent<engine::VerticalLayout>()) layout->Rebuild();

    engine::ScrollView* scroll = view.scrollRect;
    if (answerRows_ > ScrollLimit()) {
        // The hint flow has no end of its own; the kept handle is what StopScrollHint needs to
        // stop it.
        scrollHint_ = StartFlow(ScrollHintRoutine());
    } else if (scroll) {
        // A short list stays put, unless a tall block (a picture, a long
        // explanation) would leave part of it out of reach.
        scroll->vertical = scroll->ScrollRange() > 0.5f;
    }
}

// Two answer rows start the scroll hint only while the posting button is shown; without it, three
// are needed.
int ResultController::ScrollLimit() const {
    const bool postingShown = view.registrationButtonParent && view.registrationButtonParent->ActiveSelf();
    return postingShown ? 1 : 2;
}

engine::Flow<> ResultController::ScrollHintRoutine() {
    for (;;) {
        int state = 0;
        if (engine::ScrollView* scroll = view.scrollRect) {
            const float p = scroll->VerticalNormalizedPosition();
            // A NaN fails both comparisons below and would end up as state 2, so it is caught
            // first. Otherwise 0.05 gives 1, 0.95 gives 3, and 0.5 or exactly 0.1 gives 2.
            if (std::isnan(p)) state = 0;
            else if (p < 0.1f) state = 1;
            else if (p > 0.9f) state = 3;
            else state = 2;
        }
        if (view.triangles) view.triangles->SetInteger("State", state);
        co_await engine::Wait::NextFrame();
    }
}

// Stops the flow before resetting the triangles, as a running flow would write its own state again
// on the next frame. Several steps of the way out call this, so it must bear repeated calls.
void ResultController::StopScrollHint() {
    if (scrollHint_) StopFlow(scrollHint_);
    scrollHint_ = {};
    if (view.triangles) view.triangles->SetInteger("State", 0);
}

void ResultController::PlaySE(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::Instance(App())) sound->PlaySESound(clip);
}

// Holds back the click handlers of a freshly opened window, so that a hurried tap does not dismiss
// it unread. The function is taken by value because the flow must still own it after the wait,
// when the caller's lambda is gone.
engine::Flow<> ResultController::AfterDontTouchWait(std::function<void()> then) {
    co_await engine::Wait::Seconds(dontTouchWait);
    then();
}

// Passes once per visit. New titles come first, and their window leads on to the achievements by
// itself; achievements alone open their own window; with neither, the review decision follows at
// once.
void ResultController::CheckShowWindows() {
    if (onceClick != 1 || windowsStarted_) return;
    windowsStarted_ = true;
    std::vector<std::string> titles;
    if (TitleName* names = TitleName::Instance(App())) {
        // The home screen reads the table at its set-up; a screen entered
        // without it (a scripted run, a test) reads it here.
        if (names->datas.empty()) names->StartDataRead();
        titles = names->SendTitleNames(resultNumber);
    }
    AchievementDataManager* achievements = AchievementDataManager::Instance(App());
    const std::vector<std::string> done = achievements ? achievements->GetAchievementList() : std::vector<std::string>{};
    if (!titles.empty()) {
        ShowTitleNameWindow(titles);
    } else if (!done.empty()) {
        ShowAchievementNameWindow(done);
        // ShowAchievementNameWindow leaves the flag alone, so this path lowers it here. The title
        // path does so inside ShowTitleNameWindow.
        --onceClick;
    } else {
        // Must precede ShowReviewWindow, which may call ReturnTitle straight away: at 1 that call
        // would be ignored, and the review decision is not made a second time.
        onceClick = 0;
        ShowReviewWindow();
        StopScrollHint();
    }
}

void ResultController::ShowTitleNameWindow(const std::vector<std::string>& getTitleNames) {
    if (!view.titleNameWindow) return;
    view.titleNameWindow->SetActive(true);
    PlaySE(audioClips.titleGetSE);
    if (view.newRecordParticle) view.newRecordParticle->Play();
    if (engine::Node* content = view.titleScrollContent)
        for (const auto& name : getTitleNames) ResultView::AddNameLabel(*content, name);
    AchievementDataManager* achievements = AchievementDataManager::Instance(App());
    // Decides where a tap leads. With no achievements waiting, a click on the screen's node goes
    // to the review decision; otherwise a click on the title window opens the achievements.
    const bool pending = achievements && !achievements->GetAchievementList().empty();
    if (!pending) {
        --onceClick;
        StartFlow(AfterDontTouchWait([this] { TriggerOn(GetNode()).AddPointerClick([this] { ShowReviewWindow(); }); }));
    } else {
        StartFlow(AfterDontTouchWait([this] {
            if (view.titleNameWindow)
                TriggerOn(*view.titleNameWindow).AddPointerClick([this] {
                    // The window moves on once; later taps on it do nothing.
                    if (titleWindowMovedOn_) return;
                    titleWindowMovedOn_ = true;
                    // Fetches the list again at the moment of the tap instead of keeping a copy
                    // from when the window opened.
                    if (AchievementDataManager* a = AchievementDataManager::Instance(App()))
                        ShowAchievementNameWindow(a->GetAchievementList());
                });
            // Lowered in the same callback that adds the click handler, so no tap can get as far
            // as ReturnTitle while the flag is still 1.
            --onceClick;
        }));
    }
}

// Reached from CheckShowWindows or from a tap on the title window. That window is not hidden here;
// ShowReviewPromptWindow hides both if the prompt appears.
void ResultController::ShowAchievementNameWindow(const std::vector<std::string>& getAchievementNames) {
    if (!view.achievementNameWindow) return;
    view.achievementNameWindow->SetActive(true);
    PlaySE(audioClips.titleGetSE);
    if (view.newRecordParticle) view.newRecordParticle->Play();
    if (engine::Node* content = view.achievementScrollContent)
        for (const auto& name : getAchievementNames) ResultView::AddNameLabel(*content, name);
    StartFlow(AfterDontTouchWait([this] {
        if (view.achievementNameWindow)
            TriggerOn(*view.achievementNameWindow).AddPointerClick([this] { ShowReviewWindow(); });
    }));
}

void ResultController::ShowReviewWindow() {
    // Reached from several handlers (the screen, a window); it decides once.
    if (reviewDecided_) return;
    reviewDecided_ = true;
    StopScrollHint();
    auto& store = App().Store();
    const std::int32_t total = store.GetInt(SaveDataKey::TotalScore);
    const std::int32_t flag = store.GetInt(kReviewPointFlg);
    const std::int32_t never = store.GetInt(kDontShowReviewWindowFlg);
    // Integer division counts the steps reached, and the flag holds the last count that prompted.
    // If the step were 1000, a total of 2350 with flag 1 would prompt, since 2 > 1, and store 2; a
    // later 2900 would not, and neither would exactly 3000, whose remainder is 0.
    if (total % ReviewPointStep != 0 && total / ReviewPointStep > flag && never != 1 &&
        resultNumber != ResultQuizData::TimeUpResult) {
        // Stored as the prompt opens, so the same step does not ask again whichever button the
        // player takes. ReturnTitle's save writes it out.
        store.SetInt(kReviewPointFlg, total / ReviewPointStep);
        ShowReviewPromptWindow();
    } else {
        ReturnTitle();
    }
}

void ResultController::ShowReviewPromptWindow() {
    if (view.titleNameWindow) view.titleNameWindow->SetActive(false);
    if (view.achievementNameWindow) view.achievementNameWindow->SetActive(false);
    if (view.reviewWindow) view.reviewWindow->SetActive(true);
}

// Works only between the chain's end and the way out. CheckReview runs before ReturnTitle so that
// its changes come ahead of the save made there.
void ResultController::ReviewButton() {
    if (onceClick != 0) return;
    if (view.reviewWindow) view.reviewWindow->SetActive(false);
    if (AchievementDataManager* achievements = AchievementDataManager::Instance(App())) achievements->CheckReview();
    ReviewPage::Open(App());
    ReturnTitle();
}

void ResultController::NeverShowWindow() {
    if (onceClick != 0) return;
    // ShowReviewWindow reads this flag on later visits; it is set before ReturnTitle so that the
    // save there includes it.
    App().Store().SetInt(kDontShowReviewWindowFlg, 1);
    ReturnTitle();
}

void ResultController::OnClickCloseButton() { ReturnTitle(); }

// Acts only at 0: a call at 1 comes too early, and at -1 the screen is already being left. The
// flag changes before anything else, so a second call cannot repeat the item expiry or the fade.
void ResultController::ReturnTitle() {
    if (onceClick != 0) return;
    onceClick = -1;
    engine::Application& app = App();
    // The expiry writes the items without saving; one save after it keeps
    // the stored plays and everything else of this visit together.
    if (ItemData* items = ItemData::Instance(app)) items->ReduceAllRemainingPlayNumberAndSave();
    app.Store().Save();
    if (view.scrollRect) view.scrollRect->vertical = false;
    // The question list was built from copies of this record's texts, so its rows and search words
    // survive the clearing.
    if (ResultQuizData* record = ResultQuizData::Instance(app)) record->RemoveListDatas();
    if (QuizData* bank = QuizData::Instance(app)) bank->ClearSeenQuiz();
    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeOutWithSceneAndAds();
    StopScrollHint();
}

// An unbound window counts as not shown. The toast is not among them, so it does not block another
// search.
bool ResultController::AnyWindowShown() const {
    auto shown = [](const engine::Handle<engine::Node>& n) { return n && n->ActiveSelf(); };
    return shown(view.titleNameWindow) || shown(view.achievementNameWindow) || shown(view.reviewWindow);
}

void ResultController::SearchAnswer(const std::string& word) {
    if (AnyWindowShown()) return;
    engine::Application& app = App();
    auto* opener = app.TryService<engine::platform::AddressOpener>();
    const auto addresses = engine::platform::LoadAddresses(app.Res());
    // The order matters: opener and addresses are tested before they are used, and a missing one,
    // an empty search address or a failed Open all lead to the second message.
    const bool opened =
        opener && addresses && !addresses->webSearch.empty() &&
        opener->Open(engine::platform::SearchAddress(addresses->webSearch, word));
    // The browser opens outside the game: the player is told either way.
    ShowToast(opened ? "「" + word + "」をブラウザで検索します" : "ブラウザを開けないため、検索できませんでした");
}

void ResultController::ShowToast(const std::string& words) {
    if (!view.toast) return;
    if (view.toastText) view.toastText->text = words;
    view.toast->SetAsLastSibling();
    view.toast->SetActive(true);
    // Ends the timer of an earlier toast. Without this, a second message shown 2 seconds after the
    // first would vanish after half a second, when the first timer ran out.
    StopFlow(toastFlow_);
    toastFlow_ = StartFlow(HideToastAfter(2.5f));
}

engine::Flow<> ResultController::HideToastAfter(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    if (view.toast) view.toast->SetActive(false);
}

void ResultController::Save() { App().Store().Save(); }

}  // namespace zanbel
