#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace engine {

// A short eased entrance played each time the node becomes shown: the node's
// group alpha runs from `fromAlpha` to 1 while its offset travels from `from`
// back to where it rests, and (for small pictures only) its scale from
// `fromScale` to 1. Windows rise and fade in, toasts slide in from below, marks
// pop. It moves what is already drawn (alpha and position), so a cached panel
// is blitted again, never redrawn at a new size; keep `fromScale` at 1 for
// panels and text. Purely a look: it changes no timing a flow waits for, and a
// node shown for one frame is as tappable as ever (the hit test follows the
// moving rectangle).
class Motion : public Component {
public:
    float duration = 0.24f;    // seconds
    Vec2 from{0.0f, 48.0f};    // start offset, relative to the resting offset
    float fromAlpha = 0.0f;
    float fromScale = 1.0f;
    // Eases out with a little overshoot (a pop) instead of settling smoothly.
    bool overshoot = false;
    // When the node itself is hidden, it is drawn on for this long, fading
    // out and sinking by `closeDrop` (0: it vanishes at once). The node is
    // hidden from the first moment: no tap reaches it, and nothing waits on
    // the afterimage.
    float closeSeconds = 0.0f;
    float closeDrop = 24.0f;

    // The look at `t` seconds into the entrance: its progress 0…1 on the
    // eased curve (past 1 while overshooting).
    float EasedAt(float t) const;
    bool Playing() const { return playing_; }
    // Starts the entrance over from its first frame.
    void Replay();
    // Puts the node in the entrance's first look now, once its settings are
    // made, so that the very first frame it is drawn in is already that look
    // (a node built hidden is first shown before this component starts).
    void Prime();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnHidden() override;

private:
    void Apply(float eased, float linear);
    void Settle();
    bool playing_ = false;
    bool started_ = false;
    bool primed_ = false;
    float elapsed_ = 0.0f;
    std::uint64_t lastFrame_ = 0;
    Vec2 rest_;
    float restScale_ = 1.0f;
    float restAlpha_ = 1.0f;
};

// The afterimage of a hidden node: draws the node's tree once more each
// frame, fading and sinking, from a node of its own, and then goes. It never
// touches the hidden node.
class Afterimage : public Component {
public:
    Ref<Node> target;
    float duration = 0.2f;
    float drop = 24.0f;
    // 1 when it starts, 0 at its end.
    float Remaining() const;

    void LateUpdate() override;
    void Draw(Renderer& r) const override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace engine
