#include "quiz/QuizController.h"

#include <algorithm>
#include <cmath>

#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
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
#include "quiz/ResultQuizData.h"
#include "result/AchievementSaveDataKey.h"
#include "result/NumberImages.h"

namespace zanbel {

using GS = QuizController::GameState;

void QuizController::OnViewBuilt() {
    GetNode().AddComponent<ButtonLayoutReset>();
    for (std::size_t i = 0; i < view.answerButtons.size(); ++i)
        if (auto* b = view.answerButtons[i]) b->onClick.AddListener([this, i] { OnClick(static_cast<int>(i)); });
    for (std::size_t i = 0; i < view.toggleButtons.size(); ++i)
        if (auto* b = view.toggleButtons[i])
            b->onClick.AddListener([this, i] { OnClickMultiAnswerQuizChoice(static_cast<int>(i)); });
    auto on = [](engine::Button* b, auto f) {
        if (b) b->onClick.AddListener(f);
    };
    on(view.decide, [this] { OnClickMultiAnswerQuizDeside(); });
    on(view.retire, [this] { ShowRetire(); });
    on(view.retireDecline, [this] { CloseRetire(); });
    on(view.retireConfirm, [this] { GoBackTitle(); });
    on(view.quitDecline, [this] { ReturnGame(); });
    on(view.quitConfirm, [this] { AppQuit(); });
    on(view.resultTap, [this] { GoToResult(); });
    on(view.rewardClose, [this] { CloseReward(); });
    on(view.rewardExtend, [this] { OnClickRewardPremium(); });
    on(view.messageOk, [this] {
        if (leaving_) return;
        leaving_ = true;
        gameState = GS::once;
        if (FadeManagement* fade = FadeManagement::Instance(App())) fade->FadeOutWithSceneAndAds();
    });
}

void QuizController::Start() {
    engine::Application& app = App();
    gameState = GS::gameStart;
    playStartedAt_ = app.GetClock().Now();
    // The readings over hard words, shown or not as the settings say.
    {
        const bool furigana = SettingsKey::ShowsFurigana(app.Store().GetInt(SettingsKey::Furigana, 1));
        auto withReadings = [furigana](engine::Text* t) {
            if (!t) return;
            t->rubyMarkup = true;
            t->showRuby = furigana;
        };
        if (view.questionLabel) withReadings(view.questionLabel->GetComponent<engine::Text>());
        for (std::size_t i = 0; i < view.answerLabels.size(); ++i) withReadings(view.answerLabels[i]);
        if (MultiAnswerQuizViewModel* multi = view.multiAnswer)
            for (auto& t : multi->texts) withReadings(t.Get());
    }
    // The larger text of the settings: the type sizes the text limits assume.
    if (app.Store().GetInt(SettingsKey::LargeText) == 1) {
        // The question's label, not the question text's own link to it: that
        // link is made when the first question is shown, after this.
        if (engine::Text* question = view.questionLabel ? view.questionLabel->GetComponent<engine::Text>() : nullptr)
            question->fontSize = static_cast<float>(TextLimits::QuestionBox.size);
        for (std::size_t i = 0; i < view.answerLabels.size(); ++i)
            if (engine::Text* label = view.answerLabels[i]) label->fontSize = static_cast<float>(TextLimits::ChoiceBox.size);
    }

    QuizData* bank = QuizData::Instance(app);
    const int drawable = bank ? bank->Read() : 0;
    if (ItemData* items = ItemData::Instance(app)) items->Initialize();

    clips_ = Clips::Load(app);
    continueVoices_ = {clips_->voice1, clips_->voice2, clips_->voice3};
    if (SoundManager* sound = SoundManager::Instance(app)) {
        SoundManager::ChosenBGM music = sound->LoadRandomBGM();
        bgmName = music.name;
        bgm_ = music.clip;
        bgmDelay = music.delay;
    }
    normalSprite_ = app.Res().LoadTexture(sprites::ChoiceNormal);
    correctSprite_ = app.Res().LoadTexture(sprites::ChoiceCorrect);
    wrongSprite_ = app.Res().LoadTexture(sprites::ChoiceWrong);
    graySprite_ = app.Res().LoadTexture(sprites::ChoiceGray);
    selectedSprite_ = app.Res().LoadTexture(sprites::ChoiceSelected);
    retireOn_ = app.Res().LoadTexture(sprites::RetireOn);
    retireOff_ = app.Res().LoadTexture(sprites::RetireOff);
    if (view.multiAnswerNotation) view.multiAnswerNotation->SetActive(false);
    if (MultiAnswerQuizViewModel* multi = view.multiAnswer) {
        for (int i = 0; i < MultiAnswerQuizViewModel::ButtonCount && i < static_cast<int>(view.toggleButtons.size());
             ++i) {
            engine::Node& toggle = view.toggleButtons[i]->GetNode();
            multi->backgroundImages[i] = toggle.GetComponent<engine::Image>();
            multi->correctImages[i] = toggle.Children()[0].get();
            multi->texts[i] = toggle.Children()[1]->GetComponent<engine::Text>();
        }
        multi->selectedBackground = selectedSprite_;
        multi->normalBackground = normalSprite_;
        multi->grayBackground = graySprite_;
        multi->Initialize();
    }

    SetItemFlags();
    for (std::size_t i = 0; i < view.itemIcons.size(); ++i)
        if (auto* icon = view.itemIcons[i]) icon->SetActive(false);
    SetRemainingGameTime();

    timerGaugeRTx = view.timerGauge ? view.timerGauge->rect.w : 0.0f;
    questionNumber = 1;
    redFlashTime = gameTime / 3.0f;

    if (NumberImages* digits = NumberImages::Instance(app)) {
        digits->OneBiteChangeNumberImage_White2(view.clearNumber[0], clearNumber);
        digits->OneBiteChangeNumberImage_White2(view.startClearNumber[0], clearNumber);
        digits->OneBiteChangeNumberImage_Red(view.correctCounter[0], 0);
    }
    if (DifficultyViewModel* stars = view.difficulty) {
        stars->difficultyStarImages.clear();
        for (const auto& child : stars->GetNode().Children())
            if (child->Name().rfind("Star", 0) == 0) stars->difficultyStarImages.emplace_back(child.get());
    }
    if (view.difficulty) view.difficulty->SetVisible(false);
    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeIn();
    if (AchievementDataManager* achievements = AchievementDataManager::Instance(app)) {
        achievements->ReadInformation(app.Store().GetInt(AchievementSaveDataKey::AchievementMaxNumber));
        information_ = achievements->information;
    }

    if (drawable <= 0) {
        // Nothing can be asked: say so and offer the way home instead of starting.
        noQuestion_ = true;
        gameState = GS::once;
        if (view.startWindow) view.startWindow->SetActive(false);
        if (view.messageWindow) view.messageWindow->SetActive(true);
        Note("no question");
        return;
    }
    StartFlow(StartRoutine());
}

// ---------------------------------------------------------------------------
// Start.

void QuizController::ShowStartImage() {
    const bool easier = decreaseDifficultyFlag || decreaseDifficultyPlusFlag;
    const bool slower = slowTimeSpeedFlag || slowTimeSpeedPlusFlag;
    if (view.easyTextImage) {
        view.easyTextImage->SetActive(easier);
        view.easyTextImage->alpha = 0.0f;
    }
    if (view.slowGaugeImage) {
        view.slowGaugeImage->SetActive(slower);
        view.slowGaugeImage->alpha = 0.0f;
    }
}

engine::Flow<> QuizController::StartRoutine() {
    ShowStartImage();
    RemoveChoice();
    co_await engine::Wait::Seconds(0.1);
    co_await ShowItemEffect();
    if (view.startWindow) view.startWindow->SetActive(false);
    ResetGameWindow();
    PlayMusic(bgm_, bgmDelay);
    if (SoundManager* sound = SoundManager::Instance(App())) sound->SetLastBGMName(bgmName);
}

// ---------------------------------------------------------------------------
// Between questions.

void QuizController::ClearQuestionArea() {
    App().Res().UnloadUnusedAssets();
    if (view.questionText) view.questionText->ShowTextStart(view.questionLabel, "", 0.0f);
    if (ButtonLayoutReset* reset = GetNode().GetComponent<ButtonLayoutReset>())
        reset->ImageReset(normalSprite_, 4, view.textBox.Pointers());
    for (std::size_t i = 0; i < view.wrongMarks.size(); ++i)
        if (auto* mark = view.wrongMarks[i]) mark->SetActive(false);
    RemoveChoice();
    if (view.redGauge && view.timerGauge) view.redGauge->rect.w = view.timerGauge->rect.w;
    if (view.quizImage) view.quizImage->SetActive(false);
}

void QuizController::ResetGameWindow() {
    ClearQuestionArea();

    DebugData* debug = DebugData::Instance(App());
    if (debug && debug->ClearInstantlyFlag && totalAnswer < clearNumber) {
        totalAnswer = clearNumber;
        CheckClear();
        return;
    }

    if (remaningGameTime > -1.0f) {
        if (!NextRegularQuestion()) {
            EndForNoQuestion();
            return;
        }
        ShowQuestionNumber();
        if (QuizData* bank = QuizData::Instance(App())) ShowGenre(bank->GetGenre());
        PlaySe(clips_->question);
        gameState = GS::gameStart;
        answerTime = 0.0f;
        StartCountdown();
    } else {
        OnTimeUp();
    }
}

bool QuizController::NextRegularQuestion() {
    // The bank applies the developer switches of its own walk.
    QuizData* bank = QuizData::Instance(App());
    return bank && bank->CheckQuizIndex(decreaseDifficultyFlag, decreaseDifficultyPlusFlag);
}

void QuizController::EndForNoQuestion() {
    // The bank ran out of questions the play may ask: end it the way a
    // time-up does, with the answers so far, and without an extension that
    // could only run into the same wall.
    noQuestion_ = true;
    viewCount = 0;
    if (view.timeupCaption) view.timeupCaption->text = "出題できる問題がなくなりました";
    Note("no question");
    OnTimeUp();
}

void QuizController::ShowQuestionNumber() {
    if (engine::Text* t = view.questionNumber) {
        t->text = std::to_string(questionNumber);
        // The number's type shrinks from the tenth question on, to fit two digits.
        t->fontSize = (questionNumber < 10 ? 190.0f : 160.0f) * 0.5542178f;
    }
    Note("question " + std::to_string(questionNumber));
    ++questionNumber;
}

void QuizController::ShowGenre(const std::string& genre) {
    engine::Text* t = view.genre;
    if (!t) return;
    t->text = genre;
    std::size_t chars = 0;
    for (unsigned char c : genre) chars += (c & 0xC0) != 0x80;
    const float size = chars == 3 ? 100.0f : chars == 2 ? 110.0f : 95.0f;
    t->fontSize = size * 0.5542178f;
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
    engine::Node* gauge = view.timerGauge;
    if (!gauge || gameTime <= 0) return;
    gauge->rect.w = remaningGameTime <= 0 ? 0.0f : timerGaugeRTx * std::min(1.0f, remaningGameTime / gameTime);
    if (view.redGauge) view.redGauge->rect.w = gauge->rect.w;
}

engine::Flow<> QuizController::Countdown(bool afterRefresh) {
    co_await engine::Wait::Seconds(1.0);
    if (afterRefresh || gameState == GS::reflesh) {
        gameState = GS::quizStart;
        retireClickCheck = 1;
        if (view.reveal) {
            view.reveal->SetEnabled(true);
            view.reveal->Replay();
        }
    } else {
        ShowText();
    }
    for (;;) {
        if (remaningGameTime <= -1.0f) {
            if (viewCount == 0) SaveResult(false);
            OnTimeUp();
            TimerCoroutine = {};
            co_return;
        }
        if (!paused_) {
            const float dt = App().GetTime().deltaTime;
            remaningGameTime -= dt * timerScale;
            answerTime += dt;
            SetGaugeFromTime();
            if (remaningGameTime <= redFlashTime && !redShown_) {
                // Played once when the warning starts: playing it again every
                // frame would hold the flash on its first pose.
                redShown_ = true;
                if (view.redWindow) view.redWindow->SetActive(true);
                if (view.redWindowAnimator) view.redWindowAnimator->Play("redWindowflash");
            }
        }
        co_await engine::Wait::NextFrame();
    }
}

// ---------------------------------------------------------------------------
// Pause, retire and quit.

void QuizController::Update() {
    engine::Input& input = App().GetInput();
    const bool retireOpen = view.retireWindow && view.retireWindow->ActiveSelf();
    if ((input.BackPressed() || (input.KeyPressed(engine::Key::K) && !retireOpen)) && retireClickCheck == 1)
        OnBackKey();
    HandleKeys();
}

void QuizController::PauseForWindow() {
    switch (gameState) {
        case GS::quizStart:
            paused_ = true;
            if (view.reveal) view.reveal->SetEnabled(false);
            break;
        case GS::correct:
            if (view.correctAnimator) view.correctAnimator->SetFloat("MovingSpeed", 0.0f);
            PauseSe(true);
            break;
        case GS::incorrect:
            if (view.incorrectAnimator) view.incorrectAnimator->SetFloat("MovingSpeed", 0.0f);
            if (view.redGaugeAnimator) view.redGaugeAnimator->SetFloat("MovingSpeed", 0.0f);
            PauseSe(true);
            break;
        case GS::reflesh:
            if (view.timerGaugeAnimator) view.timerGaugeAnimator->SetFloat("MovingSpeed", 0.0f);
            PauseSe(true);
            break;
        default: break;
    }
}

void QuizController::ResumeFromWindow() {
    switch (gameState) {
        case GS::quizStart:
            // Resumed in place: the same labels, toggles and time; the reveal
            // goes on from where it stopped.
            paused_ = false;
            if (view.reveal) view.reveal->SetEnabled(true);
            break;
        case GS::correct:
            if (view.correctAnimator) view.correctAnimator->SetFloat("MovingSpeed", 1.0f);
            PauseSe(false);
            break;
        case GS::incorrect:
            if (view.incorrectAnimator) view.incorrectAnimator->SetFloat("MovingSpeed", 1.0f);
            if (view.redGaugeAnimator) view.redGaugeAnimator->SetFloat("MovingSpeed", 1.0f);
            PauseSe(false);
            break;
        case GS::reflesh:
            if (view.timerGaugeAnimator) view.timerGaugeAnimator->SetFloat("MovingSpeed", 1.0f);
            PauseSe(false);
            break;
        default: break;
    }
}

void QuizController::OnBackKey() {
    retireClickCheck = 0;
    switch (gameState) {
        case GS::gameStart: retireClickCheck = 1; return;
        case GS::once: return;
        case GS::quizStart: PlaySe(SoundData::Instance(App()) ? SoundData::Instance(App())->PersistentSes().tap : nullptr);
            [[fallthrough]];
        case GS::correct:
        case GS::incorrect:
        case GS::reflesh: PauseForWindow(); break;
        default: break;
    }
    if (view.quitWindow) view.quitWindow->SetActive(true);
}

void QuizController::ReturnGame() {
    if (!view.quitWindow || !view.quitWindow->ActiveSelf()) return;
    retireClickCheck = 1;
    if (gameState == GS::quizStart) PlaySe(SoundData::Instance(App()) ? SoundData::Instance(App())->PersistentSes().cancel : nullptr);
    ResumeFromWindow();
    if (gameState != GS::once) view.quitWindow->SetActive(false);
}

void QuizController::AppQuit() {
    if (SoundData* data = SoundData::Instance(App())) PlaySe(data->PersistentSes().tap);
    if (ResultQuizData* record = ResultQuizData::Instance(App())) record->RemoveListDatas();
    if (QuizData* bank = QuizData::Instance(App())) bank->ClearSeenQuiz();
    gameState = GS::once;
    App().RequestQuit();
}

void QuizController::ShowRetire() {
    if (retireClickCheck != 1) return;
    switch (gameState) {
        case GS::quizStart:
        case GS::correct:
        case GS::incorrect:
        case GS::reflesh: break;
        default: return;
    }
    retireClickCheck = 0;
    if (gameState == GS::quizStart)
        if (SoundData* data = SoundData::Instance(App())) PlaySe(data->PersistentSes().tap);
    PauseForWindow();
    if (gameState == GS::quizStart && view.retireImage) view.retireImage->sprite = retireOff_;
    if (view.retireWindow) view.retireWindow->SetActive(true);
}

void QuizController::CloseRetire() {
    if (!view.retireWindow || !view.retireWindow->ActiveSelf()) return;
    retireClickCheck = 1;
    if (gameState == GS::quizStart)
        if (SoundData* data = SoundData::Instance(App())) PlaySe(data->PersistentSes().cancel);
    ResumeFromWindow();
    if (gameState == GS::quizStart && view.retireImage) view.retireImage->sprite = retireOn_;
    view.retireWindow->SetActive(false);
}

void QuizController::GoBackTitle() {
    // Gated as a whole: a second tap, or one after the play ended, adds nothing.
    if (!view.retireWindow || !view.retireWindow->ActiveSelf() || gameState == GS::once) return;
    gameState = GS::once;
    engine::PersistentStore& store = App().Store();
    // A clear saved when the chance question came has its answers in the
    // total already; only the chance question's own answer is added.
    store.SetInt(SaveDataKey::TotalCorrectAnswer,
                 store.GetInt(SaveDataKey::TotalCorrectAnswer) + totalAnswer - savedAnswers_);
    savedAnswers_ = totalAnswer;
    if (ResultQuizData* record = ResultQuizData::Instance(App())) record->RemoveListDatas();
    if (QuizData* bank = QuizData::Instance(App())) bank->ClearSeenQuiz();
    TimerGuageStop();
    store.Save(engine::PersistentStore::SaveKind::EndsPlay);
    Note("retire correct " + std::to_string(totalAnswer));
    if (FadeManagement* fade = FadeManagement::Instance(App())) fade->FadeOutWithSceneAndAds();
}

// ---------------------------------------------------------------------------
// Keys: 1-4 choose the choice at that place on screen, Enter decides.

engine::Node* QuizController::ScreenChoice(int screenIndex) const {
    const bool multi = currentQuizType == QuizData::QuizType::MultiAnswer;
    if (multi) {
        return screenIndex < static_cast<int>(view.toggleButtons.size()) && view.toggleButtons[screenIndex]
                   ? &view.toggleButtons[screenIndex]->GetNode()
                   : nullptr;
    }
    return screenIndex < static_cast<int>(view.textBox.size()) ? view.textBox[screenIndex] : nullptr;
}

void QuizController::HandleKeys() {
    engine::Input& input = App().GetInput();
    if (gameState != GS::quizStart || paused_) return;
    if ((view.retireWindow && view.retireWindow->ActiveSelf()) || (view.quitWindow && view.quitWindow->ActiveSelf()))
        return;
    static constexpr engine::Key kDigits[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                              engine::Key::Num4};
    for (int i = 0; i < 4; ++i) {
        if (!input.KeyPressed(kDigits[i])) continue;
        if (currentQuizType == QuizData::QuizType::MultiAnswer) {
            OnClickMultiAnswerQuizChoice(i);  // toggles: every key of the frame counts
            continue;
        }
        if (engine::Node* box = ScreenChoice(i)) {
            // A choice taken away by an item cannot be chosen by key either.
            if (auto* b = box->GetComponent<engine::Button>(); b && b->Interactable()) OnClick(i);
        }
        return;
    }
    if (input.KeyPressed(engine::Key::Enter) && currentQuizType == QuizData::QuizType::MultiAnswer)
        OnClickMultiAnswerQuizDeside();
}

// ---------------------------------------------------------------------------
// Small helpers.

void QuizController::IncrementCounter(std::string_view key) {
    engine::PersistentStore& store = App().Store();
    store.SetInt(key, store.GetInt(key) + 1);
}

void QuizController::PlaySe(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::Instance(App())) sound->PlaySESound(clip);
}

void QuizController::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float delay) {
    if (SoundManager* sound = SoundManager::Instance(App())) sound->PlayBGMSound(clip, delay);
}

void QuizController::PauseSe(bool pause) {
    SoundManager* sound = SoundManager::Instance(App());
    if (!sound || !sound->audioSourceSE) return;
    if (pause)
        sound->audioSourceSE->Pause();
    else
        sound->audioSourceSE->UnPause();
}

void QuizController::Note(const std::string& line) {
    if (auto* transcript = App().TryService<engine::Transcript>()) transcript->Note(line);
}

}  // namespace zanbel
