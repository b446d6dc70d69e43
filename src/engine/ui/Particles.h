#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine {

// A burst of small squares from the node's centre, flying out in random
// directions and fading out over their lifetime. Directions, speeds and
// sizes come from the application's random source, so a seeded run repeats.
class Particles : public Component {
public:
    int count = 24;
    float lifetime = 1.0f;      // seconds
    float speedMin = 150.0f;    // canvas units per second
    float speedMax = 450.0f;
    float sizeMin = 10.0f;      // side of a square, canvas units
    float sizeMax = 20.0f;
    float gravity = 0.0f;       // canvas units per second², downwards
    Color color;
    bool playOnStart = false;

    // Starts a new burst (replacing one in flight).
    void Play();
    // Removes every particle.
    void Stop() { particles_.clear(); }
    bool IsPlaying() const { return !particles_.empty(); }
    std::size_t AliveCount() const { return particles_.size(); }

    void Start() override;
    void LateUpdate() override;
    void Draw(Renderer& r) const override;

private:
    struct Particle {
        Vec2 position;  // from the node's centre
        Vec2 velocity;
        float size = 0.0f;
        float age = 0.0f;
    };
    std::vector<Particle> particles_;
};

}  // namespace engine
