/*
 * Plays keyframed states on separate layers and writes the sampled values into nodes. AddState
 * stores states with sorted keys, Play selects one and sets the layer's elapsed time, and
 * LateUpdate sends the frame time through Advance to Pose, which samples the tracks and applies
 * them. A layer's elapsed time is not wrapped or cut at the state's length; Pose does that on a
 * local copy, and NormalizedTime and WaitAnimatorDone depend on it.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Needs at least one key, in time order; Pose skips empty tracks and AddState sorts. Times outside
// the keys get the first or last value. Keys (0, 0) and (2, 10) at t = 0.5 give 0 + 10 * 0.5 / 2 =
// 2.5. Two keys sharing a time after the first key make a step, and at that instant the later one
// already counts.
float Sample(const std::vector<Animator::Keyframe>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (t < b.time) {
            const float span = b.time - a.time;
            return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

void Apply(Node& n, Animator::Property p, float v) {
    switch (p) {
        case Animator::Property::Alpha: n.alpha = v; break;
        case Animator::Property::ImageAlpha:
            if (auto* img = n.GetComponent<Image>()) img->SetAlpha(v);
            break;
        case Animator::Property::TextAlpha:
            if (auto* text = n.GetComponent<Text>()) text->SetAlpha(v);
            break;
        case Animator::Property::PosX: n.offset.x = v; break;
        case Animator::Property::PosY: n.offset.y = v; break;
        case Animator::Property::Scale: n.scale = v; break;
        case Animator::Property::Rotation: n.rotation = v; break;
        case Animator::Property::Width: n.rect.w = v; break;
        case Animator::Property::Height: n.rect.h = v; break;
        case Animator::Property::FillAmount:
            if (auto* img = n.GetComponent<Image>()) img->fillAmount = v;
            break;
        case Animator::Property::Active: n.SetActive(v >= 0.5f); break;
    }
}

const std::string kNone;

}  // namespace

Animator::Animator() : alive_(std::make_shared<const int>(0)) {}

Animator::~Animator() = default;

// Creates missing layers up to the index and takes a negative one as 0. Growth can move the
// layers, so don't keep a reference across a call that may add one.
Animator::Layer& Animator::LayerAt(int layer) {
    const auto index = static_cast<std::size_t>(std::max(layer, 0));
    if (layers_.size() <= index) layers_.resize(index + 1);
    return layers_[index];
}

const Animator::Layer* Animator::FindLayer(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return nullptr;
    return &layers_[static_cast<std::size_t>(layer)];
}

void Animator::AddState(State state, int layer) {
    // Sample relies on this order. The stable sort keeps keys of equal time as given, which fixes
    // the direction of a step.
    for (auto& track : state.tracks)
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    Layer& l = LayerAt(layer);
    for (auto& existing : l.states) {
        if (existing.name == state.name) {
            // Replacing in place keeps the indices in current and defaultState valid; a layer
            // playing this state carries on with its elapsed time.
            existing = std::move(state);
            return;
        }
    }
    l.states.push_back(std::move(state));
}

const Animator::State* Animator::FindState(std::string_view name, int layer) const {
    const Layer* l = FindLayer(layer);
    if (!l) return nullptr;
    for (const auto& s : l->states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::SetDefaultState(std::string_view name, int layer) {
    if (const State* s = FindState(name, layer)) {
        Layer& l = LayerAt(layer);
        l.defaultState = static_cast<int>(s - l.states.data());
    }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const State* s = FindState(stateName, layer);
    if (!s) {
        // A missing state would make every wait on it end at once, silently.
        if (HasApp())
            App().ReportFault("animator on " + GetNode().Path() + " has no state '" + std::string(stateName) +
                              "' on layer " + std::to_string(layer));
        return;
    }
    Layer& l = LayerAt(layer);
    l.current = static_cast<int>(s - l.states.data());
    // A negative start counts as 0, while one above 1 is kept: 1.5 on a 2 second state gives 3
    // seconds elapsed.
    l.elapsed = std::max(0.0f, normalizedTime) * std::max(s->duration, 0.0f);
    // Posing now shows the new state without waiting for the next LateUpdate.
    if (Enabled()) Pose(l);
}

float Animator::NormalizedTime(int layer) const {
    const Layer* l = FindLayer(layer);
    if (!l || l->current < 0) return std::numeric_limits<float>::infinity();
    const State& s = l->states[static_cast<std::size_t>(l->current)];
    // Avoids a division by zero and lets a wait on such a state end at once.
    if (s.duration <= 0.0f) return std::numeric_limits<float>::infinity();
    return l->elapsed / s.duration;
}

const std::string& Animator::CurrentStateName(int layer) const {
    const Layer* l = FindLayer(layer);
    if (!l || l->current < 0) return kNone;
    return l->states[static_cast<std::size_t>(l->current)].name;
}

bool Animator::IsPlaying(std::string_view stateName, int layer) const {
    const Layer* l = FindLayer(layer);
    return l && l->current >= 0 && CurrentStateName(layer) == stateName;
}

void Animator::SetInteger(std::string_view name, int value) {
    auto it = integers_.find(name);
    if (it == integers_.end()) integers_.emplace(std::string(name), value);
    else it->second = value;
    // A matching state that is already current is left alone, even past its end, rather than
    // restarted.
    for (const auto& b : bindings_)
        if (b.parameter == name && b.value == value && !IsPlaying(b.state, b.layer)) Play(b.state, b.layer);
}

int Animator::GetInteger(std::string_view name) const {
    auto it = integers_.find(name);
    return it == integers_.end() ? 0 : it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) floats_.emplace(std::string(name), value);
    else it->second = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void Animator::BindInteger(std::string_view parameter, int value, std::string_view stateName, int layer) {
    bindings_.push_back({std::string(parameter), value, std::string(stateName), layer});
}

float Animator::EffectiveSpeed() const {
    float s = speed;
    // An unset parameter must not count: GetFloat returns 0 for it, which would stop playback.
    if (HasFloat(kSpeedParameter)) s *= GetFloat(kSpeedParameter);
    return s;
}

void Animator::Advance(float dt) {
    const float step = dt * EffectiveSpeed();
    for (auto& l : layers_) {
        if (l.current < 0) continue;
        // At negative speed the state runs backwards and stops at its start.
        l.elapsed = std::max(0.0f, l.elapsed + step);
        Pose(l);
    }
}

void Animator::Pose(const Layer& l) {
    if (l.current < 0) return;
    const State& s = l.states[static_cast<std::size_t>(l.current)];
    // With 5 seconds elapsed, a looping state of 2 seconds is sampled at 1 and a non-looping one
    // at 2. Only this local time changes, so NormalizedTime still gives 2.5.
    float t = l.elapsed;
    if (s.duration <= 0.0f) t = 0.0f;
    else if (s.loop) t = std::fmod(t, s.duration);
    else t = std::min(t, s.duration);
    for (const auto& track : s.tracks) {
        if (track.keys.empty()) continue;
        Node* target = track.target.empty() ? &GetNode() : GetNode().Find(track.target);
        if (target) Apply(*target, track.property, Sample(track.keys, t));
    }
}

void Animator::Start() {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        if (l.current < 0 && l.defaultState >= 0)
            Play(l.states[static_cast<std::size_t>(l.defaultState)].name, static_cast<int>(i));
    }
}

void Animator::LateUpdate() {
    if (HasApp()) Advance(App().GetTime().deltaTime);
}

Wait::detail::Simple<FlowWait::Kind::Until> WaitAnimatorDone(const Animator& animator, int layer) {
    // The token is tested before the pointer is used, as the animator may be gone by then. A
    // looping state ends the wait too, after its first pass, and so does an idle layer, whose time
    // is infinite. A disabled animator part-way through a state keeps the wait pending, because
    // its time stands still.
    return Wait::Until([a = &animator, alive = animator.AliveToken(), layer] {
        if (alive.expired()) return true;
        return a->NormalizedTime(layer) > 1.0f;
    });
}

}  // namespace engine
