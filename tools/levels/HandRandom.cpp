#include "tools/levels/HandRandom.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace Kyrron {

std::uint64_t HandRandom::streamSeed(std::uint64_t seed, std::uint64_t index) {
    HandRandom mixer(seed ^ (index * 0xD1B54A32D192ED03ull));
    return mixer.next();
}

std::uint64_t HandRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float HandRandom::unit() {
    // The top 24 bits: every value exactly representable, 1 never reached.
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

// Box-Muller, one of the pair: the simulation draws few enough that the other is not worth keeping.
float HandRandom::normal() {
    const float u = 1.0f - unit(); // (0, 1], so the logarithm is finite
    const float v = unit();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(glm::two_pi<float>() * v);
}

float HandRandom::triangular(float low, float mode, float high) {
    const float u = unit();
    const float split = (mode - low) / (high - low);
    return u < split ? low + std::sqrt(u * (high - low) * (mode - low))
                     : high - std::sqrt((1.0f - u) * (high - low) * (high - mode));
}

} // namespace Kyrron
