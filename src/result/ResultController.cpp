#include "result/ResultController.h"

#include <algorithm>
#include <cmath>

#include "app/EventTrigger.h"
#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/PlayOutcome.h"
#include "common/ResultQuizData.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "common/SettingsKey.h"
#include "common/DebugData.h"
#include "engine/audio/ClipCache.h"
#include "engine/platform/AddressOpener.h"
#include "engine/scene/Application.h"
#include "engine/ui/VerticalLayout.h"
#include "items/ItemData.h"
#include "result/AchievementController.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "app/NumberImages.h"
#include "result/ReviewPage.h"
#include "result/TitleName.h"

namespace zanbel {

namespace {
constexpr const char* kResultMusic = "Sounds/BGM/ResultBGM";
constexpr const char* kTitleGetSound = "Sounds/SE/TitleGet";
constexpr std::string_view kReviewPointFlg = AchievementSaveDataKey::ReviewPointFlg;
constexpr std::string_view kDontShowReviewWindowFlg = AchievementSaveDataKey::DontShowReviewWindowFlg;

EventTrigger& TriggerOn(engine::Node& node) {
    if (auto* t = node.GetComponent<EventTrigger>()) return *t;
    return node.AddComponent<EventTrigger>();
}
}  // namespace

std::string ResultController::Unbroken(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\n' && c != '\r') out.push_back(c);
    return out;
}

void ResultController::OnViewBuilt() {
    view_.nextButton->onClick.AddListener([this] { CheckShowWindows(); });
    view_.registrationButton->onClick.AddListener([this] { OnClickRegistrationButton(); });
    view_.reviewButton->onClick.AddListener([this] { ReviewButton(); });
    view_.neverShowButton->onClick.AddListener([this] { NeverShowWindow(); });
    view_.closeButton->onClick.AddListener([this] { OnClickCloseButton(); });
}

bool ResultController::FindManagers() {
    engine::Application& app = App();
    bool all = true;
    auto need = [&](auto* found, const char* name) {
        if (!found) app.ReportFault(std::string("the result screen has no ") + name);
        all = all && found;
        return found;
    };
    m_ = {need(ResultQuizData::Instance(app), "ResultQuizData"),
          need(TitleName::Instance(app), "TitleName"),
          need(AchievementDataManager::Instance(app), "AchievementDataManager"),
          need(NumberImages::Instance(app), "NumberImages"),
          need(FadeManagement::Instance(app), "FadeManagement"),
          need(SoundManager::Instance(app), "SoundManager"),
          need(ItemData::Instance(app), "ItemData"),
          need(DebugData::Instance(app), "DebugData")};
    return all;
}

void ResultController::FileHandOver() {
    // The play hands its outcome over with the load; the managers the rest
    // of the game reads are filled from it here, and only here. A screen
    // entered without one (a scripted run, a test) reads them as they are.
    if (const PlayOutcome* outcome = GetNode().GetScene()->HandOverAs<PlayOutcome>()) {
        m_.record->SaveGameResult(outcome->resultNumber, outcome->score, outcome->zanbelChanceFlag);
        m_.titles->remainingTime = outcome->remainingTime;
    }
}

void ResultController::Start() {
    engine::Application& app = App();
    if (!FindManagers()) return;
    FileHandOver();
    GetNode().AddComponent<AchievementController>().AddEventResult();

    totalNumberImages_ = view_.totalCounter.Pointers();
    totalScoreImages_ = view_.scoreCounter.Pointers();
    if (auto* clips = app.TryService<engine::ClipCache>()) {
        audioClips.resultMainBGM = clips->Load(kResultMusic);
        audioClips.titleGetSE = clips->Load(kTitleGetSound);
    }
    if (SoundData* data = SoundData::Instance(app)) audioClips.tapSE = data->PersistentSes().tap;

    resultNumber_ = m_.record->ReturnResultNumber();
    ShowOutcome();

    const bool posting = resultNumber_ != ResultQuizData::TimeUpResult;
    view_.registrationButtonParent->SetActive(posting);
    if (posting)
        view_.dialog->onClickOKButtonAction = [this] {
            PlaySE(audioClips.tapSE);
            view_.dialog->Close();
        };

    m_.digits->SetImages();
    // The play's score counts up from 0 once the screen has faded in;
    // everything else reads the stored score, not these pictures.
    m_.digits->ChangeTotalScoreImage_White2(totalNumberImages_, 0, totalNumberDigit);
    StartFlow(ScoreCountUpRoutine(m_.record->ReturnResultScore()));
    m_.digits->ChangeTotalScoreImage_White2(totalScoreImages_, app.Store().GetInt(SaveDataKey::TotalScore, -1),
                                            TotalScoreDigit);

    m_.fade->FadeIn();
    StartFlow(MusicRoutine());
    sequence_.Start();
    BuildQuestionList();
    judgeAchievement_.Invoke();
}

void ResultController::ShowOutcome() {
    const bool cleared = resultNumber_ == ResultQuizData::ClearResult || resultNumber_ == ResultQuizData::PerfectResult;
    std::shared_ptr<engine::Texture> picture = view_.timeupImage;
    if (cleared) {
        view_.resultAnimator->Play("Clear");
        picture = resultNumber_ == ResultQuizData::ClearResult ? view_.clearImage : view_.perfectImage;
    }
    view_.resultImage->SetSprite(picture);
    view_.resultMaskImage->SetSprite(picture);
    // The mask only shows while "Clear" flashes it.
    if (!cleared) view_.resultMaskImage->color.a = 0;
}

engine::Flow<> ResultController::MusicRoutine() {
    co_await engine::Wait::Seconds(0.3);
    while (m_.fade->IsCovering()) co_await engine::Wait::Seconds(0.1);
    m_.sound->PlayBGMSound(audioClips.resultMainBGM, 0.0f);
}

engine::Flow<> ResultController::ScoreCountUpRoutine(int score) {
    co_await engine::Wait::Seconds(ScoreCountUpDelay);
    float elapsed = 0.0f;
    while (elapsed < ScoreCountUpSeconds) {
        const float x = elapsed / ScoreCountUpSeconds;
        const float eased = 1.0f - (1.0f - x) * (1.0f - x) * (1.0f - x);
        m_.digits->ChangeTotalScoreImage_White2(totalNumberImages_, static_cast<int>(score * eased), totalNumberDigit);
        co_await engine::Wait::NextFrame();
        elapsed += App().GetTime().deltaTime;
    }
    m_.digits->ChangeTotalScoreImage_White2(totalNumberImages_, score, totalNumberDigit);
}

void ResultController::BuildQuestionList() {
    engine::Node& content = *view_.scrollContent;
    int number = 0;
    const bool furigana = SettingsKey::ShowsFurigana(App().Store().GetInt(SettingsKey::Furigana, 1));
    for (const auto& data : m_.record->ReturnResultData()) {
        ResultView::QuestionBlock block = ResultView::AddQuestionBlock(content, ++number);
        ResultView::SetJudgement(block, ResultQuizData::IsCorrect(data));
        ResultView::SetQuestion(block, data.questionText);
        ResultView::SetPicture(block, data.imagesource);
        for (int k = 0; k < data.correctCount(); ++k) {
            const std::string& correct = data.correctTexts[static_cast<std::size_t>(k)];
            // The row is wider than the choice button was: show the answer unbroken.
            ResultView::AnswerRow row = ResultView::AddAnswerRow(*block.answers, Unbroken(correct));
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
    ResultView::AddListEnd(content);
    if (auto* layout = content.GetComponent<engine::VerticalLayout>()) layout->Rebuild();

    if (answerRows_ > ScrollLimit()) {
        scrollHint_ = StartFlow(ScrollHintRoutine());
    } else {
        // A short list stays put, unless a tall block (a picture, a long
        // explanation) would leave part of it out of reach.
        view_.scrollRect->vertical = view_.scrollRect->ScrollRange() > 0.5f;
    }
}

int ResultController::ScrollLimit() const { return view_.registrationButtonParent->ActiveSelf() ? 1 : 2; }

engine::Flow<> ResultController::ScrollHintRoutine() {
    for (;;) {
        const float p = view_.scrollRect->VerticalNormalizedPosition();
        const int state = std::isnan(p) ? 0 : p < 0.1f ? 1 : p > 0.9f ? 3 : 2;
        view_.triangles->SetInteger("State", state);
        co_await engine::Wait::NextFrame();
    }
}

void ResultController::StopScrollHint() {
    if (scrollHint_) StopFlow(scrollHint_);
    scrollHint_ = {};
    view_.triangles->SetInteger("State", 0);
}

void ResultController::PlaySE(const std::shared_ptr<engine::AudioClip>& clip) { m_.sound->PlaySESound(clip); }

engine::Flow<> ResultController::AfterDontTouchWait(std::function<void()> then) {
    co_await engine::Wait::Seconds(dontTouchWait);
    then();
}

void ResultController::CheckShowWindows() {
    if (!sequence_.WindowsDue()) return;
    // The home screen reads the table at its set-up; a screen entered
    // without it (a scripted run, a test) reads it here.
    if (m_.titles->datas.empty()) m_.titles->StartDataRead();
    const std::vector<std::string> titles = m_.titles->SendTitleNames(resultNumber_);
    const std::vector<std::string> done = m_.achievements->GetAchievementList();
    switch (sequence_.CheckShowWindows(!titles.empty(), !done.empty())) {
        case ResultSequence::Window::TitleNames: ShowTitleNameWindow(titles); break;
        case ResultSequence::Window::AchievementNames: ShowAchievementNameWindow(done); break;
        case ResultSequence::Window::Review:
            ShowReviewWindow();
            StopScrollHint();
            break;
        case ResultSequence::Window::None: break;
    }
}

void ResultController::ShowNames(engine::Node& window, engine::Node& content, const std::vector<std::string>& names) {
    window.SetActive(true);
    PlaySE(audioClips.titleGetSE);
    view_.newRecordParticle->Play();
    for (const auto& name : names) ResultView::AddNameLabel(content, name);
}

void ResultController::ShowTitleNameWindow(const std::vector<std::string>& getTitleNames) {
    ShowNames(*view_.titleNameWindow, *view_.titleScrollContent, getTitleNames);
    const bool pending = !m_.achievements->GetAchievementList().empty();
    sequence_.TitleWindowShown(pending);
    StartFlow(AfterDontTouchWait([this, pending] {
        sequence_.TitleWindowWaitEnded(pending);
        if (!pending) {
            TriggerOn(GetNode()).AddPointerClick([this] { ShowReviewWindow(); });
            return;
        }
        TriggerOn(*view_.titleNameWindow).AddPointerClick([this] {
            // The window moves on once; later taps on it do nothing.
            if (sequence_.TitleWindowTapped()) ShowAchievementNameWindow(m_.achievements->GetAchievementList());
        });
    }));
}

void ResultController::ShowAchievementNameWindow(const std::vector<std::string>& getAchievementNames) {
    ShowNames(*view_.achievementNameWindow, *view_.achievementScrollContent, getAchievementNames);
    StartFlow(AfterDontTouchWait(
        [this] { TriggerOn(*view_.achievementNameWindow).AddPointerClick([this] { ShowReviewWindow(); }); }));
}

void ResultController::ShowReviewWindow() {
    // Reached from several handlers (the screen, a window); it decides once.
    if (!sequence_.ReachReview()) return;
    StopScrollHint();
    auto& store = App().Store();
    const std::optional<std::int32_t> prompt =
        ResultSequence::ReviewPrompt(store.GetInt(SaveDataKey::TotalScore), store.GetInt(kReviewPointFlg),
                                     store.GetInt(kDontShowReviewWindowFlg), resultNumber_ == ResultQuizData::TimeUpResult);
    if (prompt) {
        store.SetInt(kReviewPointFlg, *prompt);
        ShowReviewPromptWindow();
    } else {
        ReturnTitle();
    }
}

void ResultController::ShowReviewPromptWindow() {
    view_.titleNameWindow->SetActive(false);
    view_.achievementNameWindow->SetActive(false);
    view_.reviewWindow->SetActive(true);
}

void ResultController::ReviewButton() {
    if (!sequence_.CanAnswerReview()) return;
    view_.reviewWindow->SetActive(false);
    m_.achievements->CheckReview();
    ReviewPage::Open(App());
    ReturnTitle();
}

void ResultController::NeverShowWindow() {
    if (!sequence_.CanAnswerReview()) return;
    App().Store().SetInt(kDontShowReviewWindowFlg, 1);
    ReturnTitle();
}

void ResultController::OnClickCloseButton() { ReturnTitle(); }

void ResultController::ReturnTitle() {
    if (!sequence_.Leave()) return;
    engine::Application& app = App();
    // The expiry writes the items without saving; one save after it keeps
    // the stored plays and everything else of this visit together.
    m_.items->ReduceAllRemainingPlayNumberAndSave();
    SaveAt(app, SavePoint::ResultLeft);
    view_.scrollRect->vertical = false;
    m_.record->RemoveListDatas();
    m_.fade->FadeOutWithSceneAndAds();
    StopScrollHint();
}

bool ResultController::AnyWindowShown() const {
    return view_.titleNameWindow->ActiveSelf() || view_.achievementNameWindow->ActiveSelf() ||
           view_.reviewWindow->ActiveSelf();
}

void ResultController::SearchAnswer(const std::string& word) {
    if (AnyWindowShown()) return;
    engine::Application& app = App();
    auto* opener = app.TryService<engine::platform::AddressOpener>();
    const auto addresses = engine::platform::LoadAddresses(app.Res());
    const bool opened =
        opener && addresses && !addresses->webSearch.empty() &&
        opener->Open(engine::platform::SearchAddress(addresses->webSearch, word));
    // The browser opens outside the game: the player is told either way.
    ShowToast(opened ? "「" + word + "」をブラウザで検索します" : "ブラウザを開けないため、検索できませんでした");
}

void ResultController::ShowToast(const std::string& words) {
    view_.toastText->text = words;
    view_.toast->SetAsLastSibling();
    view_.toast->SetActive(true);
    StopFlow(toastFlow_);
    toastFlow_ = StartFlow(HideToastAfter(2.5f));
}

engine::Flow<> ResultController::HideToastAfter(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    view_.toast->SetActive(false);
}

void ResultController::Save() { SaveAt(App(), SavePoint::ResultLeft); }

}  // namespace zanbel
