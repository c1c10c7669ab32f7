#pragma once
// A small particle emitter drawn in the world: burst() throws `settings.count` particles from the
// emitter's position towards `direction`; each flies, falls, slows, turns, tumbles (narrowing and
// widening as it shows its edge, swaying sideways) and fades over its life, drawn as its shape. Particles are
// stepped on game time in the per-frame step; the same settings and bursts give the same picture on every run
// (the emitter has a random generator of its own, seeded from the settings).
#include "platform/engine/Random.h"
#include "platform/particles/ParticleSettings.h"
#include "platform/render/Renderable.h"

#include <glm/vec2.hpp>

#include <vector>

namespace plat {

class ParticleEmitter : public Clonable<ParticleEmitter, Renderable> {
public:
    ParticleSettings settings;
    // Degrees, counter-clockwise from +x (0 is to the right, 90 up).
    float direction = 90.0f;

    // Adds one burst; the first burst after a change of `settings.seed` starts its sequence anew.
    void burst();
    void clear() { particles_.clear(); }
    std::size_t aliveCount() const { return particles_.size(); }

    // Moves every particle `seconds` on and drops the ones whose life is over.
    void advance(float seconds);
    void draw(Canvas& canvas) const override;

protected:
    void onStep() override;

private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        // The turn in the plane, and the tumble about the particle's own axis (radians).
        float angle;
        float spin;
        float tumble;
        float tumbleRate;
        float age;
        float width;
        ParticleShape shape;
        Color color;
    };

    float between(float low, float high);
    static void drawParticle(Canvas& canvas, const Particle& p, Color colour);

    std::vector<Particle> particles_;
    Random random_;
    std::uint32_t seededWith_ = 0;
    bool seeded_ = false;
};

} // namespace plat
