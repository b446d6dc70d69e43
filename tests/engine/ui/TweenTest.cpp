/*
 * Checks how a tween plays: a start delay waited out once, then passes running forwards and
 * backwards in turn. TweenWorld puts an Image and a Tween on one node, so a test can tell which
 * alpha has moved. Tests ask ValueAt for a moment in time, or call Play and step frames.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"

using namespace engine;

namespace {

struct TweenWorld : UiWorld {
    Tween* tween = nullptr;
    Image* image = nullptr;
    TweenWorld() {
        Load([this](Node& c) {
            auto& n = c.AddChild("Dot");
            image = &n.AddComponent<Image>();
            tween = &n.AddComponent<Tween>();
        });
    }
    float NodeAlpha() const { return tween->GetNode().alpha; }
};

}  // namespace

TEST(Tween, FadesBackAndForthAfterItsDelay) {
    // 1 → 0 in 1 s, after a 0.5 s delay.
    struct Case {
        double seconds;
        float alpha;
    } cases[] = {
        {0.0, 1.0f}, {0.4, 1.0f}, {0.75, 0.75f}, {1.5, 0.0f}, {2.0, 0.5f}, {2.5, 1.0f}, {3.0, 0.5f}, {10.25, 0.75f},
    };
    TweenWorld w;
    w.tween->startDelay = 0.5f;
    // The delay shifts the whole run once: 10.25 s is 9.75 s of motion, so the tenth pass is three
    // quarters of its way from 0 back to 1.
    for (const auto& c : cases) EXPECT_NEAR(w.tween->ValueAt(c.seconds), c.alpha, 1e-5) << c.seconds;

    w.tween->Play();
    EXPECT_FLOAT_EQ(w.NodeAlpha(), 1.0f);
    w.Step(120);  // 2 s
    EXPECT_NEAR(w.NodeAlpha(), 0.5f, 1e-3);
    EXPECT_TRUE(w.tween->IsPlaying());
}

TEST(Tween, StopHoldsAndPlayStartsCleanlyFromTheBeginning) {
    TweenWorld w;
    w.tween->target = Tween::Target::ImageAlpha;
    w.tween->from = 0.0f;
    w.tween->to = 1.0f;
    w.tween->Play();
    // 15 frames are 0.25 s, a quarter of the 1 s pass.
    w.Step(15);
    w.tween->Stop();
    const float held = w.image->Alpha();
    EXPECT_NEAR(held, 0.25f, 0.01f);
    w.Step(30);
    EXPECT_FLOAT_EQ(w.image->Alpha(), held);
    EXPECT_FLOAT_EQ(w.tween->GetNode().alpha, 1.0f) << "only the chosen target moves";

    w.tween->Play();
    EXPECT_FLOAT_EQ(w.image->Alpha(), 0.0f);
    w.Step(30);
    EXPECT_NEAR(w.image->Alpha(), 0.5f, 0.01f);
}

TEST(Tween, AFiniteNumberOfPassesEndsOnItsLastValue) {
    TweenWorld w;
    w.tween->passes = 3;
    w.tween->duration = 0.5f;
    w.tween->Play();
    // Three passes of 0.5 s take 1.5 s, so 120 frames run past the end.
    w.Step(120);
    EXPECT_FALSE(w.tween->IsPlaying());
    EXPECT_FLOAT_EQ(w.NodeAlpha(), 0.0f) << "three passes: 1 → 0 → 1 → 0";
}
