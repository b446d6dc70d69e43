#include "engine/ui/Selectable.h"

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) pressed_ = false;
    ApplyLook();
}

bool Selectable::IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

Image* Selectable::Graphic() const {
    if (Image* set = targetGraphic) return set;
    return GetNode().GetComponent<Image>();
}

void Selectable::ApplyLook() {
    // The control sinks while held and comes back up when let go, by what it
    // moved itself only, so an animation of the node's offset keeps its own.
    const float depth = pressed_ && interactable_ ? pressDepth : 0.0f;
    if (depth != sunk_) {
        GetNode().offset.y += depth - sunk_;
        sunk_ = depth;
    }
    Image* g = Graphic();
    if (!g) return;
    if (!interactable_) g->stateTint = disabledTint;
    else if (pressed_) g->stateTint = pressedTint;
    else g->stateTint = Color{};
}

PointerResult Selectable::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) {
        pressed_ = true;
        ApplyLook();
    }
    return PointerResult::Stop;
}

PointerResult Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyLook();
    return PointerResult::Stop;
}

bool Selectable::AcceptsClickAt(Vec2 p) const {
    if (!IsInteractable()) return false;
    for (Node* n = GetNode().Parent(); n; n = n->Parent()) {
        if (auto* view = n->GetComponent<ScrollView>(); view && view->Enabled() && !view->AcceptsClickAt(p))
            return false;
    }
    return true;
}

PointerResult Selectable::OnPointerClick(const PointerEvent& e) {
    if (AcceptsClickAt(e.position)) OnClicked();
    return PointerResult::Stop;
}

void Selectable::Start() { ApplyLook(); }

void Selectable::LateUpdate() {
    // A release can be missed (the node was hidden while pressed, a scene
    // load dropped the press); the pointer being up ends the press anyway.
    if (pressed_ && HasApp() && !App().GetInput().PointerHeld()) pressed_ = false;
    ApplyLook();
}

void Selectable::OnDestroy() {
    if (sunk_ != 0.0f) GetNode().offset.y -= sunk_;
    sunk_ = 0.0f;
    // Only the own node's image: another node's may already be gone when a
    // whole tree is torn down.
    if (Image* g = GetNode().GetComponent<Image>(); g && !targetGraphic) g->stateTint = Color{};
}

}  // namespace engine
