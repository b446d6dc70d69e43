/*
 * Runs a volume slider that is set by pressing or dragging on its track or by two step buttons.
 * TrackPress passes the pointer's canvas position to PressAt and DragAt, which turn it into a
 * share of the track's width. Every change then goes through Set, which limits and rounds the
 * value, redraws the parts and tells the listeners. Declare describes the node tree and connects
 * its parts to the component once they are built.
 */
#include "home/VolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "app/Widgets.h"
#include "common/Theme.h"
#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zanbel {
namespace {

// The track takes the press itself, so the finger's place sets the value,
// and then follows the finger while it is held: the handle goes with it.
class TrackPress : public engine::Component {
public:
    // Filled in by Declare. The track and the knob each carry a TrackPress of their own, both
    // pointing to the same slider.
    engine::Ref<VolumeSlider> slider;
    bool IsPointerTarget() const override { return true; }
    engine::PointerResult OnPointerDown(const engine::PointerEvent& e) override {
        held_ = true;
        if (VolumeSlider* s = slider) s->PressAt(e.position.x);
        return engine::PointerResult::Stop;
    }
    engine::PointerResult OnPointerClick(const engine::PointerEvent&) override { return engine::PointerResult::Stop; }
    // The drag is the slider's: no list or window behind it moves.
    engine::PointerResult OnBeginDrag(const engine::PointerEvent&) override { return engine::PointerResult::Stop; }
    // Follows the finger by asking the input each frame instead of waiting for pointer events, so
    // the drag goes on when the finger slides off the track, and letting go anywhere ends it.
    void Update() override {
        if (!held_) return;
        const engine::Input& in = App().GetInput();
        if (!in.PointerHeld()) {
            held_ = false;
            return;
        }
        if (VolumeSlider* s = slider) s->DragAt(in.PointerPosition().x);
    }

private:
    bool held_ = false;
};

}  // namespace

void VolumeSlider::PressAt(float canvasX) {
    if (!track) return;
    const engine::Rect r = track->WorldRect();
    // A track without width, for instance before it is laid out, would mean a division by zero.
    if (r.w <= 0) return;
    // Rounded to the step, so a press lands on the same values the buttons give.
    const float raw = std::clamp((canvasX - r.x) / r.w, 0.0f, 1.0f);
    SetValue(std::round(raw / step) * step);
}

void VolumeSlider::DragAt(float canvasX) {
    if (!track) return;
    const engine::Rect r = track->WorldRect();
    if (r.w <= 0) return;
    // Positions past either end give 0 or 1. With a track at x 100 and 400 wide, a finger at 275
    // gives 175 / 400 = 0.4375, which Set rounds to 0.44.
    SetValue(std::clamp((canvasX - r.x) / r.w, 0.0f, 1.0f));
}

// Set places the knob too, but the track's width can change without a new value, so the place is
// worked out again each frame.
void VolumeSlider::LateUpdate() { PlaceHandle(); }

void VolumeSlider::PlaceHandle() {
    engine::Node* h = handle;
    if (!h || !track) return;
    // The knob is anchored to the track's left edge, and taking off half its width centres it on
    // the value. On a track 400 wide, 0.25 puts the 64 wide knob at 100 - 32 = 68; at 0 it stands
    // at -32, half outside.
    h->offset.x = value_ * track->rect.w - h->rect.w * 0.5f;
}

void VolumeSlider::Set(float v, bool notify) {
    // NaN would pass through clamp unchanged, so NaN and both infinities are turned into full
    // volume first.
    v = std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f);
    // Whole hundredths keep repeated steps of 0.1 from building up float error, and let the
    // comparison below ignore smaller movements.
    v = std::round(v * 100.0f) / 100.0f;
    const bool changed = v != value_;
    // The value is stored and drawn before the listeners run, so they see the new state. Drawing
    // happens even without a change, while listeners are called only for a real one.
    value_ = v;
    Show();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void VolumeSlider::Show() {
    if (fill) fill->fillAmount = value_;
    PlaceHandle();
    // Rounded, because a plain cast would cut a product just below a whole number down to the next
    // lower percent.
    if (percent) percent->text = std::to_string(static_cast<int>(std::lround(value_ * 100.0f))) + "%";
}

engine::layout::Decl VolumeSlider::Declare(std::string name) {
    using namespace engine::layout;
    const widgets::TextStyle sign{theme::TypeTitle, theme::OnDark, true, engine::Text::HorizontalAlignment::Center,
                                  engine::Text::VerticalAlignment::Middle};
    const widgets::TextStyle pct{theme::TypeSmall, theme::Ink, true, engine::Text::HorizontalAlignment::Center,
                                 engine::Text::VerticalAlignment::Middle};
    return Row(std::move(name))
        .Height(Px(theme::TapHeight))
        .Spacing(theme::Gap)
        .Children({
            Stack("Minus").Size(theme::TapHeight, theme::TapHeight)
                .With(widgets::Picture("UI/Circle", theme::Calm))
                .With([](engine::Node& n) { n.AddComponent<engine::Button>(); })
                .Children({widgets::Label("Label", "−", sign).Fill().Offset(0, -4)}),
            Stack("Track").Width(Grow()).Height(Px(theme::TapHeight))
                .Children({
                    Box("Rail").Height(Px(36)).AnchorY(Align::Center).With(widgets::Picture("UI/Gauge", theme::Muted, 18)),
                    Box("Fill").Height(Px(36)).AnchorY(Align::Center)
                        .With(widgets::Picture("UI/Gauge", theme::Accent, 18)),
                    widgets::Label("Percent", "100%", pct).Size(140, 60).Anchor(Align::Center, Align::Start).Offset(0, -14),
                    // The handle: a round knob on the fill's end.
                    Stack("Handle").Size(64, 64).Anchor(Align::Start, Align::Center)
                        .With(widgets::Picture("UI/Circle", theme::WoodDark))
                        .Children({Box("Dot").Size(44, 44).Anchor(Align::Center, Align::Center)
                                       .With(widgets::Picture("UI/Circle", theme::Surface))}),
                }),
            Stack("Plus").Size(theme::TapHeight, theme::TapHeight)
                .With(widgets::Picture("UI/Circle", theme::Calm))
                .With([](engine::Node& n) { n.AddComponent<engine::Button>(); })
                .Children({widgets::Label("Label", "+", sign).Fill().Offset(0, -4)}),
        })
        .With([](engine::Node& n) {
            auto& s = n.AddComponent<VolumeSlider>();
            engine::Node* trackNode = n.Child("Track");
            s.track = trackNode;
            if (trackNode) {
                trackNode->AddComponent<TrackPress>().slider = &s;
                if (engine::Node* f = trackNode->Child("Fill")) {
                    if (auto* img = f->GetComponent<engine::Image>()) {
                        s.fill = img;
                        // A full fill matches the starting value of 1 and the "100%" label, so the
                        // parts agree before the first Set.
                        img->fillAmount = 1.0f;
                    }
                }
                if (engine::Node* p = trackNode->Child("Percent")) s.percent = p->GetComponent<engine::Text>();
                if (engine::Node* h = trackNode->Child("Handle")) {
                    s.handle = h;
                    // The knob is part of the track: a press on it is a press on the track,
                    // also on the half of it that stands past the track's end.
                    h->AddComponent<TrackPress>().slider = &s;
                    // The knob's pictures stop taking the pointer themselves, which leaves the
                    // press to the TrackPress on the knob.
                    for (engine::Node* part : {h, h->Child("Dot")})
                        if (part)
                            if (auto* img = part->GetComponent<engine::Image>()) img->raycastTarget = false;
                }
            }
            // Step goes through Set, so 0.05 steps down to 0, and a further press there changes
            // nothing and calls no listener.
            if (engine::Node* minus = n.Child("Minus"))
                if (auto* b = minus->GetComponent<engine::Button>()) b->onClick.AddListener([&s] { s.Step(-1); });
            if (engine::Node* plus = n.Child("Plus"))
                if (auto* b = plus->GetComponent<engine::Button>()) b->onClick.AddListener([&s] { s.Step(1); });
        });
}

}  // namespace zanbel
