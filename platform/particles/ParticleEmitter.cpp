/*
 * Throws coloured rectangles from a point and moves them in simple time steps. burst() appends to
 * one shared vector, the per-frame step hands the game's delta time to advance(), which ages,
 * moves and drops the entries, and draw() only reads them. The random numbers come from the
 * emitter's own generator in a fixed order, so adding or reordering a draw in burst() changes the
 * picture for a given seed.
 */
#include "platform/particles/ParticleEmitter.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// A particle seen edge-on still shows as a sliver.
constexpr float kThinnest = 0.15f;

} // namespace

float ParticleEmitter::between(float low, float high) {
    return low + (high - low) * random_.value();
}

void ParticleEmitter::burst() {
    // A second burst with the same seed carries the sequence on, so it differs from the first.
    // seeded_ covers the first burst, when seededWith_ holds 0, itself a possible seed.
    if (!seeded_ || seededWith_ != settings.seed) {
        random_.seed(settings.seed);
        seededWith_ = settings.seed;
        seeded_ = true;
    }
    const glm::vec2 from = transform().position2D();
    particles_.reserve(particles_.size() + static_cast<std::size_t>(settings.count));
    for (int i = 0; i < settings.count; ++i) {
        const float heading = glm::radians(direction + between(-settings.spread, settings.spread));
        const float speed = between(settings.minSpeed, settings.maxSpeed);
        const int colour = random_.range(0, static_cast<int>(settings.colors.size()));
        particles_.push_back({.position = from,
                              .velocity = speed * glm::vec2(std::cos(heading), std::sin(heading)),
                              .angle = between(0.0f, 180.0f),
                              .spin = between(-settings.spin, settings.spin),
                              .age = 0.0f,
                              .width = between(settings.minSize, settings.maxSize),
                              .color = settings.colors[static_cast<std::size_t>(colour)]});
    }
}

void ParticleEmitter::onStep() {
    advance(world().time().deltaTime);
}

void ParticleEmitter::advance(float seconds) {
    // With drag 1 a step of 0.1 s keeps 0.9 of the velocity. The floor at 0 stops a long step from
    // reversing the motion.
    const float keep = std::max(0.0f, 1.0f - settings.drag * seconds);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity = p.velocity * keep - glm::vec2(0.0f, settings.gravity * seconds);
        p.position += p.velocity * seconds;
        p.angle += p.spin * seconds;
    }
    std::erase_if(particles_, [life = settings.life](const Particle& p) { return p.age >= life; });
}

void ParticleEmitter::draw(Canvas& canvas) const {
    const float fadeFrom = settings.life * (1.0f - settings.fadeOut);
    for (const Particle& p : particles_) {
        Color colour = p.color;
        // With life 1.5 and fadeOut 0.3 the fade starts at 1.05 s, and at 1.275 s half the alpha
        // is left.
        if (p.age > fadeFrom) {
            colour.a *= std::clamp((settings.life - p.age) / (settings.life - fadeFrom), 0.0f, 1.0f);
        }
        // Upright, turning about its vertical axis: the software rasteriser fills upright
        // rectangles several times faster than turned ones.
        const float turned = std::max(kThinnest, std::abs(std::cos(glm::radians(p.angle))));
        canvas.drawRect(p.position, {p.width * turned, p.width * 0.5f}, 0.0f, colour);
    }
}

} // namespace plat
