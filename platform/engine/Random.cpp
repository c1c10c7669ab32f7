/*
 * Draws uniform numbers from one shared engine, so the order of calls affects the results.
 */
#include "platform/engine/Random.h"

namespace plat {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // This distribution includes both ends: range(0, 3) picks from 0 to 2.
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(engine_);
}

float Random::value() {
    std::uniform_real_distribution<float> pick(0.0f, 1.0f);
    return pick(engine_);
}

} // namespace plat
