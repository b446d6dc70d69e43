#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Image;

// Common part of the controls a player presses (buttons, toggles, drop-downs):
// the interactable switch, the pressed and disabled looks on the node's
// Image, and the click rules. A click counts only while the control is
// interactable and active, when it lies inside every enclosing scroll view's
// viewport and the pointer was not dragging that view. The control takes the
// pointer even when it cannot be used, as a greyed button still covers what
// lies below it.
class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and on an active node.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    // The image that shows the pressed and disabled looks; the node's own
    // Image when none is set.
    Ref<Image> targetGraphic;
    Color pressedTint = {200, 200, 200, 255};
    Color disabledTint = {200, 200, 200, 128};
    // How far the control sinks while it is held (canvas units, downwards):
    // the press answers in the same frame. 0 keeps it still.
    float pressDepth = 6.0f;

    bool IsPointerTarget() const override { return true; }
    PointerResult OnPointerDown(const PointerEvent&) override;
    PointerResult OnPointerUp(const PointerEvent&) override;
    PointerResult OnPointerClick(const PointerEvent& e) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Whether a click at this point would be taken now.
    bool AcceptsClickAt(Vec2 p) const;

protected:
    // A click that passed the rules above.
    virtual void OnClicked() = 0;
    void ApplyLook();

private:
    Image* Graphic() const;
    bool interactable_ = true;
    bool pressed_ = false;
    float sunk_ = 0.0f;  // the part of the node's offset the press put there
};

}  // namespace engine
