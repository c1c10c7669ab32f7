#pragma once
// The simulated players' random numbers: a small generator of its own (SplitMix64) and its own
// draws, because the standard library leaves its distributions' algorithms to each
// implementation, and the linter's verdict on a catalogue must not change with the build.
#include <cstdint>

namespace Kyrron {

class HandRandom {
public:
    explicit HandRandom(std::uint64_t seed) : state_(seed) {}

    // A seed for stream `index` of the generator seeded with `seed`: streams of neighbouring
    // indices are unrelated.
    static std::uint64_t streamSeed(std::uint64_t seed, std::uint64_t index);

    std::uint64_t next();
    // Uniform in [0, 1).
    float unit();
    float uniform(float low, float high) { return low + (high - low) * unit(); }
    bool chance(float probability) { return unit() < probability; }
    // Standard normal (mean 0, deviation 1).
    float normal();
    // Triangular between `low` and `high`, most often near `mode`.
    float triangular(float low, float mode, float high);

private:
    std::uint64_t state_;
};

} // namespace Kyrron
