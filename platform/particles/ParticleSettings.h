#pragma once
// How one burst of a particle emitter looks and moves, read from content:
//   {"count": 80, "life": 1.6, "speed": [5, 9], "spread": 30, "gravity": 9, "drag": 1.5,
//    "size": [0.1, 0.2], "spin": 540, "flutter": 2.5, "sway": 3, "fadeOut": 0.35, "seed": 7,
//    "shapes": ["rect", "circle", "triangle", "ribbon"], "colors": ["#FFC93CFF", "#E84A8AFF"]}
// Lengths are world units, times seconds, angles degrees. Each particle takes a speed, a size
// (the width; a rectangle is half as high), a shape and a colour at random.
#include "platform/engine/FieldReader.h"
#include "platform/render/Color.h"

#include <cstdint>
#include <vector>

namespace plat {

enum class ParticleShape { Rect, Circle, Triangle, Ribbon };

struct ParticleSettings {
    // A burst never holds more: what one frame can step and draw.
    static constexpr int kMaxCount = 2000;

    int count = 60;
    float life = 1.5f;
    float minSpeed = 4.0f;
    float maxSpeed = 8.0f;
    // Directions lie within this many degrees either side of the emitter's direction.
    float spread = 30.0f;
    // Downwards, in units per second squared.
    float gravity = 9.0f;
    // The share of the velocity lost per second.
    float drag = 1.0f;
    float minSize = 0.1f;
    float maxSize = 0.2f;
    // The largest turn per second, either way.
    float spin = 360.0f;
    // Tumbles per second about the particle's own axis, which narrows and widens it (0: none).
    float flutter = 0.0f;
    // How hard a tumbling particle is pushed sideways as it turns, in units per second squared.
    float sway = 0.0f;
    // The last share of the life over which a particle fades away.
    float fadeOut = 0.3f;
    std::uint32_t seed = 1;
    std::vector<ParticleShape> shapes{ParticleShape::Rect};
    std::vector<Color> colors{Color::white()};

    // Throws ContentError naming the file and the entry for a value out of its range.
    static ParticleSettings read(const FieldReader& fields);
};

} // namespace plat
