#pragma once
#include <string>

namespace zanbel {

// What is up on the home screen at the moment of a tap, as the screen reads it.
struct TitleCover {
    // A menu window: settings, record, quit, credits, achievements, items,
    // the item-gain popup, the ranking dialog, a cloud window or offer.
    bool menuWindow = false;
    // Something drawn over the menu that a tap must not pass: the message
    // dialog, the deletion window, a touch blocker, a cloud dialog or blocker.
    bool blocker = false;
};

// What the back key does on the home screen.
enum class BackKey {
    Nothing,       // the key belongs to something else this frame
    CloseCredits,  // the credits are up and take it
    AskToQuit,     // the quit window opens
};

// The home screen's gating: what a tap may open when. It keeps the screen's
// own state (the touch lock, the set-up, a running request, a scene change
// under way); what is shown comes in as a TitleCover.
class TitleGate {
public:
    // "false" until the touch lock after the set-up has passed, then "true".
    const std::string& touchjudge() const { return touchjudge_; }
    void TouchLockOver() { touchjudge_ = "true"; }

    void SetUpDone() { setUp_ = true; }
    bool IsSetUp() const { return setUp_; }
    // A scene change has begun: nothing else starts.
    void Leave() { leaving_ = true; }
    bool Leaving() const { return leaving_; }
    // One request (the ranking) at a time.
    void RequestStarted() { requestRunning_ = true; }
    void RequestEnded() { requestRunning_ = false; }
    bool RequestRunning() const { return requestRunning_; }

    // CheckOtherOpenWindow: a gated menu operation may run.
    bool MayOpen(const TitleCover& cover) const {
        return !cover.menuWindow && !cover.blocker && !requestRunning_ && touchjudge_ == "true" && !leaving_;
    }
    // The ranking button: once set up, one request at a time, not while leaving.
    bool MayRequest() const { return !requestRunning_ && !leaving_ && setUp_; }
    // The backup and restore buttons: as MayRequest, and not while a cloud
    // flow shows its blocker.
    bool MayStartCloud(bool cloudBlockerUp) const { return MayRequest() && !cloudBlockerUp; }
    // A storage notice may show now: nothing covers the quit window, the
    // quit window itself is not up and no scene change has begun.
    bool MayShowNotice(bool quitCovered, bool quitWindowUp) const {
        return !quitCovered && !quitWindowUp && !leaving_;
    }
    // The back key, given what is up: the credits take it; the key that
    // closed the credits or folded the title list does nothing more; a
    // window over the quit window would hide the question.
    static BackKey OnBack(bool creditsUp, bool creditsClosedThisFrame, bool titleListWasOpen, bool quitCovered) {
        if (creditsUp) return BackKey::CloseCredits;
        if (creditsClosedThisFrame || titleListWasOpen || quitCovered) return BackKey::Nothing;
        return BackKey::AskToQuit;
    }

private:
    std::string touchjudge_ = "false";
    bool setUp_ = false;
    bool leaving_ = false;
    bool requestRunning_ = false;
};

}  // namespace zanbel
