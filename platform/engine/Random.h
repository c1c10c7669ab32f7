#pragma once
// Seedable uniform random numbers; one generator per world so seeded runs repeat exactly.
#include <cstdint>
#include <random>

namespace plat {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1).
    float value();

private:
    std::mt19937 engine_;
};

} // namespace plat
