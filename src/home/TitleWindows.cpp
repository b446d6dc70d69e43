#include <algorithm>

#include "app/SNSShare.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "app/Widgets.h"
#include "common/SaveDataKey.h"
#include "common/SettingsKey.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/WebView.h"
#include "engine/scene/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "home/CreditsText.h"
#include "home/DeleteDataWindow.h"
#include "result/AchievementWindow.h"
#include "home/TitleController.h"
#include "home/VolumeSlider.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"

namespace zanbel {
namespace {

// The on and off buttons of a switch: the chosen one in the accent colour,
// the other grey. White on the grey face would be too faint to read, so its
// caption turns to ink there, as on the large-text switch beside them.
void ShowSwitch(engine::Button* on, engine::Button* off, bool isOn) {
    auto paint = [](engine::Button* b, bool active) {
        if (!b) return;
        if (auto* img = b->GetNode().GetComponent<engine::Image>()) {
            if (engine::Application* app = b->GetNode().App())
                img->sprite = app->Res().LoadTexture(active ? "UI/Button" : "UI/ButtonGray");
        }
        if (engine::Node* label = b->GetNode().Child("Label"))
            if (auto* text = label->GetComponent<engine::Text>()) text->color = active ? theme::OnDark : theme::Ink;
    };
    paint(on, isOn);
    paint(off, !isOn);
}

}  // namespace

// ---- Record window ---------------------------------------------------------

void TitleController::ShowResultWindow() {
    if (!CheckOtherOpenWindow()) return;
    PlayTap();
    UpdateResultWindow();
    if (view.resultWindow) view.resultWindow->SetActive(true);
}

void TitleController::CloseResultWindow() {
    if (view.dropdownCaption && view.titleCaption) view.titleCaption->text = view.dropdownCaption->text;
    PlayCancel();
    if (view.resultWindow) view.resultWindow->SetActive(false);
    auto after = std::move(afterCloseResultWindow);
    afterCloseResultWindow = nullptr;
    if (after) after();
}

void TitleController::ChangeTitleName(int value) {
    if (settingDropdown_) return;
    engine::Application& app = App();
    app.Store().SetInt(SaveDataKey::TitleNameValue, value);
    if (value != previousTitleValue_)
        if (AchievementDataManager* a = AchievementDataManager::Instance(app)) a->CheckChangeTitle(value);
    previousTitleValue_ = value;
    app.Store().Save();
}

void TitleController::SetDropBox() {
    if (!view.titleDropdown) return;
    int titles = 0;
    for (const std::string& o : view.titleDropdown->Options())
        if (!o.empty()) ++titles;
    view.titleDropdown->itemHeight = DropList_BoxSize * 0.6f;
    if (engine::Node* list = view.titleDropdown->ListNode()) list->rect.h = static_cast<float>(titles) * view.titleDropdown->itemHeight;
}

// ---- Settings --------------------------------------------------------------

void TitleController::OpenOptionWindow() {
    if (!CheckOtherOpenWindow()) return;
    PlayTap();
    const engine::PersistentStore& store = App().Store();
    if (view.bgmVolume) view.bgmVolume->SetValueWithoutNotify(store.GetFloat(SettingsKey::BGMVolume, 1.0f));
    if (view.seVolume) view.seVolume->SetValueWithoutNotify(store.GetFloat(SettingsKey::SEVolume, 1.0f));
    if (view.largeText) view.largeText->SetIsOnWithoutNotify(store.GetInt(SettingsKey::LargeText) == 1);
    if (view.furigana)
        view.furigana->SetIsOnWithoutNotify(SettingsKey::ShowsFurigana(store.GetInt(SettingsKey::Furigana, 1)));
    if (view.optionWindow) view.optionWindow->SetActive(true);
}

void TitleController::CloseOptionWindow() {
    PlayCancel();
    if (view.optionWindow) view.optionWindow->SetActive(false);
    App().Store().Save();
}

void TitleController::ShowSoundSwitches(bool bgmOn, bool seOn) {
    ShowSwitch(view.bgmOn, view.bgmOff, bgmOn);
    ShowSwitch(view.seOn, view.seOff, seOn);
}

void TitleController::CheckPlaySounds() {
    engine::Application& app = App();
    const engine::PersistentStore& store = app.Store();
    const bool bgm = !store.HasKey(SaveDataKey::BGMFlg) || store.GetInt(SaveDataKey::BGMFlg) == 1;
    const bool se = !store.HasKey(SaveDataKey::SEFlg) || store.GetInt(SaveDataKey::SEFlg) == 1;
    ShowSoundSwitches(bgm, se);
    SoundManager* sound = SoundManager::Instance(app);
    if (!sound) return;
    if (bgm)
        sound->OnBGM(currentBGM);
    else
        sound->OffBGM(currentBGM);
    if (se)
        sound->OnSE(view.optionWindow.Get(), nullptr);
    else
        sound->OffSE(view.optionWindow.Get(), nullptr);
}

void TitleController::OnBGM() {
    if (SoundManager* sound = SoundManager::Instance(App())) sound->OnBGM(currentBGM);
    ShowSwitch(view.bgmOn, view.bgmOff, true);
}

void TitleController::OffBGM() {
    if (SoundManager* sound = SoundManager::Instance(App())) sound->OffBGM(currentBGM);
    ShowSwitch(view.bgmOn, view.bgmOff, false);
}

void TitleController::OnSE() {
    SoundData* data = SoundData::Instance(App());
    if (SoundManager* sound = SoundManager::Instance(App()))
        sound->OnSE(view.optionWindow.Get(), data ? data->PersistentSes().tap : nullptr);
    ShowSwitch(view.seOn, view.seOff, true);
}

void TitleController::OffSE() {
    if (SoundManager* sound = SoundManager::Instance(App())) sound->OffSE(view.optionWindow.Get(), nullptr);
    ShowSwitch(view.seOn, view.seOff, false);
}

void TitleController::OnBGMVolume(float value) {
    App().Store().SetFloat(SettingsKey::BGMVolume, value);
    if (SoundManager* sound = SoundManager::Instance(App())) sound->ApplyVolumeSettings();
}

void TitleController::OnSEVolume(float value) {
    App().Store().SetFloat(SettingsKey::SEVolume, value);
    if (SoundManager* sound = SoundManager::Instance(App())) {
        sound->ApplyVolumeSettings();
        // A short tap at the new level, so the player hears what was set.
        if (SoundData* data = SoundData::Instance(App())) sound->PlaySESound(data->PersistentSes().tap);
    }
}

void TitleController::OnLargeText(bool on) {
    App().Store().SetInt(SettingsKey::LargeText, on ? 1 : 0);
    PlayTap();
}

void TitleController::OnFurigana(bool on) {
    App().Store().SetInt(SettingsKey::Furigana, on ? 1 : 0);
    PlayTap();
}

void TitleController::OnClickDeleteButton() {
    PlayTap();
    if (DeleteDataWindow* w = view.deleteDataWindow) w->Open();
}

// ---- Credits ---------------------------------------------------------------

void TitleController::CreditButton() {
    if (!CheckOtherOpenWindow()) return;
    engine::Application& app = App();
    PlayTap();
    creditAttempts_ = 0;
    creditWanted_ = false;
    // The credits are the shipped page's text, read into the window; the
    // achievement counts only when they were really shown.
    const auto page = app.Res().LoadText("credits/index.html");
    const std::string text = page ? CreditsText(page->Text()) : std::string();
    if (view.creditText) view.creditText->text = text;
    if (view.creditScroll) {
        if (engine::ScrollView* scroll = view.creditScroll; scroll->content && view.creditText)
            scroll->content->rect.h = view.creditText->PreferredHeight(app.TextMetrics(false)) + 24;
        view.creditScroll->SetScrollOffset(0);
    }
    if (view.creditStatus) view.creditStatus->text = text.empty() ? "クレジットを読み込めませんでした" : "";
    if (view.creditMainWindow) view.creditMainWindow->SetActive(true);
    if (!text.empty())
        if (AchievementDataManager* a = AchievementDataManager::Instance(app)) a->CheckCredit();
}

void TitleController::CreditWebButton() {
    PlayTap();
    creditAttempts_ = 0;
    creditWanted_ = true;
    if (view.creditStatus) view.creditStatus->text = "ウェブページを開いています…";
    OpenCredits();
}

void TitleController::OpenCredits() {
    engine::Application& app = App();
    auto* web = app.TryService<engine::platform::WebView>();
    const auto addresses = engine::platform::LoadAddresses(app.Res());
    const std::string url = addresses ? addresses->credits : std::string();
    if (!web || url.empty()) {
        if (view.creditStatus) view.creditStatus->text = "ウェブページを開けませんでした";
        return;
    }
    ++creditAttempts_;
    web->Open(
        *this, url,
        [this](bool loaded) {
            if (!creditWanted_) return;
            if (loaded) {
                if (view.creditStatus) view.creditStatus->text = "ブラウザでウェブページを開きました";
                return;
            }
            // One more try; a page that fails twice is reported instead of
            // being asked for again and again.
            if (creditAttempts_ < 2) {
                OpenCredits();
            } else if (view.creditStatus) {
                view.creditStatus->text = "ウェブページを開けませんでした";
            }
        },
        [this] { CreditCloseButton(); });
}

void TitleController::CreditCloseButton() {
    if (!creditWanted_ && !(view.creditMainWindow && view.creditMainWindow->ActiveInHierarchy())) return;
    creditWanted_ = false;
    creditClosedFrame_ = App().GetTime().frameCount;
    PlayCancel();
    if (auto* web = App().TryService<engine::platform::WebView>()) web->Close();
    if (view.creditMainWindow) view.creditMainWindow->SetActive(false);
}

// ---- Quit ------------------------------------------------------------------

void TitleController::ReturnGame() {
    PlayCancel();
    if (view.appQuitWindow) view.appQuitWindow->SetActive(false);
}

void TitleController::AppQuit() {
    PlayTap();
    App().RequestQuit();
}

// ---- Achievements ----------------------------------------------------------

void TitleController::ShowAchievementWindow() {
    if (!CheckOtherOpenWindow() || !view.achievementWindow) return;
    PlayTap();
    view.achievementWindow->SettingAchievements();
}

}  // namespace zanbel
