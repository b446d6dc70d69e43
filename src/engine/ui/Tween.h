#pragma once
#include "engine/scene/Component.h"

namespace engine {

// A looping back-and-forth fade: after `startDelay` seconds the alpha runs
// linearly from `from` to `to` in `duration` seconds, then back, and so on.
class Tween : public Component {
public:
    enum class Target { NodeAlpha, ImageAlpha, TextAlpha };
    Target target = Target::NodeAlpha;
    float from = 1.0f;
    float to = 0.0f;
    float duration = 1.0f;    // seconds of one pass
    float startDelay = 0.0f;  // seconds before the first pass
    int passes = -1;          // passes before it stops (from→to is one, back is another); -1 endless
    bool playOnStart = false;

    // Sets the alpha to `from` and starts over, delay included.
    void Play();
    // Holds the alpha where it is.
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

    // The alpha the tween gives at `seconds` after Play.
    float ValueAt(double seconds) const;

    void Start() override;
    void LateUpdate() override;

private:
    void Apply(float v) const;
    bool playing_ = false;
    double elapsed_ = 0.0;
};

}  // namespace engine
