#include "quiz/QuizController.h"

#include <algorithm>
#include <cmath>

#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/SavePolicy.h"
#include "common/SettingsKey.h"
#include "common/TextLimits.h"
#include "common/SaveDataKey.h"
#include "debug/DebugData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "engine/scene/Transcript.h"
#include "home/ButtonLayoutReset.h"
#include "items/ItemData.h"
#include "quiz/DifficultyViewModel.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/QuestionText.h"
#include "quiz/QuizControllerClips.h"
#include "quiz/QuizSprites.h"
#include "common/ResultQuizData.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "result/NumberImages.h"

namespace zanbel {

using GS = QuizController::GameState;

bool QuizController::Managers::Complete() const {
    return bank && record && items && sound && soundData && digits && fade && debug;
}

void QuizController::FindManagers() {
    engine::Application& app = App();
    auto need = [&app](auto* found, const char* name) {
        if (!found) app.ReportFault(std::string("the play has no ") + name);
        return found;
    };
    m_.bank = need(QuizData::Instance(app), "QuizData");
    m_.record = need(ResultQuizData::Instance(app), "ResultQuizData");
    m_.items = need(ItemData::Instance(app), "ItemData");
    m_.sound = need(SoundManager::Instance(app), "SoundManager");
    m_.soundData = need(SoundData::Instance(app), "SoundData");
    m_.digits = need(NumberImages::Instance(app), "NumberImages");
    m_.fade = need(FadeManagement::Instance(app), "FadeManagement");
    m_.debug = need(DebugData::Instance(app), "DebugData");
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
    FindManagers();
    if (!m_.Complete()) return;
    started_ = true;
    // The larger text of the settings: the type sizes the text limits assume.
    if (app.Store().GetInt(SettingsKey::LargeText) == 1) {
        // The question's label, not the question text's own link to it: that
        // link is made when the first question is shown, after this.
        if (engine::Text* question = view_.questionLabel->GetComponent<engine::Text>())
            question->fontSize = static_cast<float>(TextLimits::QuestionBox.size);
        for (std::size_t i = 0; i < view_.answerLabels.size(); ++i)
            view_.answerLabels[i]->fontSize = static_cast<float>(TextLimits::ChoiceBox.size);
    }

    const int drawable = m_.bank->Read();
    m_.items->Initialize();

    clips_ = Clips::Load(app);
    continueVoices_ = {clips_->voice1, clips_->voice2, clips_->voice3};
    SoundManager::ChosenBGM music = m_.sound->LoadRandomBGM();
    bgmName_ = music.name;
    bgm_ = music.clip;
    bgmDelay_ = music.delay;
    normalSprite_ = app.Res().LoadTexture(sprites::ChoiceNormal);
    correctSprite_ = app.Res().LoadTexture(sprites::ChoiceCorrect);
    wrongSprite_ = app.Res().LoadTexture(sprites::ChoiceWrong);
    graySprite_ = app.Res().LoadTexture(sprites::ChoiceGray);
    selectedSprite_ = app.Res().LoadTexture(sprites::ChoiceSelected);
    retireOn_ = app.Res().LoadTexture(sprites::RetireOn);
    retireOff_ = app.Res().LoadTexture(sprites::RetireOff);
    view_.multiAnswerNotation->SetActive(false);
    MultiAnswerQuizViewModel& multi = *view_.multiAnswer;
    for (int i = 0; i < MultiAnswerQuizViewModel::ButtonCount && i < static_cast<int>(view_.toggleButtons.size()); ++i) {
        multi.backgroundImages[i] = view_.toggleButtons[i]->GetNode().GetComponent<engine::Image>();
        multi.correctImages[i] = view_.toggleCorrectMarks[i];
        multi.texts[i] = view_.toggleLabels[i];
    }
    multi.selectedBackground = selectedSprite_;
    multi.normalBackground = normalSprite_;
    multi.grayBackground = graySprite_;
    multi.Initialize();

    // The items in force and the rank's thresholds go into the rules.
    PlayModel::Setup setup;
    const auto active = m_.items->GetActiveItemList();
    auto inForce = [&active](ItemData::ItemType t) { return std::find(active.begin(), active.end(), t) != active.end(); };
    using IT = ItemData::ItemType;
    setup.items = {inForce(IT::DecreaseDifficulty), inForce(IT::DecreaseChoices), inForce(IT::SlowTimeSpeed),
                   inForce(IT::DecreaseDifficultyPlus), inForce(IT::DecreaseChoicesPlus), inForce(IT::SlowTimeSpeedPlus)};
    setup.slowedTimeScale = m_.items->SlowedTimeScale();
    setup.slowedTimeScalePlus = m_.items->SlowedTimeScalePlus();
    if (AchievementDataManager* achievements = AchievementDataManager::Instance(app)) {
        achievements->ReadInformation(app.Store().GetInt(AchievementSaveDataKey::AchievementMaxNumber));
        const AchievementDataManager::Information& info = achievements->information;
        setup.thresholds = {info.continuesClearNumber, info.answerTime, info.onePlayLimit};
    } else {
        app.ReportFault("the play has no AchievementDataManager");
    }
    model_.Start(setup);
    for (std::size_t i = 0; i < view_.itemIcons.size(); ++i) view_.itemIcons[i]->SetActive(false);

    timerGaugeRTx_ = view_.timerGauge->rect.w;
    m_.digits->OneBiteChangeNumberImage_White2(view_.clearNumber[0], model_.clearNumber());
    m_.digits->OneBiteChangeNumberImage_White2(view_.startClearNumber[0], model_.clearNumber());
    m_.digits->OneBiteChangeNumberImage_Red(view_.correctCounter[0], 0);
    view_.difficulty->difficultyStarImages.clear();
    for (engine::Node* star : view_.difficultyStars.Pointers()) view_.difficulty->difficultyStarImages.emplace_back(star);
    view_.difficulty->SetVisible(false);
    m_.fade->FadeIn();

    if (drawable <= 0) {
        // Nothing can be asked: say so and offer the way home instead of starting.
        noQuestion_ = true;
        model_.Leave();
        view_.startWindow->SetActive(false);
        view_.messageWindow->SetActive(true);
        Note("no question");
        return;
    }
    StartFlow(StartRoutine());
}

// ---------------------------------------------------------------------------
// Start.

void QuizController::ShowStartImage() {
    view_.easyTextImage->SetActive(model_.decreaseDifficultyFlag() || model_.decreaseDifficultyPlusFlag());
    view_.easyTextImage->alpha = 0.0f;
    view_.slowGaugeImage->SetActive(model_.slowTimeSpeedFlag() || model_.slowTimeSpeedPlusFlag());
    view_.slowGaugeImage->alpha = 0.0f;
}

engine::Flow<> QuizController::StartRoutine() {
    ShowStartImage();
    RemoveChoice();
    co_await engine::Wait::Seconds(0.1);
    co_await ShowItemEffect();
    view_.startWindow->SetActive(false);
    ResetGameWindow();
    PlayMusic(bgm_, bgmDelay_);
    m_.sound->SetLastBGMName(bgmName_);
}

// ---------------------------------------------------------------------------
// Between questions.

void QuizController::ClearQuestionArea() {
    App().Res().UnloadUnusedAssets();
    view_.questionText->ShowTextStart(view_.questionLabel, "", 0.0f);
    GetNode().GetComponent<ButtonLayoutReset>()->ImageReset(normalSprite_, 4, view_.textBox.Pointers());
    for (std::size_t i = 0; i < view_.wrongMarks.size(); ++i) view_.wrongMarks[i]->SetActive(false);
    RemoveChoice();
    view_.redGauge->rect.w = view_.timerGauge->rect.w;
    view_.quizImage->SetActive(false);
}

void QuizController::ResetGameWindow() {
    ClearQuestionArea();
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
    ShowGenre(m_.bank->GetGenre());
    PlaySe(clips_->question);
    model_.QuestionComing();
    StartCountdown();
}

void QuizController::EndForNoQuestion() {
    // The bank ran out of questions the play may ask: end it the way a
    // time-up does, with the answers so far, and without an extension that
    // could only run into the same wall.
    noQuestion_ = true;
    model_.NoQuestionLeft();
    view_.timeupCaption->text = "出題できる問題がなくなりました";
    Note("no question");
    OnTimeUp();
}

void QuizController::ShowQuestionNumber() {
    const std::int32_t number = model_.TakeQuestionNumber();
    engine::Text& t = *view_.questionNumber;
    t.text = std::to_string(number);
    // The number's type shrinks from the tenth question on, to fit two digits.
    t.fontSize = (number < 10 ? 190.0f : 160.0f) * 0.5542178f;
    Note("question " + std::to_string(number));
}

void QuizController::ShowGenre(const std::string& genre) {
    engine::Text& t = *view_.genre;
    t.text = genre;
    std::size_t chars = 0;
    for (unsigned char c : genre) chars += (c & 0xC0) != 0x80;
    const float size = chars == 3 ? 100.0f : chars == 2 ? 110.0f : 95.0f;
    t.fontSize = size * 0.5542178f;
}

// ---------------------------------------------------------------------------
// Countdown.

void QuizController::StartCountdown(bool afterRefresh) {
    TimerGuageStop();
    TimerCoroutine = StartFlow(Countdown(afterRefresh));
}

void QuizController::TimerGuageStop() {
    StopFlow(TimerCoroutine);
    TimerCoroutine = {};
}

void QuizController::SetGaugeFromTime() {
    // The width follows the clock itself, so uneven frame times cannot make
    // the gauge drift from the time that is really left.
    const float total = model_.gameTime(), left = model_.remaningGameTime();
    if (total <= 0) return;
    view_.timerGauge->rect.w = left <= 0 ? 0.0f : timerGaugeRTx_ * std::min(1.0f, left / total);
    view_.redGauge->rect.w = view_.timerGauge->rect.w;
}

engine::Flow<> QuizController::Countdown(bool afterRefresh) {
    co_await engine::Wait::Seconds(1.0);
    if (afterRefresh || model_.gameState() == GS::reflesh) {
        model_.ResumeAfterRefresh();
        retireClickCheck_ = 1;
        view_.reveal->SetEnabled(true);
        view_.reveal->Replay();
    } else {
        ShowText();
    }
    for (;;) {
        if (model_.TimeIsUp()) {
            if (model_.viewCount() == 0) SaveResult(false);
            OnTimeUp();
            TimerCoroutine = {};
            co_return;
        }
        if (!model_.IsPaused()) {
            if (model_.Tick(App().GetTime().deltaTime)) {
                // Played once when the warning starts: playing it again every
                // frame would hold the flash on its first pose.
                view_.redWindow->SetActive(true);
                view_.redWindowAnimator->Play("redWindowflash");
            }
            SetGaugeFromTime();
        }
        co_await engine::Wait::NextFrame();
    }
}

// ---------------------------------------------------------------------------
// Pause, retire and quit.

bool QuizController::WindowOpen() const {
    return view_.retireWindow->ActiveSelf() || view_.quitWindow->ActiveSelf();
}

void QuizController::Update() {
    if (!started_) return;
    engine::Input& input = App().GetInput();
    if ((input.BackPressed() || (input.KeyPressed(engine::Key::K) && !view_.retireWindow->ActiveSelf())) &&
        retireClickCheck_ == 1)
        OnBackKey();
    HandleKeys();
}

void QuizController::PauseForWindow() {
    switch (model_.gameState()) {
        case GS::quizStart:
            model_.Pause();
            view_.reveal->SetEnabled(false);
            break;
        case GS::correct:
            view_.correctAnimator->SetFloat("MovingSpeed", 0.0f);
            PauseSe(true);
            break;
        case GS::incorrect:
            view_.incorrectAnimator->SetFloat("MovingSpeed", 0.0f);
            view_.redGaugeAnimator->SetFloat("MovingSpeed", 0.0f);
            PauseSe(true);
            break;
        case GS::reflesh:
            view_.timerGaugeAnimator->SetFloat("MovingSpeed", 0.0f);
            PauseSe(true);
            break;
        default: break;
    }
}

void QuizController::ResumeFromWindow() {
    switch (model_.gameState()) {
        case GS::quizStart:
            // Resumed in place: the same labels, toggles and time; the reveal
            // goes on from where it stopped.
            model_.Resume();
            view_.reveal->SetEnabled(true);
            break;
        case GS::correct:
            view_.correctAnimator->SetFloat("MovingSpeed", 1.0f);
            PauseSe(false);
            break;
        case GS::incorrect:
            view_.incorrectAnimator->SetFloat("MovingSpeed", 1.0f);
            view_.redGaugeAnimator->SetFloat("MovingSpeed", 1.0f);
            PauseSe(false);
            break;
        case GS::reflesh:
            view_.timerGaugeAnimator->SetFloat("MovingSpeed", 1.0f);
            PauseSe(false);
            break;
        default: break;
    }
}

void QuizController::OnBackKey() {
    retireClickCheck_ = 0;
    switch (model_.gameState()) {
        case GS::gameStart: retireClickCheck_ = 1; return;
        case GS::once: return;
        case GS::quizStart: PlaySe(m_.soundData->PersistentSes().tap); [[fallthrough]];
        case GS::correct:
        case GS::incorrect:
        case GS::reflesh: PauseForWindow(); break;
        default: break;
    }
    view_.quitWindow->SetActive(true);
}

void QuizController::ReturnGame() {
    if (!view_.quitWindow->ActiveSelf()) return;
    retireClickCheck_ = 1;
    if (model_.gameState() == GS::quizStart) PlaySe(m_.soundData->PersistentSes().cancel);
    ResumeFromWindow();
    if (model_.gameState() != GS::once) view_.quitWindow->SetActive(false);
}

void QuizController::AppQuit() {
    PlaySe(m_.soundData->PersistentSes().tap);
    m_.record->RemoveListDatas();
    m_.bank->ClearSeenQuiz();
    model_.Leave();
    App().RequestQuit();
}

void QuizController::ShowRetire() {
    if (retireClickCheck_ != 1) return;
    const GS state = model_.gameState();
    if (state != GS::quizStart && state != GS::correct && state != GS::incorrect && state != GS::reflesh) return;
    retireClickCheck_ = 0;
    if (state == GS::quizStart) PlaySe(m_.soundData->PersistentSes().tap);
    PauseForWindow();
    if (state == GS::quizStart) view_.retireImage->sprite = retireOff_;
    view_.retireWindow->SetActive(true);
}

void QuizController::CloseRetire() {
    if (!view_.retireWindow->ActiveSelf()) return;
    retireClickCheck_ = 1;
    const bool asking = model_.gameState() == GS::quizStart;
    if (asking) PlaySe(m_.soundData->PersistentSes().cancel);
    ResumeFromWindow();
    if (asking) view_.retireImage->sprite = retireOn_;
    view_.retireWindow->SetActive(false);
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

// ---------------------------------------------------------------------------
// Keys: 1-4 choose the choice at that place on screen, Enter decides.

engine::Node* QuizController::ScreenChoice(int screenIndex) const {
    if (currentQuizType_ == QuizData::QuizType::MultiAnswer)
        return screenIndex < static_cast<int>(view_.toggleButtons.size()) ? &view_.toggleButtons[screenIndex]->GetNode()
                                                                         : nullptr;
    return screenIndex < static_cast<int>(view_.textBox.size()) ? view_.textBox[screenIndex] : nullptr;
}

void QuizController::HandleKeys() {
    engine::Input& input = App().GetInput();
    if (model_.gameState() != GS::quizStart || model_.IsPaused() || WindowOpen()) return;
    static constexpr engine::Key kDigits[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                              engine::Key::Num4};
    const bool multi = currentQuizType_ == QuizData::QuizType::MultiAnswer;
    for (int i = 0; i < 4; ++i) {
        if (!input.KeyPressed(kDigits[i])) continue;
        if (multi) {
            OnClickMultiAnswerQuizChoice(i);  // toggles: every key of the frame counts
            continue;
        }
        if (engine::Node* box = ScreenChoice(i)) {
            // A choice taken away by an item cannot be chosen by key either.
            if (auto* b = box->GetComponent<engine::Button>(); b && b->Interactable()) OnClick(i);
        }
        return;
    }
    if (input.KeyPressed(engine::Key::Enter) && multi) OnClickMultiAnswerQuizDeside();
}

// ---------------------------------------------------------------------------
// Small helpers.

void QuizController::Raise(const PlayModel::Counters& counters) {
    using C = PlayModel::Counter;
    engine::PersistentStore& store = App().Store();
    for (C c : counters) {
        std::string_view key;
        switch (c) {
            case C::ContinuousCorrectAnswerCount: key = AchievementSaveDataKey::ContinuousCorrectAnswerCount; break;
            case C::ImageQuizCorrect: key = AchievementSaveDataKey::ImageQuizCorrect; break;
            case C::ZanbelChanceCorrectCount: key = AchievementSaveDataKey::ZanbelChanceCorrectCount; break;
            case C::MultiAnswerQuizCorrectCount: key = AchievementSaveDataKey::MultiAnswerQuizCorrectCount; break;
            case C::CorrectAnswerTime: key = AchievementSaveDataKey::CorrectAnswerTime; break;
            case C::RevengeCount: key = AchievementSaveDataKey::RevengeCount; break;
            case C::NotContinueClear: key = AchievementSaveDataKey::NotContinueClear; break;
            case C::TotalClear: key = SaveDataKey::TotalClear; break;
            case C::PerfectCount: key = AchievementSaveDataKey::PerfectCount; break;
        }
        store.SetInt(key, store.GetInt(key) + 1);
    }
}

void QuizController::PlaySe(const std::shared_ptr<engine::AudioClip>& clip) { m_.sound->PlaySESound(clip); }

void QuizController::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float delay) {
    m_.sound->PlayBGMSound(clip, delay);
}

void QuizController::PauseSe(bool pause) {
    // The sources are made with the sound manager; a host without audio has none.
    if (!m_.sound->audioSourceSE) return;
    if (pause)
        m_.sound->audioSourceSE->Pause();
    else
        m_.sound->audioSourceSE->UnPause();
}

void QuizController::StopSe() {
    if (m_.sound->audioSourceSE) m_.sound->audioSourceSE->Stop();
}

void QuizController::Note(const std::string& line) {
    if (auto* transcript = App().TryService<engine::Transcript>()) transcript->Note(line);
}

}  // namespace zanbel
