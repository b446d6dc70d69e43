/*
 * Simulates and paints a one-shot burst: Play fills the particle list, LateUpdate ages and moves
 * its entries, and Draw turns each into a fading square. Positions are kept unscaled and relative
 * to the node's centre, so a burst in flight follows its node when that moves or changes scale. An
 * empty list is the idle state.
 */
#include "engine/ui/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/ColorMath.h"

namespace engine {

void Particles::Play() {
    particles_.clear();
    if (!HasApp() || lifetime <= 0.0f) return;
    Random& rand = App().Rand();
    for (int i = 0; i < count; ++i) {
        const float angle = rand.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // The bounds are ordered first, so a minimum set above its maximum still gives a valid
        // range.
        const float speed = rand.Range(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.size = rand.Range(std::min(sizeMin, sizeMax), std::max(sizeMin, sizeMax));
        particles_.push_back(p);
    }
}

void Particles::Start() {
    if (playOnStart) Play();
}

void Particles::LateUpdate() {
    if (particles_.empty() || !HasApp()) return;
    const float dt = App().GetTime().deltaTime;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position: with gravity 100 and a 0.1 s step, a resting particle
        // gains speed 10 and moves 1 in that same step.
        p.velocity.y += gravity * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void Particles::Draw(Renderer& r) const {
    if (particles_.empty()) return;
    const Node& n = GetNode();
    const Vec2 centre = n.WorldRect().Center();
    const float s = n.WorldScale();
    const float groupAlpha = n.WorldAlpha();
    for (const auto& p : particles_) {
        const Color c = FadeColor(color, groupAlpha * (1.0f - p.age / lifetime));
        if (c.a == 0) continue;
        const float side = p.size * s;
        r.FillRect({centre.x + p.position.x * s - side * 0.5f, centre.y + p.position.y * s - side * 0.5f, side, side},
                   c);
    }
}

}  // namespace engine
