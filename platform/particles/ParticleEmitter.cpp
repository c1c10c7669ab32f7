/*
 * Throws bursts of particles and steps and draws them from one shared vector: burst() appends,
 * advance() moves and removes, draw() only reads. Every random number is taken in burst(), so
 * flight itself has no randomness. Drag, gravity, sway, life and fade are read from the settings
 * at each step or draw, so changing them also affects particles already in flight. The other
 * settings reach only later bursts.
 */
#include "platform/particles/ParticleEmitter.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace plat {

namespace {

// A particle seen edge-on still shows as a sliver.
constexpr float kThinnest = 0.15f;

// Counter-clockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1).
glm::vec2 turned(glm::vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

} // namespace

// Each call uses up one random number, so an added or removed call shifts every later value of the
// sequence.
float ParticleEmitter::between(float low, float high) {
    return low + (high - low) * random_.value();
}

void ParticleEmitter::burst() {
    // With an unchanged seed the sequence runs on, so a second burst differs from the first;
    // clear() does not restart it.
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
        // The pick is used as an index unchecked, so both lists must hold at least one entry.
        const int colour = random_.range(0, static_cast<int>(settings.colors.size()));
        const int shape = random_.range(0, static_cast<int>(settings.shapes.size()));
        // Braced initialisers run in written order, which fixes the order of the random draws;
        // reordering the members changes the picture for a seed. A flutter of 2.5 gives 1.5 to 3.5
        // tumbles a second.
        particles_.push_back({.position = from,
                              .velocity = speed * glm::vec2(std::cos(heading), std::sin(heading)),
                              .angle = between(0.0f, 180.0f),
                              .spin = between(-settings.spin, settings.spin),
                              .tumble = between(0.0f, glm::two_pi<float>()),
                              .tumbleRate = glm::two_pi<float>() * settings.flutter * between(0.6f, 1.4f),
                              .age = 0.0f,
                              .width = between(settings.minSize, settings.maxSize),
                              .shape = settings.shapes[static_cast<std::size_t>(shape)],
                              .color = settings.colors[static_cast<std::size_t>(colour)]});
    }
}

void ParticleEmitter::onStep() {
    advance(world().time().deltaTime);
}

void ParticleEmitter::advance(float seconds) {
    // Floored at 0 so a long step stops a particle instead of reversing it: drag 1.5 over 0.1 s
    // keeps 0.85, over 1 s keeps 0.
    const float keep = std::max(0.0f, 1.0f - settings.drag * seconds);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.tumble += p.tumbleRate * seconds;
        // A tumbling piece of paper glides sideways one way, then the other.
        const glm::vec2 push(settings.sway * std::sin(p.tumble), -settings.gravity);
        // The new velocity moves the particle in this same step. With flutter 0 the tumble stays
        // at its random start, so sway is a steady push.
        p.velocity = p.velocity * keep + push * seconds;
        p.position += p.velocity * seconds;
        p.angle += p.spin * seconds;
    }
    std::erase_if(particles_, [life = settings.life](const Particle& p) { return p.age >= life; });
}

void ParticleEmitter::draw(Canvas& canvas) const {
    // Life 1.6 and fadeOut 0.35 start the fade at 1.04 s, and at 1.32 s half the alpha is left.
    // With fadeOut 0 the fade would start at the end of life, when advance() drops the particle.
    const float fadeFrom = settings.life * (1.0f - settings.fadeOut);
    for (const Particle& p : particles_) {
        Color colour = p.color;
        if (p.age > fadeFrom) {
            colour.a *= std::clamp((settings.life - p.age) / (settings.life - fadeFrom), 0.0f, 1.0f);
        }
        drawParticle(canvas, p, colour);
    }
}

void ParticleEmitter::drawParticle(Canvas& canvas, const Particle& p, Color colour) {
    const float across = std::max(kThinnest, std::abs(std::cos(p.tumble)));
    const float half = p.width * 0.5f;
    switch (p.shape) {
    case ParticleShape::Rect:
        canvas.drawRect(p.position, {p.width * across, half}, p.angle, colour);
        return;
    case ParticleShape::Circle:
        canvas.drawDisc(p.position, half * 0.7f, 0.0f, glm::two_pi<float>(), colour);
        return;
    case ParticleShape::Triangle: {
        std::array<glm::vec2, 3> corners{glm::vec2(0.0f, half), glm::vec2(-0.87f * half, -0.5f * half),
                                         glm::vec2(0.87f * half, -0.5f * half)};
        for (glm::vec2& corner : corners) {
            // Narrowed before it is turned, so the squeeze follows the particle's own x axis and
            // not the screen's.
            corner = p.position + turned({corner.x * across, corner.y}, p.angle);
        }
        canvas.drawPolygon(corners, colour);
        return;
    }
    case ParticleShape::Ribbon: {
        // A long strip that twists as it tumbles: its ends lean one way and then the other.
        const float lean = half * 0.6f * std::sin(p.tumble);
        // Measured from the centre: a width of 0.2 gives a strip 0.32 long and 0.06 thick.
        const float length = p.width * 0.8f;
        const float thin = half * 0.3f;
        const std::array<glm::vec2, 4> corners{
            glm::vec2(-length - lean, -thin), glm::vec2(length - lean, -thin), glm::vec2(length + lean, thin),
            glm::vec2(-length + lean, thin)};
        std::array<glm::vec2, 4> placed;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            placed[i] = p.position + turned(corners[i], p.angle);
        }
        canvas.drawPolygon(placed, colour);
        return;
    }
    }
}

} // namespace plat
