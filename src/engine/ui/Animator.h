#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays named animation states on layers. A state has a length in seconds,
// a loop flag and tracks that drive properties of its own node or of nodes
// below it with linear keyframes. The normalised time of a layer is the time
// since the state started divided by its length: it keeps growing past 1.0,
// also for a state that does not loop (which then holds its last pose), so
// "finished" is "normalised time above 1.0". Playback advances in LateUpdate
// by the frame's time × speed × the float parameter "MovingSpeed" (when it
// is set); a disabled animator neither advances nor poses.
class Animator : public Component {
public:
    enum class Property {
        Alpha,       // the node's group alpha
        ImageAlpha,  // the alpha of the node's Image colour
        TextAlpha,   // the alpha of the node's Text colour
        PosX,        // the node's offset
        PosY,
        Scale,
        Rotation,    // degrees
        Width,       // the node's rectangle
        Height,
        FillAmount,  // the node's Image (gauges)
        Active,      // a step: on at 0.5 and above
    };
    struct Keyframe {
        float time = 0.0f;  // seconds from the start of the state
        float value = 0.0f;
    };
    struct Track {
        std::string target;  // a child path below the animator's node; "" is the node itself
        Property property = Property::Alpha;
        std::vector<Keyframe> keys;
    };
    struct State {
        std::string name;
        float duration = 1.0f;  // seconds
        bool loop = false;
        std::vector<Track> tracks;
    };

    // Multiplies the playback speed of every layer.
    float speed = 1.0f;
    static constexpr std::string_view kSpeedParameter = "MovingSpeed";

    Animator();
    ~Animator() override;

    // Adds (or replaces, by name) a state of a layer.
    void AddState(State state, int layer = 0);
    const State* FindState(std::string_view name, int layer = 0) const;
    // The state a layer plays when the animator starts, unless one was played before.
    void SetDefaultState(std::string_view name, int layer = 0);
    int LayerCount() const { return static_cast<int>(layers_.size()); }

    // Starts a state from the given normalised time. An unknown name leaves
    // the layer as it was.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    // Elapsed / length of the layer's state. A layer that plays nothing has
    // nothing to wait for: +infinity.
    float NormalizedTime(int layer = 0) const;
    // "" when the layer plays nothing.
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsPlaying(std::string_view stateName, int layer = 0) const;

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    // Setting the integer parameter to this value plays the state (unless it
    // already plays): simple parameter-driven states such as arrows that
    // follow a "State" value.
    void BindInteger(std::string_view parameter, int value, std::string_view stateName, int layer = 0);

    // Moves every layer on by dt seconds of game time and poses the nodes.
    void Advance(float dt);
    float EffectiveSpeed() const;

    void Start() override;
    void LateUpdate() override;

    // Expires when the animator goes; waits use it to stop waiting on a dead object.
    std::weak_ptr<const int> AliveToken() const { return alive_; }

private:
    struct Layer {
        std::vector<State> states;
        int current = -1;
        int defaultState = -1;
        float elapsed = 0.0f;
    };
    struct Binding {
        std::string parameter;
        int value;
        std::string state;
        int layer;
    };
    Layer& LayerAt(int layer);
    const Layer* FindLayer(int layer) const;
    void Pose(const Layer& layer);

    std::vector<Layer> layers_;
    std::map<std::string, int, std::less<>> integers_;
    std::map<std::string, float, std::less<>> floats_;
    std::vector<Binding> bindings_;
    std::shared_ptr<const int> alive_;
};

// Waits until the animator's state on the layer has passed its end
// (normalised time above 1.0). Ends at once if the animator is destroyed.
Wait::detail::Simple<FlowWait::Kind::Until> WaitAnimatorDone(const Animator& animator, int layer = 0);

}  // namespace engine
