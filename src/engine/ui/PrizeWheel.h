#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class AudioClip;
class Button;
class Node;

// A prize wheel of six 60° sectors turning clockwise under a fixed pointer at
// the top. A spin goes: the start panel hides, a short wind-up, full speed;
// `stopDelay` seconds later the stop button shows; its tap area's click hides
// the area and the wheel slows by the deceleration until it stands, settles
// within `settleSeconds` onto the middle of the sector under the pointer and
// `reportDelay` seconds later calls OnStopped with that sector.
//
// Everything advances on game time, so a headless run with the same taps
// lands on the same sector every time. The angle is kept in [0, 360) and the
// sector is chosen from it by range (see SectorAt), never by comparing floats
// for equality.
class PrizeWheel : public Component {
public:
    using ClipPtr = std::shared_ptr<AudioClip>;
    using PlayHook = std::function<void(const ClipPtr&)>;
    using StopHook = std::function<void()>;

    static constexpr int kSectors = 6;
    static constexpr float kSectorDegrees = 360.0f / kSectors;

    enum class State { Ready, WindUp, Spinning, Stoppable, Stopping, Settling, Won };

    // The turning picture (its node's rotation is the reel angle).
    Ref<Node> reel;
    // One node per sector, siblings of the reel: each is kept centred on its
    // sector at `sectorRadius` from the hub, upright. Sector k's middle sits
    // 60k degrees counter-clockwise from the top of the reel.
    std::vector<Ref<Node>> sectors;
    float sectorRadius = 270.0f;
    // Shown once the wheel may be stopped; its tap area stops it.
    Ref<Node> stopButton;
    Ref<Button> stopTouchPanel;

    ClipPtr startClip;  // once, as the spin starts
    ClipPtr loopClip;   // looped while the wheel turns
    ClipPtr stopClip;   // once, as it comes to rest

    float windUpSeconds = 0.5f;
    float stopDelay = 2.0f;
    float settleSeconds = 0.7f;
    float reportDelay = 1.0f;

    // Called with the sector the wheel came to rest on.
    std::function<void(int)> OnStopped;

    // Sets the reel to `angle` degrees and keeps the speed (degrees per
    // second), the slowing (degrees per second per second) and the sound hooks.
    void InitialzeWheel(float angle, float firstSpeed, float reduceSpeed, PlayHook playSE, PlayHook playLoopSE,
                        StopHook stopLoopSE);
    // Starts a spin from Ready and hides `panel`; ignored at any other time.
    void StartSpin(Node* panel);
    // The stop tap: from Stoppable only.
    void Stop();
    // Forget the shown win, and the spin, so the wheel can be set up again.
    void CancelSectorWin();
    void CancelSpin();

    State GetState() const { return state_; }
    // From the start of a spin until its sector was reported.
    bool IsSpinning() const { return state_ != State::Ready && !(state_ == State::Won && reported_); }
    float Angle() const { return static_cast<float>(angle_); }
    float Speed() const { return speed_; }
    // The sector of the last rest, or -1.
    int WonSector() const { return wonSector_; }

    // The angle in [0, 360).
    static double NormalizeAngle(double degrees);
    // Sector 0 covers a <= 30 and a > 330; sector k (1 to 5) 60k - 30 < a <= 60k + 30.
    static int SectorAt(double degrees);

    void Start() override;
    void Update() override;

private:
    void PlaceParts();
    void Advance(float dt);

    State state_ = State::Ready;
    double angle_ = 0.0;
    float firstSpeed_ = 360.0f;
    float reduceSpeed_ = 36.0f;
    float speed_ = 0.0f;
    float clock_ = 0.0f;  // seconds in the current state
    double settleFrom_ = 0.0, settleTo_ = 0.0;
    int wonSector_ = -1;
    bool reported_ = false;
    bool listening_ = false;
    PlayHook playSE_, playLoopSE_;
    StopHook stopLoopSE_;
};

}  // namespace engine
