/*
 * Plays states on an Animator inside a small UI world and checks the normalised time it reports
 * against the values it writes into nodes and components. Ramp builds a state with a single track
 * between two values, and AnimatorWorld supplies a node with an Animator to play it on. A test
 * adds its states first, because Play ignores a name the layer does not have, then steps frames
 * and reads the result. Frames run at 60 a second, so 30 frames are half a second. The later tests
 * let coroutine flows wait on an animator and let integer parameters choose the state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiWorld.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using P = Animator::Property;

namespace {

// The track has two keys, (0, from) and (duration, to), and the pose between them is linear: 0 to
// 100 over 1 s gives 25 after 15 frames. Without a target path the track acts on the node that
// holds the animator.
Animator::State Ramp(std::string name, float duration, bool loop, P property = P::Alpha, std::string target = "",
                     float from = 0.0f, float to = 1.0f) {
    return {std::move(name), duration, loop, {{std::move(target), property, {{0.0f, from}, {duration, to}}}}};
}

struct AnimatorWorld : UiWorld {
    Animator* anim = nullptr;
    Node* node = nullptr;
    AnimatorWorld() {
        Load([this](Node& c) {
            node = &c.AddChild("Window");
            anim = &node->AddComponent<Animator>();
        });
    }
};

}  // namespace

// Normalised time is elapsed time over state length and is not capped; the pose is capped or
// wrapped instead. 150 frames are 2.5 s, so 5.0 for a state of 0.5 s. Looping, 70 frames give
// 2.333, and the fraction 0.333 is the alpha.
TEST(Animator, NormalisedTimeKeepsGrowingPastOneWhileThePoseHoldsOrLoops) {
    struct Case {
        bool loop;
        int frames;       // at 60 a second, state length 0.5 s
        float time;       // expected normalised time
        float alpha;      // expected pose (alpha ramps 0 → 1 over the state)
    } cases[] = {
        {false, 15, 0.5f, 0.5f},
        {false, 60, 2.0f, 1.0f},   // finished: holds the last pose, time goes on
        {false, 150, 5.0f, 1.0f},
        {true, 45, 1.5f, 0.5f},    // second pass, half way
        {true, 70, 2.0f + 1.0f / 3, 1.0f / 3},
    };
    for (const auto& c : cases) {
        AnimatorWorld w;
        w.anim->AddState(Ramp("Fade", 0.5f, c.loop));
        w.anim->Play("Fade");
        // No frame has run yet, so Play itself must write the first key.
        EXPECT_FLOAT_EQ(w.node->alpha, 0.0f) << "posed at once";
        w.Step(c.frames);
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " frames " << c.frames);
        EXPECT_NEAR(w.anim->NormalizedTime(0), c.time, 1e-4);
        EXPECT_NEAR(w.node->alpha, c.alpha, 1e-3);
        // IsPlaying tells which state the layer holds, not whether it still moves: a one-shot
        // state that ended long ago still counts.
        EXPECT_TRUE(w.anim->IsPlaying("Fade"));
    }
}

// A frame advances the state by its length in seconds times speed times MovingSpeed. With 0.5 and
// 3, half a second becomes 0.75.
TEST(Animator, SpeedMovingSpeedAndEnabledScalePlayback) {
    struct Case {
        const char* what;
        float speed;
        float movingSpeed;  // < 0: parameter not set
        bool enabled;
        float time;         // normalised time after 0.5 s of a 1 s state
    } cases[] = {
        {"plain", 1.0f, -1.0f, true, 0.5f},
        {"MovingSpeed 0 pauses", 1.0f, 0.0f, true, 0.0f},
        {"MovingSpeed 2 doubles", 1.0f, 2.0f, true, 1.0f},
        {"speed and MovingSpeed multiply", 0.5f, 3.0f, true, 0.75f},
        {"disabled does not advance", 1.0f, -1.0f, false, 0.0f},
    };
    for (const auto& c : cases) {
        AnimatorWorld w;
        w.anim->AddState(Ramp("Move", 1.0f, false, P::PosX, "", 0.0f, 100.0f));
        w.anim->speed = c.speed;
        // Leaving the parameter unset is a case of its own: unset means plain speed, while a
        // stored 0 pauses.
        if (c.movingSpeed >= 0.0f) w.anim->SetFloat("MovingSpeed", c.movingSpeed);
        w.anim->SetEnabled(c.enabled);
        w.anim->Play("Move");
        w.Step(30);
        EXPECT_NEAR(w.anim->NormalizedTime(), c.time, 1e-4) << c.what;
        // For the disabled animator just the time is checked; the pose it shows is left open.
        if (c.enabled) {
            // The ramp has no key past its end, so the time is capped at 1 before it is turned
            // into a distance: 0.75 gives 75.
            EXPECT_NEAR(w.node->offset.x, std::min(c.time, 1.0f) * 100.0f, 0.05f) << c.what;
        }
    }
}

TEST(Animator, PausedByMovingSpeedResumesWhereItStopped) {
    AnimatorWorld w;
    w.anim->AddState(Ramp("Move", 1.0f, false, P::PosX, "", 0.0f, 100.0f));
    w.anim->Play("Move");
    w.Step(15);
    w.anim->SetFloat("MovingSpeed", 0.0f);
    // A whole second passes while paused. If it counted, the time would read 1.25 instead of 0.25.
    w.Step(60);
    EXPECT_NEAR(w.anim->NormalizedTime(), 0.25f, 1e-4);
    w.anim->SetFloat("MovingSpeed", 1.0f);
    w.Step(15);
    EXPECT_NEAR(w.anim->NormalizedTime(), 0.5f, 1e-4);
    EXPECT_NEAR(w.node->offset.x, 50.0f, 0.05f);
}

// A state belongs to the layer given to AddState, 0 by default, and layers keep separate times.
// Layer 2 works although layer 1 has no state.
TEST(Animator, StatesPerLayerNamesAndUnknownStates) {
    AnimatorWorld w;
    w.anim->AddState(Ramp("clear", 1.0f, false));
    w.anim->AddState(Ramp("perfect", 2.0f, false, P::Scale), 2);
    EXPECT_EQ(w.anim->CurrentStateName(0), "");
    // Infinity is greater than one, so a check for a passed end succeeds at once when nothing
    // plays.
    EXPECT_TRUE(std::isinf(w.anim->NormalizedTime(0))) << "nothing to wait for on an idle layer";

    // The third argument is the normalised time to start from: 0.5 plus half a second of a 1 s
    // state gives 1.0. On layer 2 the same half second is a quarter of 2 s.
    w.anim->Play("clear", 0, 0.5f);
    w.anim->Play("perfect", 2);
    w.Step(30);
    EXPECT_NEAR(w.anim->NormalizedTime(0), 1.0f, 1e-4);
    EXPECT_NEAR(w.anim->NormalizedTime(2), 0.25f, 1e-4);
    EXPECT_TRUE(w.anim->IsPlaying("perfect", 2));
    EXPECT_FALSE(w.anim->IsPlaying("perfect", 0));

    // A name the layer does not have changes nothing.
    w.anim->Play("perfect", 0);
    EXPECT_EQ(w.anim->CurrentStateName(0), "clear");
    EXPECT_NEAR(w.anim->NormalizedTime(0), 1.0f, 1e-4);

    // Playing again restarts.
    w.anim->Play("clear");
    EXPECT_FLOAT_EQ(w.anim->NormalizedTime(0), 0.0f);
}

TEST(Animator, TracksDriveTheirTargetsBelowTheAnimator) {
    struct Case {
        P property;
        float from, to;
        std::function<float(Node&)> read;
    } cases[] = {
        {P::Alpha, 0.0f, 1.0f, [](Node& n) { return n.alpha; }},
        {P::ImageAlpha, 1.0f, 0.0f, [](Node& n) { return n.GetComponent<Image>()->Alpha(); }},
        {P::TextAlpha, 0.0f, 1.0f, [](Node& n) { return n.GetComponent<Text>()->Alpha(); }},
        {P::PosX, 0.0f, 200.0f, [](Node& n) { return n.offset.x; }},
        {P::PosY, -40.0f, 40.0f, [](Node& n) { return n.offset.y; }},
        {P::Scale, 1.0f, 3.0f, [](Node& n) { return n.scale; }},
        {P::Rotation, 0.0f, 90.0f, [](Node& n) { return n.rotation; }},
        {P::Width, 800.0f, 400.0f, [](Node& n) { return n.rect.w; }},
        {P::Height, 10.0f, 30.0f, [](Node& n) { return n.rect.h; }},
        {P::FillAmount, 1.0f, 0.0f, [](Node& n) { return n.GetComponent<Image>()->fillAmount; }},
        {P::Active, 0.0f, 1.0f, [](Node& n) { return n.ActiveSelf() ? 1.0f : 0.0f; }},
    };
    for (const auto& c : cases) {
        Node* mark = nullptr;
        Animator* anim = nullptr;
        UiWorld w([&](Node& canvas) {
            auto& window = canvas.AddChild("Window");
            anim = &window.AddComponent<Animator>();
            mark = &window.AddChild("Panel").AddChild("Mark");
            // The mark carries both an Image and a Text so that one setup serves every property;
            // the readers dereference these components without a check.
            mark->AddComponent<Image>();
            mark->AddComponent<Text>("x");
        });
        anim->AddState(Ramp("s", 1.0f, false, c.property, "Panel/Mark", c.from, c.to));
        anim->Play("s");
        // Read before any frame, so this is the pose set by Play. In the Active case the mark is
        // hidden now, and the track must still be able to show it again.
        const float start = c.read(*mark);
        w.Step(30);
        const float middle = c.read(*mark);
        // This ends at 1.5 s, past the end of the state, so the last key must be held.
        w.Step(60);
        const float end = c.read(*mark);
        SCOPED_TRACE(static_cast<int>(c.property));
        // A node is either active or not, so there is no middle value to compare: the ramp's 0.5
        // already reads as active.
        if (c.property == P::Active) {
            EXPECT_EQ(start, 0.0f);
            EXPECT_EQ(middle, 1.0f) << "a step at one half";
            EXPECT_EQ(end, 1.0f);
        } else {
            const float tolerance = std::abs(c.to - c.from) * 0.01f;
            EXPECT_NEAR(start, c.from, tolerance);
            EXPECT_NEAR(middle, (c.from + c.to) / 2, tolerance);
            EXPECT_NEAR(end, c.to, tolerance);
        }
    }
}

TEST(Animator, AFlowWaitsUntilTheStateHasPassedItsEnd) {
    AnimatorWorld w;
    w.anim->AddState(Ramp("FadeOut", 0.3f, false));
    float seenAt = -1.0f;
    bool done = false;
    // The captures live in the lambda object, not in the coroutine, so flow has to stay in scope
    // until the coroutine has finished.
    auto flow = [&]() -> Flow<> {
        w.anim->Play("FadeOut");
        co_await WaitAnimatorDone(*w.anim, 0);
        seenAt = w.anim->NormalizedTime(0);
        done = true;
    };
    w.anim->StartFlow(flow());
    w.Step(17);  // 17/60 s < 0.3 s
    EXPECT_FALSE(done);
    w.Step(3);
    ASSERT_TRUE(done);
    EXPECT_GT(seenAt, 1.0f);
    // One frame is 1/18 of this state, so the upper bound of two frames is about 1.11.
    EXPECT_LT(seenAt, 1.0f + 2.0f / 60.0f / 0.3f) << "resumed in the first frame after the end";
}

TEST(Animator, AWaitOnADestroyedAnimatorEnds) {
    Animator* anim = nullptr;
    Node* other = nullptr;
    UiWorld w([&](Node& c) {
        anim = &c.AddChild("Window").AddComponent<Animator>();
        other = &c.AddChild("Controller");
    });
    anim->AddState(Ramp("Long", 100.0f, false));
    anim->Play("Long");
    bool done = false;
    // The flow runs on a component of another node; on the animator's own node it would not
    // outlive the animator, and the wait could not be seen to end.
    struct Holder : Component {};
    auto& holder = other->AddComponent<Holder>();
    // This lambda is a temporary, so captures would dangle once the statement ends. The references
    // are passed as parameters, which the coroutine frame keeps.
    holder.StartFlow([](Animator& a, bool& d) -> Flow<> {
        co_await WaitAnimatorDone(a, 0);
        d = true;
    }(*anim, done));
    w.Step(2);
    EXPECT_FALSE(done);
    anim->GetNode().Destroy();
    w.Step(3);
    EXPECT_TRUE(done);
}

TEST(Animator, DefaultStatesPlayAtStartAndIntegersCanDriveStates) {
    Animator* anim = nullptr;
    UiWorld w([&](Node& c) {
        anim = &c.AddChild("Arrows").AddComponent<Animator>();
        anim->AddState(Ramp("Idle", 1.0f, true));
        anim->AddState(Ramp("Up", 1.0f, true));
        anim->AddState(Ramp("Down", 1.0f, true));
        anim->SetDefaultState("Idle");
        anim->BindInteger("State", 1, "Up");
        anim->BindInteger("State", 3, "Down");
    });
    // Nothing called Play: the default state set while loading started by itself.
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    anim->SetInteger("State", 1);
    EXPECT_EQ(anim->CurrentStateName(), "Up");
    w.Step(30);
    anim->SetInteger("State", 1);  // already playing: not restarted
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4);
    anim->SetInteger("State", 2);  // no state for 2: stays
    EXPECT_EQ(anim->CurrentStateName(), "Up");
    // The value is stored even though no state is bound to it.
    EXPECT_EQ(anim->GetInteger("State"), 2);
    anim->SetInteger("State", 3);
    EXPECT_EQ(anim->CurrentStateName(), "Down");
    // A missing integer reads as 0, so it looks like a stored 0. For floats HasFloat tells the two
    // apart.
    EXPECT_EQ(anim->GetInteger("Missing"), 0);
    EXPECT_FALSE(anim->HasFloat("MovingSpeed"));
}
