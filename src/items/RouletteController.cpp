/*
 * Runs the daily prize wheel screen: it dresses the screen for the weekday, lets a tap start a
 * spin, grants the prize of the sector the wheel stops on, then resets the wheel or returns to the
 * title. A spin passes from StartSpin to the wheel, whose stop callback starts OnWheelStopped,
 * where the day, the prize and the save are handled. Two flags hold this together: spinning_
 * blocks leaving and new setups from the tap until the popup is started, and leaving_ blocks
 * further action once the fade to the title is requested. OnViewBuilt must run before Start,
 * because the wheel setup uses the model it creates without a null check.
 */
#include "items/RouletteController.h"

#include "common/SavePolicy.h"

#include "common/SceneNames.h"
#include "common/DebugData.h"

#include "app/FadeManagement.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/SceneNames.h"
#include "engine/assets/Resources.h"
#include "engine/audio/ClipCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/storage/PersistentStore.h"
#include "items/ItemData.h"
#include "items/ItemGetPopup.h"
#include "items/ItemInfoPanel.h"
#include "items/RouletteButtonSprite.h"
#include "items/RouletteModel.h"

namespace zanbel {

namespace {
// Looked up at each use and possibly null, so callers test the result and the wheel works without
// sound.
SoundManager* Sound(engine::Application& app) { return SoundManager::Instance(app); }
}  // namespace

// Built on first use and then kept, since it needs the application that App() gives.
ItemGetDate& RouletteController::Dates() {
    if (!itemGetDate_) itemGetDate_.emplace(App());
    return *itemGetDate_;
}

void RouletteController::OnViewBuilt() {
    engine::Application& app = App();
    engine::Resources& res = app.Res();
    rouletteCount0 = res.LoadTexture("Roulette/Count0");
    rouletteCount1 = res.LoadTexture("Roulette/Count1");
    rouletteCount2 = res.LoadTexture("Roulette/Count2");
    normalBackground = res.LoadTexture("Roulette/BackgroundNormal");
    specialBackground = res.LoadTexture("Roulette/BackgroundSpecial");
    normalTitle = res.LoadTexture("Roulette/TitleNormal");
    specialTitle = res.LoadTexture("Roulette/TitleSpecial");
    rouletteModel = &GetNode().AddComponent<RouletteModel>();
    rouletteModel->LoadSettings();
    if (engine::PrizeWheel* wheel = view.wheelController) {
        if (auto* clips = app.TryService<engine::ClipCache>()) {
            wheel->loopClip = clips->Load("Sounds/SE/RouletteSpin");
            wheel->stopClip = clips->Load("Sounds/SE/RouletteStop");
        }
    }
    if (view.premiumRouletteStartTouchPanel)
        view.premiumRouletteStartTouchPanel->onClick.AddListener([this] { StartSpinPremium(); });
    if (view.back) view.back->onClick.AddListener([this] { OnClickCancelButton(); });
    if (view.itemGetClose) view.itemGetClose->onClick.AddListener([this] { OnClickCloseButton(); });
}

// Fades in and sets the wheel up for today.
void RouletteController::Start() {
    if (FadeManagement* fade = FadeManagement::Instance(App())) fade->FadeIn();
    InitializeWheelSettings(TodayWeekday());
    // The developer menu can pretend another weekday while the wheel is shown.
    if (auto* debug = DebugData::Instance(App()))
        debug->AddWeekdayListener(*this, SceneNames::Roulette, [this](int weekday) {
            // A change during a spin is skipped, so the prizes on show stay those the wheel will
            // pay. The close button reads the weekday afresh afterwards.
            if (!spinning_) InitializeWheelSettings(weekday);
        });
}

int RouletteController::TodayWeekday() {
    // A negative override means none; 0 is a real choice, Sunday, hence the test for >= 0.
    if (const auto* debug = DebugData::Instance(App()); debug && debug->WeekdayOverride >= 0)
        return debug->WeekdayOverride;
    return App().GetClock().Now().Weekday();
}

void RouletteController::Update() {
    // The key shares the back button's path, so it is refused in the same way during a spin.
    if (App().GetInput().BackPressed()) OnClickCancelButton();
}

// Can be called repeatedly: at the start, on a pretended weekday and before another spin. It reads
// the stored spins again, so the counter and the button follow what was granted.
void RouletteController::InitializeWheelSettings(int weekday) {
    const bool weekend = IsWeekend(weekday);
    if (view.background) view.background->SetSprite(weekend ? specialBackground : normalBackground);
    if (view.title) view.title->SetSprite(weekend ? specialTitle : normalTitle);

    ItemGetDate& dates = Dates();
    if (view.premium) view.premium->SetActive(true);
    RouletteButtonSprite* start = view.startButton;
    // MovieButton marks the day's first spin and Premium the second. With neither stored the
    // counter shows 2, with only MovieButton 1, and with Premium 0 and a greyed button.
    if (dates.IsItemGetToday(ItemGetDate::Type::Premium)) {
        if (start) start->ChangeButtonImageUnable();
        if (view.rouletteCount) view.rouletteCount->SetSprite(rouletteCount0);
    } else {
        const bool first = dates.IsItemGetToday(ItemGetDate::Type::MovieButton);
        if (view.rouletteCount) view.rouletteCount->SetSprite(first ? rouletteCount1 : rouletteCount2);
        if (start) start->ChangeButtonImageAble();
    }

    // The day's setting has to be chosen before the loop below reads prizes from the model.
    rouletteModel->SelectToday(weekday);
    for (std::size_t k = 0; k < view.sectors.size(); ++k)
        if (ItemInfoPanel* panel = view.sectors[k]) {
            const auto& prize = rouletteModel->GetItem(static_cast<int>(k));
            panel->SetView(prize.ItemType, prize.Num, 0);
        }

    if (engine::PrizeWheel* wheel = view.wheelController) {
        engine::Application& app = App();
        // Slowing evenly from 360 degrees per second by 36 per second takes 10 seconds and 1800
        // degrees, five full turns.
        wheel->InitialzeWheel(
            rouletteModel->FirstReelAngle(), RouletteFirstsRotateSpeed, RouletteRotateDeceleration,
            [&app](const engine::PrizeWheel::ClipPtr& clip) {
                if (SoundManager* s = Sound(app)) s->PlaySESound(clip);
            },
            [&app](const engine::PrizeWheel::ClipPtr& clip) {
                if (SoundManager* s = Sound(app)) s->PlaySELoopSound(clip);
            },
            [&app] {
                if (SoundManager* s = Sound(app)) s->StopSELoopSound();
            });
        // Assigned rather than added, so repeated setups leave one handler and a stop grants one
        // prize.
        wheel->OnStopped = [this](int sector) { StartFlow(OnWheelStopped(sector)); };
    }
}

void RouletteController::StartSpinPremium() { StartSpin(view.premium); }

void RouletteController::StartSpin(engine::Node* panel) {
    engine::PrizeWheel* wheel = view.wheelController;
    if (spinning_ || leaving_ || !wheel || wheel->GetState() != engine::PrizeWheel::State::Ready) return;
    ItemGetDate& dates = Dates();
    // The tap area is hidden once both spins are used; a tap that reaches
    // here anyway spends nothing.
    if (dates.IsItemGetToday(ItemGetDate::Type::Premium)) return;
    // Set only after every refusal above, so a refused tap cannot leave the screen locked.
    spinning_ = true;
    engine::Application& app = App();
    if (SoundManager* sound = Sound(app)) sound->SetBgmVolumeOneThird();
    // The spin counts for the day of this tap, but only once its prize is
    // granted: nothing is written before, so a spin cut short (the game
    // killed or quit meanwhile) is not spent.
    spinType_ = dates.IsItemGetToday(ItemGetDate::Type::MovieButton) ? ItemGetDate::Type::Premium
                                                                     : ItemGetDate::Type::MovieButton;
    // Taken at the tap and not at the stop: a spin started at 23:59:58 that ends after midnight is
    // stored under the earlier day.
    spinDay_ = app.GetClock().Now().DayText();
    if (SoundManager* sound = Sound(app))
        if (SoundData* data = SoundData::Instance(app)) sound->PlaySESound(data->PersistentSes().tap);
    wheel->StartSpin(panel);
}

engine::Flow<> RouletteController::OnWheelStopped(int sector) {
    engine::Application& app = App();
    if (SoundManager* sound = Sound(app)) sound->SetBgmVolumeNormal();
    // spinning_ is still true during this wait, so the screen cannot be left between the stop and
    // the grant.
    co_await engine::Wait::Seconds(prizeDelay);
    const RouletteRewardSetting::RewardItem prize = rouletteModel->GetItem(sector);
    // The spin's day and its prize go to storage in one save, so the two
    // never part.
    app.Store().SetString(ItemGetDate::GetDateKey(spinType_), spinDay_);
    if (ItemData* items = ItemData::Instance(app)) items->IncreasePocessingItem(prize.ItemType, prize.Num);
    SaveAt(app, SavePoint::PrizeWheelStopped);
    if (ItemGetPopup* popup = view.windowItemGet) popup->StartFlow(popup->OpenItemGetWindow(prize, true));
    // Cleared last, once the prize is stored and the popup started; from here the back and close
    // buttons work again.
    spinning_ = false;
}

void RouletteController::OnClickCloseButton() {
    if (leaving_ || spinning_) return;
    // After the first spin Premium is not stored yet, so the wheel is made ready again below;
    // after the second the same button leads to the title.
    if (Dates().IsItemGetToday(ItemGetDate::Type::Premium)) {
        ReturnTitle(true);
        return;
    }
    if (engine::PrizeWheel* wheel = view.wheelController) {
        // The finished spin is cancelled before the setup below prepares the wheel for the next
        // one.
        wheel->CancelSectorWin();
        wheel->CancelSpin();
    }
    // Today's weekday, which may have changed since the screen opened.
    InitializeWheelSettings(TodayWeekday());
    if (ItemGetPopup* popup = view.windowItemGet) popup->ClosePopup(true);
    if (view.rouletteStopTouchPanel) view.rouletteStopTouchPanel->GetNode().SetActive(true);
    if (view.buttonRouletteStop) view.buttonRouletteStop->SetActive(false);
}

void RouletteController::OnClickCancelButton() {
    // Leaving mid-spin would throw the spin away: the key waits for the prize.
    if (spinning_) return;
    ReturnTitle(false);
}

// isOkSE picks the tap sound for the popup's button and the cancel sound for backing out. leaving_
// is never cleared here, so repeated presses ask for one fade only.
void RouletteController::ReturnTitle(bool isOkSE) {
    if (leaving_) return;
    leaving_ = true;
    engine::Application& app = App();
    if (SoundManager* sound = Sound(app))
        if (SoundData* data = SoundData::Instance(app))
            sound->PlaySESound(isOkSE ? data->PersistentSes().tap : data->PersistentSes().cancel);
    if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeOutWithScene(SceneNames::Title);
}

}  // namespace zanbel
