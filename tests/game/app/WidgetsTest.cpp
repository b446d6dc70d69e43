/*
 * Checks two small visual components in a stepped test world: a loading indicator that lays its
 * dots on a circle and fades them in turn, and a shake that moves a node sideways and brings it
 * back. The indicator is checked both through its static calculations and through the nodes and
 * tweens it sets up. The shake is checked through the node's offset, before, during and after its
 * run. Sixty steps of the world make one second, so the step counts in the tests are times.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../GameTestWorld.h"
#include "app/CameraShake.h"
#include "app/LoadingAnimPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"

namespace zanbel {
namespace {

using testing::GameTestWorld;

// An indicator of 300 × 300 with n dots of 40 × 40 and alpha 0.8.
engine::Node& Indicator(GameTestWorld& world, int n) {
    engine::Node* indicator = nullptr;
    world.Load([&](engine::Scene& s) {
        indicator = &s.Root().AddChild("Loading");
        // The centre lies at 100 + 300 / 2 = 250 on both axes, the value subtracted from the dots'
        // positions later.
        indicator->rect = {100, 100, 300, 300};
        for (int i = 0; i < n; ++i) {
            engine::Node& dot = indicator->AddChild("Dot" + std::to_string(i));
            dot.rect = {0, 0, 40, 40};
            // 204 of 255 is the alpha of 0.8 from which the fades start.
            dot.AddComponent<engine::Image>(engine::Color{255, 255, 255, 204});
        }
        indicator->AddComponent<LoadingAnimPlayer>();
    });
    return *indicator;
}

TEST(LoadingAnimPlayer, PlacesTheDotsClockwiseOnACircleAndStaggersTheirFades) {
    // Dot 0 sits at the right and the others follow clockwise. Dot 3 of 8 is 135 degrees on, at
    // 120 * cos 135° = -84.853 on both axes. The gap between neighbouring delays shrinks with the
    // number of dots: 0.38 s for four, 0.765 / 3 = 0.255 s for eight.
    struct Case {
        int n, i;
        float x, y;  // on the circle, y pointing up
        float delay;
    } cases[] = {
        {1, 0, 120, 0, 0.0f},
        {4, 0, 120, 0, 0.0f},
        {4, 1, 0, -120, 0.38f},
        {4, 2, -120, 0, 0.76f},
        {8, 3, -84.853f, -84.853f, 0.765f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dot " + std::to_string(c.i) + " of " + std::to_string(c.n));
        const engine::Vec2 p = LoadingAnimPlayer::DotPosition(c.i, c.n);
        EXPECT_NEAR(p.x, c.x, 1e-3);
        EXPECT_NEAR(p.y, c.y, 1e-3);
        EXPECT_NEAR(LoadingAnimPlayer::DotDelay(c.i, c.n), c.delay, 1e-5);

        GameTestWorld world;
        engine::Node& indicator = Indicator(world, c.n);
        engine::Node& dot = *indicator.Children()[static_cast<std::size_t>(c.i)];
        // On the canvas y points down: a dot below the circle's centre is drawn below it.
        const engine::Vec2 centre = dot.WorldRect().Center();
        EXPECT_NEAR(centre.x - 250, c.x, 1e-3);
        // The sign flips: dot 1 of 4 has y = -120 on the circle and is drawn at 250 + 120 = 370.
        EXPECT_NEAR(centre.y - 250, -c.y, 1e-3);
        auto* tween = dot.GetComponent<engine::Tween>();
        ASSERT_NE(tween, nullptr);
        EXPECT_TRUE(tween->IsPlaying());
        EXPECT_EQ(tween->passes, -1) << "fades back and forth without end";
        EXPECT_FLOAT_EQ(tween->duration, LoadingAnimPlayer::DURATION);
        EXPECT_NEAR(tween->startDelay, c.delay, 1e-5);
        EXPECT_NEAR(tween->from, 0.8f, 0.01f) << "fades from the dot's own alpha";
        EXPECT_FLOAT_EQ(tween->to, 0.0f);
    }
}

TEST(LoadingAnimPlayer, TheSecondOfFourDotsStartsFadingLate) {
    GameTestWorld world;
    engine::Node& indicator = Indicator(world, 4);
    auto* first = indicator.Children()[0]->GetComponent<engine::Image>();
    auto* second = indicator.Children()[1]->GetComponent<engine::Image>();
    world.Step(18);  // 0.3 s
    EXPECT_LT(first->Alpha(), 0.7f);
    // The second dot waits 0.38 s, so after 0.3 s it still has its full alpha while the first is
    // already fading.
    EXPECT_NEAR(second->Alpha(), 0.8f, 0.01f);
    world.Step(30);  // 0.8 s: 0.42 s into its fade
    EXPECT_LT(second->Alpha(), 0.6f);
}

struct ShakeWorld {
    GameTestWorld world;
    engine::Node* view = nullptr;
    CameraShake* shake = nullptr;
    ShakeWorld() {
        world.Load([&](engine::Scene& s) {
            view = &s.Root().AddChild("MainView");
            // The resting place is not the origin, so a shake that returned the node to zero would
            // be noticed.
            view->offset = {7, 3};
            shake = &view->AddComponent<CameraShake>();
        });
    }
};

TEST(CameraShake, ShakesSidewaysWithinItsPowerForItsDurationThenGoesBack) {
    ShakeWorld w;
    w.shake->Shake(0.5f, 20.0f);
    bool moved = false;
    // 25 steps are about 0.42 s, inside the shake of 0.5 s. The 10 steps after the loop bring the
    // total to 0.58 s, when it must be over.
    for (int frame = 0; frame < 25; ++frame) {
        EXPECT_LE(std::abs(w.view->offset.x - 7), 20.0f);
        EXPECT_FLOAT_EQ(w.view->offset.y, 3);
        moved |= w.view->offset.x != 7;
        w.world.Step();
    }
    EXPECT_TRUE(moved);
    w.world.Step(10);
    EXPECT_FLOAT_EQ(w.view->offset.x, 7);
    EXPECT_FLOAT_EQ(w.view->offset.y, 3);
}

TEST(CameraShake, ShakesCutShortOrOverlappingNeverMoveTheRestingPlace) {
    ShakeWorld w;
    w.shake->Shake(1.0f, 20.0f);
    w.world.Step(3);
    // The view may be displaced at this moment. Taking its current offset as the resting place
    // would shift it for good.
    w.shake->Shake(1.0f, 20.0f);  // a second shake while the first runs
    w.world.Step(3);
    w.view->SetActive(false);  // hiding the view stops the shake half-way
    // Checked without a step in between: hiding the view has to restore the offset immediately.
    EXPECT_FLOAT_EQ(w.view->offset.x, 7);
    w.view->SetActive(true);
    w.shake->Shake(0.2f, 20.0f);
    w.world.Step(30);
    EXPECT_FLOAT_EQ(w.view->offset.x, 7);
    EXPECT_FLOAT_EQ(w.view->offset.y, 3);
}

TEST(CameraShake, AShakeOfNoDurationPutsTheObjectBackAtOnce) {
    ShakeWorld w;
    w.shake->Shake(0.0f, 20.0f);
    EXPECT_FLOAT_EQ(w.view->offset.x, 7);
    EXPECT_FLOAT_EQ(w.view->offset.y, 3);
}

}  // namespace
}  // namespace zanbel
