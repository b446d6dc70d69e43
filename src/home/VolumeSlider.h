#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Listeners.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zanbel {

// A volume from 0 to 1 on a track: a press on the track sets the value at
// the finger, the "−" and "+" buttons beside it step by a tenth (so the
// setting can be reached without aiming at the track). A finger held on the
// track drags the handle and the value with it. The component sits on
// the slider's own node; the track and its fill are children.
class VolumeSlider : public engine::Component {
public:
    engine::Listeners<float> onValueChanged;
    engine::Ref<engine::Node> track;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> percent;
    engine::Ref<engine::Node> handle;  // the knob, kept at the value's place on the track
    float step = 0.1f;

    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // Sets the value at a point of the canvas over the track.
    void PressAt(float canvasX);
    // Sets the value under a finger dragged along the track (not rounded to the step).
    void DragAt(float canvasX);
    void LateUpdate() override;
    void Step(int direction) { SetValue(value_ + step * static_cast<float>(direction)); }

    // The slider as a declaration: "Minus", "Track" (with "Fill"), "Plus".
    static engine::layout::Decl Declare(std::string name);

private:
    void Set(float v, bool notify);
    void Show();
    void PlaceHandle();
    float value_ = 1.0f;
};

}  // namespace zanbel
