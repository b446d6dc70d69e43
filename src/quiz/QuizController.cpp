#include "quiz/QuizController.h"


#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/ResultQuizData.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "common/SceneNames.h"
#include "common/SettingsKey.h"
#include "common/TextLimits.h"
#include "common/DebugData.h"
#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "engine/scene/Transcript.h"
#include "app/ButtonLayoutReset.h"
#include "items/ItemData.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/PlayMenus.h"
#include "quiz/PlayStore.h"
#include "quiz/PlayWindows.h"
#include "quiz/QuestionText.h"
#include "result/AchievementDataManager.h"
#include "app/NumberImages.h"

namespace zanbel {

using GS = QuizController::GameState;

QuizController::QuizController() = default;
QuizController::~QuizController() = default;

bool QuizController::FindManagers() {
    engine::Application& app = App();
    bool all = true;
    auto need = [&](auto* found, const char* name) {
        if (!found) app.ReportFault(std::string("the play has no ") + name);
        all = all && found;
        return found;
    };
    m_ = {need(QuizData::Instance(app), "QuizData"),       need(ResultQuizData::Instance(app), "ResultQuizData"),
          need(ItemData::Instance(app), "ItemData"),       need(SoundData::Instance(app), "SoundData"),
          need(FadeManagement::Instance(app), "FadeManagement"), need(DebugData::Instance(app), "DebugData")};
    SoundManager* sound = need(SoundManager::Instance(app), "SoundManager");
    NumberImages* digits = need(NumberImages::Instance(app), "NumberImages");
    if (!all) return false;
    card_.emplace(*this, view_, *m_.bank);
    windows_ = std::make_unique<PlayWindows>(app, view_, *sound, *digits);
    menus_ = std::make_unique<PlayMenus>(view_, model_, *windows_, *m_.soundData);
    return true;
}

void QuizController::OnViewBuilt() {
    GetNode().AddComponent<ButtonLayoutReset>();
    for (std::size_t i = 0; i < view_.answerButtons.size(); ++i)
        view_.answerButtons[i]->onClick.AddListener([this, i] { OnClick(static_cast<int>(i)); });
    for (std::size_t i = 0; i < view_.toggleButtons.size(); ++i)
        view_.toggleButtons[i]->onClick.AddListener([this, i] { OnClickMultiAnswerQuizChoice(static_cast<int>(i)); });
    view_.decide->onClick.AddListener([this] { OnClickMultiAnswerQuizDeside(); });
    view_.retire->onClick.AddListener([this] { ShowRetire(); });
    view_.retireDecline->onClick.AddListener([this] { CloseRetire(); });
    view_.retireConfirm->onClick.AddListener([this] { GoBackTitle(); });
    view_.quitDecline->onClick.AddListener([this] { ReturnGame(); });
    view_.quitConfirm->onClick.AddListener([this] { AppQuit(); });
    view_.resultTap->onClick.AddListener([this] { GoToResult(); });
    view_.rewardClose->onClick.AddListener([this] { CloseReward(); });
    view_.rewardExtend->onClick.AddListener([this] { OnClickRewardPremium(); });
    view_.messageOk->onClick.AddListener([this] {
        if (leaving_) return;
        leaving_ = true;
        model_.Leave();
        m_.fade->FadeOutWithSceneAndAds();
    });
}

void QuizController::Start() {
    engine::Application& app = App();
    playStartedAt_ = app.GetClock().Now();
    if (!FindManagers()) return;
    // The larger text of the settings: the type sizes the text limits assume.
    if (app.Store().GetInt(SettingsKey::LargeText) == 1) {
        // The question's label, not the question text's own link to it: that
        // link is made when the first question is shown, after this.
        if (engine::Text* question = view_.questionLabel->GetComponent<engine::Text>())
            question->fontSize = static_cast<float>(TextLimits::QuestionBox.size);
        for (std::size_t i = 0; i < view_.answerLabels.size(); ++i)
            view_.answerLabels[i]->fontSize = static_cast<float>(TextLimits::ChoiceBox.size);
    }
    // The readings over hard words, shown or not as the settings say.
    {
        const bool furigana = SettingsKey::ShowsFurigana(app.Store().GetInt(SettingsKey::Furigana, 1));
        auto withReadings = [furigana](engine::Text* t) {
            t->rubyMarkup = true;
            t->showRuby = furigana;
        };
        withReadings(view_.questionLabel->GetComponent<engine::Text>());
        for (std::size_t i = 0; i < view_.answerLabels.size(); ++i) withReadings(view_.answerLabels[i]);
        for (std::size_t i = 0; i < view_.toggleLabels.size(); ++i) withReadings(view_.toggleLabels[i]);
    }
    const int drawable = m_.bank->Read();
    m_.items->Initialize();
    SoundManager::ChosenBGM music = windows_->Sound().LoadRandomBGM();
    bgm_ = music.clip;
    bgmName_ = music.name;
    bgmDelay_ = music.delay;
    card_->Initialize();
    AchievementDataManager* achievements = AchievementDataManager::Instance(app);
    if (!achievements) app.ReportFault("the play has no AchievementDataManager");
    model_.Start(playstore::ReadSetup(app.Store(), *m_.items, achievements));
    for (std::size_t i = 0; i < view_.itemIcons.size(); ++i) view_.itemIcons[i]->SetActive(false);
    timerGaugeRTx_ = view_.timerGauge->rect.w;
    windows_->ShowDigitsAtStart(model_.clearNumber());
    m_.fade->FadeIn();
    if (drawable <= 0) {
        // Nothing can be asked: say so and offer the way home instead of starting.
        model_.Leave();
        view_.startWindow->SetActive(false);
        view_.messageWindow->SetActive(true);
        Note("no question");
        return;
    }
    StartFlow(StartRoutine());
}

engine::Flow<> QuizController::StartRoutine() {
    windows_->ShowStartImage(model_);
    card_->RemoveChoice();
    co_await engine::Wait::Seconds(0.1);
    co_await windows_->ShowItemEffect(model_);
    view_.startWindow->SetActive(false);
    ResetGameWindow();
    windows_->PlayMusic(bgm_, bgmDelay_);
    windows_->SetLastBGMName(bgmName_);
}

// ---------------------------------------------------------------------------
// Questions and the clock.

void QuizController::ResetGameWindow() {
    card_->ClearQuestionArea();
    if (m_.debug->ClearInstantlyFlag && !model_.ClearReached()) {
        model_.FillToClear();
        CheckClear();
        return;
    }
    if (model_.TimeIsUp()) {
        OnTimeUp();
        return;
    }
    // The bank applies the developer switches of its own walk.
    if (!m_.bank->CheckQuizIndex(model_.decreaseDifficultyFlag(), model_.decreaseDifficultyPlusFlag())) {
        EndForNoQuestion();
        return;
    }
    ShowQuestionNumber();
    card_->ShowGenre(m_.bank->GetGenre());
    windows_->PlaySe(windows_->Clips().question);
    model_.QuestionComing();
    StartCountdown();
}

void QuizController::ShowText() {
    model_.QuestionShown(card_->ShowText(model_.decreaseChoicesFlag(), model_.decreaseChoicesPlusFlag()));
}

void QuizController::ShowQuestionNumber() {
    const std::int32_t number = model_.TakeQuestionNumber();
    card_->ShowQuestionNumber(number);
    Note("question " + std::to_string(number));
}

void QuizController::EndForNoQuestion() {
    // The bank ran out of questions the play may ask: end it the way a
    // time-up does, with the answers so far, and without an extension that
    // could only run into the same wall.
    model_.NoQuestionLeft();
    view_.timeupCaption->text = "出題できる問題がなくなりました";
    Note("no question");
    OnTimeUp();
}

void QuizController::StartCountdown(bool afterRefresh) {
    TimerGuageStop();
    TimerCoroutine = StartFlow(Countdown(afterRefresh));
}

void QuizController::TimerGuageStop() {
    StopFlow(TimerCoroutine);
    TimerCoroutine = {};
}

engine::Flow<> QuizController::Countdown(bool afterRefresh) {
    co_await engine::Wait::Seconds(1.0);
    if (afterRefresh || model_.gameState() == GS::reflesh) {
        model_.ResumeAfterRefresh();
        menus_->SetRetireClickCheck(1);
        view_.reveal->SetEnabled(true);
        view_.reveal->Replay();
    } else {
        ShowText();
    }
    for (;;) {
        if (model_.TimeIsUp()) {
            if (model_.viewCount() == 0 && model_.TakeOpenRecord()) SaveResult(false);
            OnTimeUp();
            TimerCoroutine = {};
            co_return;
        }
        if (!model_.IsPaused()) {
            if (model_.Tick(App().GetTime().deltaTime)) windows_->Warn();
            windows_->SetGaugeFromTime(model_, timerGaugeRTx_);
        }
        co_await engine::Wait::NextFrame();
    }
}

// ---------------------------------------------------------------------------
// Pause, retire and quit.

bool QuizController::IsAnswerable() const {
    return menus_ && model_.gameState() == GS::quizStart && !model_.IsPaused() && !menus_->WindowOpen();
}

void QuizController::Update() {
    if (!windows_) return;
    engine::Input& input = App().GetInput();
    if ((input.BackPressed() || (input.KeyPressed(engine::Key::K) && !view_.retireWindow->ActiveSelf())) &&
        menus_->retireClickCheck() == 1)
        OnBackKey();
    HandleKeys();
}

void QuizController::OnBackKey() { menus_->OnBackKey(); }
void QuizController::ReturnGame() { menus_->ReturnGame(); }
void QuizController::ShowRetire() { menus_->ShowRetire(); }
void QuizController::CloseRetire() { menus_->CloseRetire(); }

void QuizController::AppQuit() {
    menus_->PlayTap(false);
    m_.record->RemoveListDatas();
    m_.bank->ClearSeenQuiz();
    model_.Leave();
    App().RequestQuit();
}

void QuizController::GoBackTitle() {
    // Gated as a whole: a second tap, or one after the play ended, adds nothing.
    if (!view_.retireWindow->ActiveSelf() || model_.gameState() == GS::once) return;
    const std::int32_t added = model_.Retire();
    engine::PersistentStore& store = App().Store();
    store.SetInt(SaveDataKey::TotalCorrectAnswer, store.GetInt(SaveDataKey::TotalCorrectAnswer) + added);
    m_.record->RemoveListDatas();
    m_.bank->ClearSeenQuiz();
    TimerGuageStop();
    SaveAt(App(), SavePoint::PlayRetired);
    Note("retire correct " + std::to_string(model_.totalAnswer()));
    m_.fade->FadeOutWithSceneAndAds();
}

// Keys: 1-4 choose the choice at that place on screen, Enter decides.
void QuizController::HandleKeys() {
    engine::Input& input = App().GetInput();
    if (model_.gameState() != GS::quizStart || model_.IsPaused() || menus_->WindowOpen()) return;
    static constexpr engine::Key kDigits[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                              engine::Key::Num4};
    for (int i = 0; i < 4; ++i) {
        if (!input.KeyPressed(kDigits[i])) continue;
        if (card_->IsMultiAnswer()) {
            OnClickMultiAnswerQuizChoice(i);  // toggles: every key of the frame counts
            continue;
        }
        if (card_->Choosable(i)) OnClick(i);
        return;
    }
    if (input.KeyPressed(engine::Key::Enter) && card_->IsMultiAnswer()) OnClickMultiAnswerQuizDeside();
}

void QuizController::Note(const std::string& line) {
    if (auto* transcript = App().TryService<engine::Transcript>()) transcript->Note(line);
}

}  // namespace zanbel
