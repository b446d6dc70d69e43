#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "home/AccountSettings.h"

namespace engine {
class AudioClip;
class Component;
}  // namespace engine

namespace zanbel {

struct HomeManagers;
struct TitleView;

// The home screen's settings window (sound switches, volumes, the large
// text), its credits and its quit window: what each button does to the
// store, the sound and the window it belongs to. The screen's controller
// holds it and forwards the buttons; requests run under the controller.
class TitleSettings {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;
    // `host` is the screen's controller (the owner of the web view's answers);
    // `mayOpen` its gate for a window that covers the menu.
    TitleSettings(engine::Component& host, TitleView& view, const HomeManagers& managers, std::function<bool()> mayOpen);
    // Listens to the settings, credits and quit windows' buttons and controls.
    void Listen();

    // The music of this visit, switched on and off by the sound switches.
    void SetMusic(ClipPtr music) { currentBGM_ = std::move(music); }

    void OpenOptionWindow();
    void CloseOptionWindow();
    void OnBGM();
    void OffBGM();
    void OnSE();
    void OffSE();
    // The stored sound switches, shown and applied.
    void CheckPlaySounds();
    void OnBGMVolume(float value);
    void OnSEVolume(float value);
    void OnLargeText(bool on);
    void OnFurigana(bool on);

    void CreditButton();
    void CreditWebButton();
    void CreditCloseButton();
    bool CreditsUp() const;
    // The back key that closed the credits in this frame does not also ask to quit.
    bool CreditsClosedThisFrame() const;
    int CreditLoadAttempts() const { return creditAttempts_; }

    void ReturnGame();
    void AppQuit();
    // The back key of this frame; `listWasOpen` from the record window's title
    // list, `quitWindowCovered` whether a window drawn above the quit window is up.
    void OnBackKey(bool listWasOpen, const std::function<bool()>& quitWindowCovered);

private:
    void OpenCredits();
    void ShowSoundSwitches(bool bgmOn, bool seOn);

    engine::Component& host_;
    TitleView& view_;
    const HomeManagers& m_;
    std::function<bool()> mayOpen_;
    AccountSettings account_;
    ClipPtr currentBGM_;
    int creditAttempts_ = 0;
    bool creditWanted_ = false;
    std::uint64_t creditClosedFrame_ = 0;
};

}  // namespace zanbel
