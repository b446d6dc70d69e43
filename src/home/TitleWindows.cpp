#include <algorithm>

#include "app/SNSShare.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "app/Widgets.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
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
    view.resultWindow->SetActive(true);
}

void TitleController::CloseResultWindow() {
    view.titleCaption->text = view.dropdownCaption->text;
    PlayCancel();
    view.resultWindow->SetActive(false);
    auto after = std::move(afterCloseResultWindow);
    afterCloseResultWindow = nullptr;
    if (after) after();
}

void TitleController::ChangeTitleName(int value) {
    if (settingDropdown_) return;
    engine::Application& app = App();
    app.Store().SetInt(SaveDataKey::TitleNameValue, value);
    if (value != previousTitleValue_)
        m_.achievements->CheckChangeTitle(value);
    previousTitleValue_ = value;
    SaveAt(app, SavePoint::TitleChosen);
}

void TitleController::SetDropBox() {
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
    view.bgmVolume->SetValueWithoutNotify(store.GetFloat(SettingsKey::BGMVolume, 1.0f));
    view.seVolume->SetValueWithoutNotify(store.GetFloat(SettingsKey::SEVolume, 1.0f));
    view.largeText->SetIsOnWithoutNotify(store.GetInt(SettingsKey::LargeText) == 1);
    view.optionWindow->SetActive(true);
}

void TitleController::CloseOptionWindow() {
    PlayCancel();
    view.optionWindow->SetActive(false);
    SaveAt(App(), SavePoint::SettingsClosed);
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
    SoundManager* sound = m_.sound;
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
    m_.sound->OnBGM(currentBGM);
    ShowSwitch(view.bgmOn, view.bgmOff, true);
}

void TitleController::OffBGM() {
    m_.sound->OffBGM(currentBGM);
    ShowSwitch(view.bgmOn, view.bgmOff, false);
}

void TitleController::OnSE() {
    m_.sound->OnSE(view.optionWindow.Get(), m_.soundData->PersistentSes().tap);
    ShowSwitch(view.seOn, view.seOff, true);
}

void TitleController::OffSE() {
    m_.sound->OffSE(view.optionWindow.Get(), nullptr);
    ShowSwitch(view.seOn, view.seOff, false);
}

void TitleController::OnBGMVolume(float value) {
    App().Store().SetFloat(SettingsKey::BGMVolume, value);
    m_.sound->ApplyVolumeSettings();
}

void TitleController::OnSEVolume(float value) {
    App().Store().SetFloat(SettingsKey::SEVolume, value);
    m_.sound->ApplyVolumeSettings();
    // A short tap at the new level, so the player hears what was set.
    m_.PlayTap();
}

void TitleController::OnLargeText(bool on) {
    App().Store().SetInt(SettingsKey::LargeText, on ? 1 : 0);
    PlayTap();
}

void TitleController::OnClickDeleteButton() {
    PlayTap();
    view.deleteDataWindow->Open();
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
    view.creditText->text = text;
    if (engine::ScrollView* scroll = view.creditScroll; scroll->content)
        scroll->content->rect.h = view.creditText->PreferredHeight(app.TextMetrics(false)) + 24;
    view.creditScroll->SetScrollOffset(0);
    view.creditStatus->text = text.empty() ? "クレジットを読み込めませんでした" : "";
    view.creditMainWindow->SetActive(true);
    if (!text.empty())
        m_.achievements->CheckCredit();
}

void TitleController::CreditWebButton() {
    PlayTap();
    creditAttempts_ = 0;
    creditWanted_ = true;
    view.creditStatus->text = "ウェブページを開いています…";
    OpenCredits();
}

void TitleController::OpenCredits() {
    engine::Application& app = App();
    auto* web = app.TryService<engine::platform::WebView>();
    const auto addresses = engine::platform::LoadAddresses(app.Res());
    const std::string url = addresses ? addresses->credits : std::string();
    if (!web || url.empty()) {
        view.creditStatus->text = "ウェブページを開けませんでした";
        return;
    }
    ++creditAttempts_;
    web->Open(
        *this, url,
        [this](bool loaded) {
            if (!creditWanted_) return;
            if (loaded) {
                view.creditStatus->text = "ブラウザでウェブページを開きました";
                return;
            }
            // One more try; a page that fails twice is reported instead of
            // being asked for again and again.
            if (creditAttempts_ < 2) {
                OpenCredits();
            } else {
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
    view.creditMainWindow->SetActive(false);
}

// ---- Quit ------------------------------------------------------------------

void TitleController::ReturnGame() {
    PlayCancel();
    view.appQuitWindow->SetActive(false);
}

void TitleController::AppQuit() {
    PlayTap();
    App().RequestQuit();
}

// ---- Achievements ----------------------------------------------------------

void TitleController::ShowAchievementWindow() {
    if (!CheckOtherOpenWindow()) return;
    PlayTap();
    view.achievementWindow->SettingAchievements();
}

}  // namespace zanbel
