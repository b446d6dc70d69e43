/*
 * Runs the wheel as a state machine on game time: StartSpin and Stop switch the state on request,
 * and Advance does the turning, slowing, settling and reporting from Update. clock_ restarts on
 * entering each timed state, so every delay counts from the start of its own state. InitialzeWheel
 * belongs before StartSpin, otherwise the default speeds run without sound. angle_ is the single
 * source of the wheel's position; PlaceParts copies it to the nodes and never reads it back from
 * them.
 */
#include "engine/ui/PrizeWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace engine {

double PrizeWheel::NormalizeAngle(double degrees) {
    // fmod would turn an infinite value into NaN, and a NaN angle would never recover.
    if (!std::isfinite(degrees)) return 0.0;
    double a = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its argument: -390 gives -30, which becomes 330 here.
    if (a < 0.0) a += 360.0;
    // A tiny negative angle plus 360 rounds to 360 itself.
    if (a >= 360.0) a -= 360.0;
    return a;
}

int PrizeWheel::SectorAt(double degrees) {
    const double a = NormalizeAngle(degrees);
    const double half = kSectorDegrees / 2.0;
    // Sector 0 straddles the seam at 0, so it needs two tests: 20 and 350 both belong to it.
    if (a <= half || a > 360.0 - half) return 0;
    // (60k - 30, 60k + 30] → k
    const int k = static_cast<int>(std::ceil((a - half) / kSectorDegrees));
    // For a = 100 this is ceil(70 / 60) = 2, the sector from 90 to 150. The clamp keeps rounding
    // at the edges inside 1 to 5.
    return std::clamp(k, 1, kSectors - 1);
}

void PrizeWheel::InitialzeWheel(float angle, float firstSpeed, float reduceSpeed, PlayHook playSE,
                                PlayHook playLoopSE, StopHook stopLoopSE) {
    angle_ = NormalizeAngle(angle);
    firstSpeed_ = firstSpeed;
    reduceSpeed_ = reduceSpeed;
    playSE_ = std::move(playSE);
    playLoopSE_ = std::move(playLoopSE);
    stopLoopSE_ = std::move(stopLoopSE);
    PlaceParts();
}

void PrizeWheel::StartSpin(Node* panel) {
    if (state_ != State::Ready) return;
    if (panel) panel->SetActive(false);
    if (stopButton) stopButton->SetActive(false);
    state_ = State::WindUp;
    clock_ = 0.0f;
    speed_ = 0.0f;
    wonSector_ = -1;
    reported_ = false;
    if (playSE_ && startClip) playSE_(startClip);
    if (playLoopSE_ && loopClip) playLoopSE_(loopClip);
}

void PrizeWheel::Stop() {
    if (state_ != State::Stoppable) return;
    if (stopTouchPanel) stopTouchPanel->GetNode().SetActive(false);
    // speed_ is left alone, because the slowing starts from whatever it is now.
    state_ = State::Stopping;
    clock_ = 0.0f;
}

// A wheel that is still turning keeps turning; only the recorded result is cleared.
void PrizeWheel::CancelSectorWin() {
    wonSector_ = -1;
    reported_ = false;
    if (state_ == State::Won) state_ = State::Ready;
}

void PrizeWheel::CancelSpin() {
    // Read before state_ is overwritten. Settling counts as turning, so the stop hook can run here
    // although Advance has already called it once.
    const bool turning = state_ != State::Ready && state_ != State::Won;
    state_ = State::Ready;
    speed_ = 0.0f;
    clock_ = 0.0f;
    reported_ = false;
    if (turning && stopLoopSE_) stopLoopSE_();
}

void PrizeWheel::Start() {
    // The flag keeps a repeated Start from adding the listener twice.
    if (!listening_ && stopTouchPanel) {
        listening_ = true;
        stopTouchPanel->onClick.AddListener([this] { Stop(); });
    }
    PlaceParts();
}

void PrizeWheel::Update() {
    if (!HasApp()) return;
    const float dt = App().GetTime().deltaTime;
    if (dt > 0.0f) Advance(dt);
    PlaceParts();
}

void PrizeWheel::Advance(float dt) {
    clock_ += dt;
    switch (state_) {
    case State::Ready: return;
    case State::WindUp: {
        // Eases up to full speed.
        const float t = windUpSeconds > 0.0f ? std::min(1.0f, clock_ / windUpSeconds) : 1.0f;
        // The square makes the start gentle: halfway through the wind-up the speed is a quarter of
        // firstSpeed_.
        speed_ = firstSpeed_ * t * t;
        angle_ = NormalizeAngle(angle_ + speed_ * dt);
        if (t >= 1.0f) {
            state_ = State::Spinning;
            clock_ = 0.0f;
        }
        return;
    }
    // Stoppable has no time limit: the wheel holds full speed until Stop or CancelSpin is called.
    case State::Spinning:
    case State::Stoppable:
        speed_ = firstSpeed_;
        angle_ = NormalizeAngle(angle_ + speed_ * dt);
        if (state_ == State::Spinning && clock_ >= stopDelay) {
            state_ = State::Stoppable;
            clock_ = 0.0f;
            if (stopButton) stopButton->SetActive(true);
            if (stopTouchPanel) stopTouchPanel->GetNode().SetActive(true);
        }
        return;
    case State::Stopping: {
        // Without a positive slowing the wheel stands at once instead of turning for ever.
        const float next = reduceSpeed_ > 0.0f ? speed_ - reduceSpeed_ * dt : 0.0f;
        if (next > 0.0f) {
            // The distance covered under constant slowing over this step.
            angle_ = NormalizeAngle(angle_ + (speed_ + next) * 0.5f * dt);
            speed_ = next;
            return;
        }
        // The last step covers only the distance left until standstill: speed 3 with slowing 36
        // gives 9 / 72 = 0.125 degrees. This keeps the total slowing distance independent of the
        // frame rate.
        if (speed_ > 0.0f && reduceSpeed_ > 0.0f) angle_ = NormalizeAngle(angle_ + speed_ * speed_ / (2 * reduceSpeed_));
        speed_ = 0.0f;
        wonSector_ = SectorAt(angle_);
        // The shortest turn onto the sector's middle.
        double delta = wonSector_ * kSectorDegrees - angle_;
        // Wraps the turn into [-180, 180). Resting at 350 in sector 0 gives -350, then 190, then
        // 10, so settleTo_ becomes 360; it stays unwrapped so that the interpolation takes the
        // short way.
        delta = NormalizeAngle(delta + 180.0) - 180.0;
        settleFrom_ = angle_;
        settleTo_ = angle_ + delta;
        state_ = State::Settling;
        clock_ = 0.0f;
        if (stopLoopSE_) stopLoopSE_();
        if (playSE_ && stopClip) playSE_(stopClip);
        return;
    }
    case State::Settling: {
        const float t = settleSeconds > 0.0f ? std::min(1.0f, clock_ / settleSeconds) : 1.0f;
        // Fast at first, then slowing: after half the time three quarters of the turn are done.
        const double eased = 1.0 - (1.0 - t) * (1.0 - t);
        angle_ = NormalizeAngle(settleFrom_ + (settleTo_ - settleFrom_) * eased);
        if (t >= 1.0f) {
            angle_ = NormalizeAngle(settleTo_);
            state_ = State::Won;
            clock_ = 0.0f;
        }
        return;
    }
    case State::Won:
        if (!reported_ && clock_ >= reportDelay) {
            // Set before the call, so a callback that cancels the win or the spin does not have
            // its reset overwritten.
            reported_ = true;
            if (OnStopped) OnStopped(wonSector_);
        }
        return;
    }
}

void PrizeWheel::PlaceParts() {
    Node* r = reel;
    if (!r) return;
    r->rotation = static_cast<float>(angle_);
    const Vec2 hub{r->rect.x + r->rect.w * 0.5f, r->rect.y + r->rect.h * 0.5f};
    for (std::size_t k = 0; k < sectors.size(); ++k) {
        Node* s = sectors[k];
        if (!s) continue;
        // Clockwise angle from the top: with the reel at 0, sector 1 is at -60 degrees, up and to
        // the left of the hub.
        const double theta = (angle_ - kSectorDegrees * static_cast<double>(k)) * std::numbers::pi / 180.0;
        const float cx = hub.x + sectorRadius * static_cast<float>(std::sin(theta));
        const float cy = hub.y - sectorRadius * static_cast<float>(std::cos(theta));
        s->rect.x = cx - s->rect.w * 0.5f;
        s->rect.y = cy - s->rect.h * 0.5f;
    }
}

}  // namespace engine
