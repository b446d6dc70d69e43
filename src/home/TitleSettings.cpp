/*
 * Runs the option window, the credits and the quit question of the home screen. The sliders and
 * toggles write each change to the store at once, and a new volume is then applied by the sound
 * manager; closing the window is the save point. The credits come either from the shipped page or
 * through the web view, whose late answers are filtered by creditWanted_ and whose retries are
 * limited by creditAttempts_. The back key depends on the same state, including the frame in which
 * the credits closed.
 */
#include "home/TitleSettings.h"

#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "app/Widgets.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "common/SettingsKey.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/WebView.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "home/CreditsText.h"
#include "home/HomeManagers.h"
#include "home/TitleGate.h"
#include "home/TitleView.h"
#include "home/VolumeSlider.h"
#include "result/AchievementDataManager.h"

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

TitleSettings::TitleSettings(engine::Component& host, TitleView& view, const HomeManagers& managers,
                             std::function<bool()> mayOpen)
    : host_(host), view_(view), m_(managers), mayOpen_(std::move(mayOpen)), account_(host, view, managers) {}

void TitleSettings::OpenOptionWindow() {
    if (!mayOpen_()) return;
    m_.PlayTap();
    const engine::PersistentStore& store = host_.App().Store();
    // Set without notifying: the listeners would otherwise write the values back, and the SE
    // slider and both toggles would play a tap as the window opens.
    view_.bgmVolume->SetValueWithoutNotify(store.GetFloat(SettingsKey::BGMVolume, 1.0f));
    view_.seVolume->SetValueWithoutNotify(store.GetFloat(SettingsKey::SEVolume, 1.0f));
    view_.largeText->SetIsOnWithoutNotify(store.GetInt(SettingsKey::LargeText) == 1);
    view_.furigana->SetIsOnWithoutNotify(SettingsKey::ShowsFurigana(store.GetInt(SettingsKey::Furigana, 1)));
    account_.OnOptionWindowOpened();
    view_.optionWindow->SetActive(true);
}

void TitleSettings::CloseOptionWindow() {
    m_.PlayCancel();
    view_.optionWindow->SetActive(false);
    // SaveAt is called here and not in the handlers, so a slider drag does not ask for a save at
    // every step.
    SaveAt(host_.App(), SavePoint::SettingsClosed);
}

void TitleSettings::ShowSoundSwitches(bool bgmOn, bool seOn) {
    ShowSwitch(view_.bgmOn, view_.bgmOff, bgmOn);
    ShowSwitch(view_.seOn, view_.seOff, seOn);
}

void TitleSettings::CheckPlaySounds() {
    engine::Application& app = host_.App();
    const engine::PersistentStore& store = app.Store();
    // A player who never touched the switch has no key and gets sound: no key or 1 means on, any
    // other value off.
    const bool bgm = !store.HasKey(SaveDataKey::BGMFlg) || store.GetInt(SaveDataKey::BGMFlg) == 1;
    const bool se = !store.HasKey(SaveDataKey::SEFlg) || store.GetInt(SaveDataKey::SEFlg) == 1;
    ShowSoundSwitches(bgm, se);
    SoundManager* sound = m_.sound;
    if (bgm)
        sound->OnBGM(currentBGM_);
    else
        sound->OffBGM(currentBGM_);
    // No clip is passed here, while a press of the switch in OnSE passes the tap sound.
    if (se)
        sound->OnSE(view_.optionWindow.Get(), nullptr);
    else
        sound->OffSE(view_.optionWindow.Get(), nullptr);
}

void TitleSettings::OnBGM() {
    m_.sound->OnBGM(currentBGM_);
    ShowSwitch(view_.bgmOn, view_.bgmOff, true);
}

void TitleSettings::OffBGM() {
    m_.sound->OffBGM(currentBGM_);
    ShowSwitch(view_.bgmOn, view_.bgmOff, false);
}

void TitleSettings::OnSE() {
    m_.sound->OnSE(view_.optionWindow.Get(), m_.soundData->PersistentSes().tap);
    ShowSwitch(view_.seOn, view_.seOff, true);
}

void TitleSettings::OffSE() {
    m_.sound->OffSE(view_.optionWindow.Get(), nullptr);
    ShowSwitch(view_.seOn, view_.seOff, false);
}

void TitleSettings::OnBGMVolume(float value) {
    // Stored first, because ApplyVolumeSettings is given no value and has to find the new level
    // itself.
    host_.App().Store().SetFloat(SettingsKey::BGMVolume, value);
    m_.sound->ApplyVolumeSettings();
}

void TitleSettings::OnSEVolume(float value) {
    host_.App().Store().SetFloat(SettingsKey::SEVolume, value);
    m_.sound->ApplyVolumeSettings();
    // A short tap at the new level, so the player hears what was set.
    m_.PlayTap();
}

void TitleSettings::OnLargeText(bool on) {
    // Kept as 1 or 0; OpenOptionWindow turns the toggle on for exactly 1.
    host_.App().Store().SetInt(SettingsKey::LargeText, on ? 1 : 0);
    m_.PlayTap();
}

void TitleSettings::OnFurigana(bool on) {
    host_.App().Store().SetInt(SettingsKey::Furigana, on ? 1 : 0);
    m_.PlayTap();
}

void TitleSettings::CreditButton() {
    if (!mayOpen_()) return;
    engine::Application& app = host_.App();
    m_.PlayTap();
    creditAttempts_ = 0;
    // Drops the answer to an earlier web request, so it cannot write over this window's status
    // line.
    creditWanted_ = false;
    // The credits are the shipped page's text, read into the window; the
    // achievement counts only when they were really shown.
    const auto page = app.Res().LoadText("credits/index.html");
    // A page that cannot be loaded gives empty text, which shows the status message and skips the
    // achievement.
    const std::string text = page ? CreditsText(page->Text()) : std::string();
    view_.creditText->text = text;
    // The content is made as tall as the text plus 24, so the whole text can be scrolled into
    // view.
    if (engine::ScrollView* scroll = view_.creditScroll; scroll->content)
        scroll->content->rect.h = view_.creditText->PreferredHeight(app.TextMetrics(false)) + 24;
    view_.creditScroll->SetScrollOffset(0);
    view_.creditStatus->text = text.empty() ? "クレジットを読み込めませんでした" : "";
    view_.creditMainWindow->SetActive(true);
    if (!text.empty())
        m_.achievements->CheckCredit();
}

void TitleSettings::CreditWebButton() {
    m_.PlayTap();
    creditAttempts_ = 0;
    // Set before OpenCredits, because the answer is ignored while this is false.
    creditWanted_ = true;
    view_.creditStatus->text = "ウェブページを開いています…";
    OpenCredits();
}

// Called by CreditWebButton and again from its own callback for the second try. The attempt count
// is therefore reset in CreditWebButton and not here, or the retries would have no end.
void TitleSettings::OpenCredits() {
    engine::Application& app = host_.App();
    auto* web = app.TryService<engine::platform::WebView>();
    const auto addresses = engine::platform::LoadAddresses(app.Res());
    const std::string url = addresses ? addresses->credits : std::string();
    if (!web || url.empty()) {
        view_.creditStatus->text = "ウェブページを開けませんでした";
        return;
    }
    // Counted before the request, so an answer that arrives inside Open already sees it.
    ++creditAttempts_;
    web->Open(
        host_, url,
        [this](bool loaded) {
            // The credits may have been closed while the page was loading; the answer then changes
            // nothing.
            if (!creditWanted_) return;
            if (loaded) {
                view_.creditStatus->text = "ブラウザでウェブページを開きました";
                return;
            }
            // One more try; a page that fails twice is reported instead of
            // being asked for again and again.
            if (creditAttempts_ < 2) {
                // The first failure finds the count at 1 and asks again, which makes it 2; the
                // second failure falls to the message below.
                OpenCredits();
            } else {
                view_.creditStatus->text = "ウェブページを開けませんでした";
            }
        },
        [this] { CreditCloseButton(); });
}

void TitleSettings::CreditCloseButton() {
    // The web view's close report also ends up here. Once the credits are down and no page is
    // wanted, it returns without a second sound and without a new closing frame.
    if (!creditWanted_ && !(view_.creditMainWindow && view_.creditMainWindow->ActiveInHierarchy())) return;
    creditWanted_ = false;
    // OnBackKey compares this with the current frame, so the key press that closed the credits can
    // be told apart from one that asks to quit.
    creditClosedFrame_ = host_.App().GetTime().frameCount;
    m_.PlayCancel();
    if (auto* web = host_.App().TryService<engine::platform::WebView>()) web->Close();
    view_.creditMainWindow->SetActive(false);
}

void TitleSettings::ReturnGame() {
    m_.PlayCancel();
    view_.appQuitWindow->SetActive(false);
}

void TitleSettings::AppQuit() {
    m_.PlayTap();
    host_.App().RequestQuit();
}

bool TitleSettings::CreditsUp() const { return view_.creditMainWindow->ActiveInHierarchy(); }

bool TitleSettings::CreditsClosedThisFrame() const { return creditClosedFrame_ == host_.App().GetTime().frameCount; }

void TitleSettings::Listen() {
    auto click = &TitleView::OnClick;
    click(view_.optionButton, [this] { OpenOptionWindow(); });
    click(view_.optionClose, [this] { CloseOptionWindow(); });
    click(view_.bgmOn, [this] { OnBGM(); });
    click(view_.bgmOff, [this] { OffBGM(); });
    click(view_.seOn, [this] { OnSE(); });
    click(view_.seOff, [this] { OffSE(); });
    click(view_.creditButton, [this] { CreditButton(); });
    click(view_.creditWeb, [this] { CreditWebButton(); });
    click(view_.creditClose, [this] { CreditCloseButton(); });
    click(view_.quitNo, [this] { ReturnGame(); });
    click(view_.quitYes, [this] { AppQuit(); });
    view_.bgmVolume->onValueChanged.AddListener([this](float v) { OnBGMVolume(v); });
    view_.seVolume->onValueChanged.AddListener([this](float v) { OnSEVolume(v); });
    view_.largeText->onValueChanged.AddListener([this](bool on) { OnLargeText(on); });
    view_.furigana->onValueChanged.AddListener([this](bool on) { OnFurigana(on); });
}

// The back key asks whether to quit, unless the credits are up (their own
// close takes the key) or the open title list folds with it.
void TitleSettings::OnBackKey(bool listWasOpen, const std::function<bool()>& quitWindowCovered) {
    const bool creditsUp = CreditsUp();
    const bool creditsClosed = !creditsUp && CreditsClosedThisFrame();
    // The covering windows are asked about only when the credits and the title list leave the key
    // free; otherwise false goes in and the callback is not run.
    const bool covered = !creditsUp && !creditsClosed && !listWasOpen && quitWindowCovered();
    switch (TitleGate::OnBack(creditsUp, creditsClosed, listWasOpen, covered)) {
        case BackKey::CloseCredits: return CreditCloseButton();
        case BackKey::Nothing: return;
        case BackKey::AskToQuit:
            view_.appQuitWindow->SetActive(true);
            return;
    }
}

}  // namespace zanbel
