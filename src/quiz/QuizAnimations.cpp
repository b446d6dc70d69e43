/*
 * Builds the play screen's animations as keyframe data; nothing is played here. Each public
 * function except RedGaugeFall returns a Setup that, run on a node, adds an Animator and registers
 * its named states. The small helpers make the tracks and states, and With covers the common case
 * of states with layers. The two time gauges write their Setup out by hand because they also
 * switch their Animator off.
 */
#include "quiz/QuizAnimations.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

namespace zanbel::quizanim {

using engine::Animator;
using P = Animator::Property;
using Keys = std::vector<Animator::Keyframe>;

namespace {

Animator::Track T(std::string target, P property, Keys keys) { return {std::move(target), property, std::move(keys)}; }

// Looping is off unless asked for, so a state that should repeat must pass true.
Animator::State S(std::string name, float duration, std::vector<Animator::Track> tracks, bool loop = false) {
    return {std::move(name), duration, loop, std::move(tracks)};
}

// A pop in: small and clear to a little over full size, then settling.
Animator::Track PopScale(std::string target, float at = 0.0f) {
    // Key times are offset by `at`: with 0.3 the pop runs from 0.3 through its peak at 0.55 to
    // rest at 0.7. A state needs at least `at` + 0.4 seconds to show all of it.
    return T(std::move(target), P::Scale, {{at, 0.3f}, {at + 0.25f, 1.12f}, {at + 0.4f, 1.0f}});
}
Animator::Track FadeIn(std::string target, float at = 0.0f, float length = 0.2f) {
    return T(std::move(target), P::Alpha, {{at, 0.0f}, {at + length, 1.0f}});
}

// The states are moved into the lambda, which owns them after the caller's list is gone. They are
// only read there, so one Setup can serve several nodes.
engine::layout::Decl::Setup With(std::vector<std::pair<Animator::State, int>> states) {
    return [states = std::move(states)](engine::Node& n) {
        auto& a = n.AddComponent<Animator>();
        for (const auto& [state, layer] : states) a.AddState(state, layer);
    };
}

}  // namespace

engine::layout::Decl::Setup TimeGauge() {
    return [](engine::Node& n) {
        auto& a = n.AddComponent<Animator>();
        // Both gauges refill together, from nothing to the full declared width in one second.
        a.AddState(S("refreshTimerGauge", 1.0f, {T("TimeGauge", P::Width, {{0, 0}, {1.0f, GaugeWidth}}),
                                                 T("RedGauge", P::Width, {{0, 0}, {1.0f, GaugeWidth}})}));
        // The slow gauge blinks once and ends fully visible, while the time gauge's image dips to
        // half twice and is back to full at 1.2, before the state ends at 1.5.
        a.AddState(S("gaugeChange", 1.5f, {T("SlowGauge", P::Alpha, {{0, 0}, {0.3f, 1}, {0.6f, 0.3f}, {0.9f, 1}, {1.5f, 1}}),
                                           T("TimeGauge", P::ImageAlpha, {{0, 1}, {0.3f, 0.5f}, {0.6f, 1}, {0.9f, 0.5f}, {1.2f, 1}})}));
        // The play drives the widths itself; the animator runs only while it plays a state.
        a.SetEnabled(false);
    };
}

engine::layout::Decl::Setup RedGauge() {
    return [](engine::Node& n) {
        auto& a = n.AddComponent<Animator>();
        // With equal widths this state changes nothing; it holds the name until a fall between
        // real widths is made by RedGaugeFall.
        a.AddState(RedGaugeFall(GaugeWidth, GaugeWidth));
        a.SetEnabled(false);
    };
}

Animator::State RedGaugeFall(float fromWidth, float toWidth) {
    // The old width holds for 0.3 seconds before it shrinks, so the loss can be seen. From 900 to
    // 700, the gauge is still 900 at 0.3 and reaches 700 at 0.8, the state's end.
    return S("redTimerGauge", 0.8f, {T("", P::Width, {{0, fromWidth}, {0.3f, fromWidth}, {0.8f, toWidth}})});
}

engine::layout::Decl::Setup RedWindow() {
    // The first and last keys are equal, so the loop repeats without a jump.
    return With({{S("redWindowflash", 1.0f, {T("", P::ImageAlpha, {{0, 0.05f}, {0.5f, 0.3f}, {1.0f, 0.05f}})}, true), 0}});
}

engine::layout::Decl::Setup CorrectCounter() {
    // Each chance state also switches the other's hint off, so changing between them never leaves
    // both showing; Empty clears both.
    return With({
        {S("perfectChance", 1.0f, {T("PerfectHint", P::Active, {{0, 1}}), T("ClearHint", P::Active, {{0, 0}}),
                                   T("PerfectHint", P::Scale, {{0, 1}, {0.5f, 1.15f}, {1.0f, 1}})}, true), 0},
        {S("clearChance", 1.0f, {T("ClearHint", P::Active, {{0, 1}}), T("PerfectHint", P::Active, {{0, 0}}),
                                 T("ClearHint", P::Scale, {{0, 1}, {0.5f, 1.15f}, {1.0f, 1}})}, true), 0},
        {S("Empty", 0.1f, {T("ClearHint", P::Active, {{0, 0}}), T("PerfectHint", P::Active, {{0, 0}})}), 0},
    });
}

engine::layout::Decl::Setup Difficulty() {
    return With({{S("difficultyTextChange", 1.0f, {T("EasyText", P::Alpha, {{0, 0}, {0.5f, 1}, {1.0f, 1}})}), 0}});
}

engine::layout::Decl::Setup ItemIcons() {
    // Three flashes, at 0.25, 0.75 and 1.25, with the last one held to the end so the icon stays
    // visible.
    return With({{S("ItemIconFlick", 1.5f, {T("", P::Alpha, {{0, 0}, {0.25f, 1}, {0.5f, 0.3f}, {0.75f, 1}, {1.0f, 0.3f},
                                                             {1.25f, 1}, {1.5f, 1}})}), 0}});
}

engine::layout::Decl::Setup LastTime() {
    return With({
        {S("lastTimeCorrect", 0.5f, {PopScale("LastTimeCorrect")}), 0},
        {S("lastTimeIncorrect", 0.5f, {PopScale("LastTimeIncorrect")}), 0},
    });
}

engine::layout::Decl::Setup CorrectWindow() {
    // The revenge and revengeStay states share layer 1 as the on and off of one node, apart from
    // the mark on layer 0 and the points on layer 3.
    return With({
        {S("correct", 1.2f, {PopScale("Mark"), FadeIn("Mark", 0, 0.15f), FadeIn("Text", 0.2f),
                             T("Text", P::PosY, {{0.2f, 40}, {0.45f, 0}})}), 0},
        {S("revenge", 1.0f, {T("Revenge", P::Active, {{0, 1}}), PopScale("Revenge", 0.3f)}), 1},
        {S("revengeStay", 0.1f, {T("Revenge", P::Active, {{0, 0}})}), 1},
        {S("pointGet", 1.0f, {PopScale("Point", 0.2f), FadeIn("Point", 0.2f)}), 3},
    });
}

engine::layout::Decl::Setup IncorrectWindow() {
    // The tilt straightens at 0.4, the moment the pop settles, so both movements of the mark end
    // together.
    return With({{S("incorrect", 1.2f, {PopScale("Mark"), FadeIn("Mark", 0, 0.15f), FadeIn("Text", 0.2f),
                                        T("Mark", P::Rotation, {{0, -20}, {0.4f, 0}})}), 0}});
}

engine::layout::Decl::Setup ChanceWindow() {
    // The start leaves the picture at scale 1 and the end begins there, so the second state
    // follows the first without a jump.
    return With({
        {S("chanceImageStart", 1.0f, {T("Picture", P::Scale, {{0, 0.1f}, {0.5f, 1.2f}, {0.7f, 1.0f}}),
                                      T("Picture", P::Rotation, {{0, -30}, {0.5f, 0}}), FadeIn("Dim", 0, 0.3f)}), 0},
        {S("chanceImageEnd", 0.6f, {T("Picture", P::Scale, {{0, 1}, {0.6f, 1.6f}}),
                                    T("", P::Alpha, {{0, 1}, {0.6f, 0}})}), 0},
    });
}

engine::layout::Decl::Setup TimeupWindow() {
    // The picture comes in from 900 away, reaches its place at 0.5, springs back by 60 at 0.7 and
    // rests at 1.0.
    return With({{S("timeupImage", 1.0f, {T("Picture", P::PosY, {{0, -900}, {0.5f, 0}, {0.7f, -60}, {1.0f, 0}}),
                                          T("Picture", P::Scale, {{0, 0.8f}, {0.5f, 1.0f}})}), 0}});
}

engine::layout::Decl::Setup ClearWindow() {
    return With({
        {S("clear", 1.2f, {PopScale("Picture"), FadeIn("Dim", 0, 0.3f)}), 0},
    });
}

engine::layout::Decl::Setup ResultWindow() {
    // The node is made active at 0, ahead of its pop, which runs from 0.1 to 0.5.
    return With({{S("perfectBonus", 1.0f, {T("PerfectBonus", P::Active, {{0, 1}}), PopScale("PerfectBonus", 0.1f)}), 0}});
}

}  // namespace zanbel::quizanim
