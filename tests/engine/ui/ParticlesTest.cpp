/*
 * Plays a twelve-particle burst in a headless scene and reads it back from the recorded fill
 * calls, since each live particle is drawn as one filled square. Play must come before stepping,
 * and the checks compare the squares with the node's centre, the speed limits and the one-second
 * lifetime.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RecordingRenderer.h"
#include "UiWorld.h"
#include "engine/ui/Particles.h"

using namespace engine;

namespace {

struct ParticleWorld : UiWorld {
    Particles* particles = nullptr;
    RecordingRenderer r;
    explicit ParticleWorld(std::uint64_t seed) : UiWorld(seed) {
        Load([this](Node& c) {
            auto& n = c.AddChild("newRecordParticle");
            n.rect = {440, 860, 200, 200};
            particles = &n.AddComponent<Particles>();
            particles->count = 12;
            particles->lifetime = 1.0f;
            particles->color = {255, 220, 0, 255};
        });
    }
    std::vector<RecordingRenderer::Call> Squares() {
        r.Capture(app);
        return r.Of(RecordingRenderer::Kind::Fill);
    }
};

}  // namespace

TEST(Particles, ABurstFliesOutFadesAndEnds) {
    ParticleWorld w(1);
    EXPECT_FALSE(w.particles->IsPlaying());
    w.particles->Play();
    EXPECT_EQ(w.particles->AliveCount(), 12u);
    w.Step(30);
    auto half = w.Squares();
    ASSERT_EQ(half.size(), 12u);
    for (const auto& s : half) {
        EXPECT_NEAR(s.color.a, 128, 3) << "half way through their life";
        // The node's rect {440, 860, 200, 200} has its centre at (540, 960), so this measures how
        // far each square's own centre has travelled.
        const float dx = s.rect.x + s.rect.w / 2 - 540, dy = s.rect.y + s.rect.h / 2 - 960;
        const float distance = std::sqrt(dx * dx + dy * dy);
        EXPECT_GE(distance, w.particles->speedMin * 0.5f - 0.5f);
        EXPECT_LE(distance, w.particles->speedMax * 0.5f + 0.5f);
    }
    // Frames 30 + 31 make 61, one past the 60 that fill the lifetime at 60 a second.
    w.Step(31);
    EXPECT_FALSE(w.particles->IsPlaying());
    EXPECT_TRUE(w.Squares().empty());

    w.particles->Play();
    w.particles->Stop();
    EXPECT_FALSE(w.particles->IsPlaying());
}

TEST(Particles, TheSameSeedGivesTheSameBurst) {
    // Each call builds its own world, so no random state carries over between runs.
    auto positions = [](std::uint64_t seed) {
        ParticleWorld w(seed);
        w.particles->Play();
        w.Step(10);
        std::vector<float> out;
        for (const auto& s : w.Squares()) out.insert(out.end(), {s.rect.x, s.rect.y, s.rect.w});
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}
