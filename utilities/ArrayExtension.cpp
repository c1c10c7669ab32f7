#include "utilities/ArrayExtension.h"

#include "platform/engine/World.h"

#include <algorithm>

int ArrayExtension::findIndex(std::span<const std::string> array, std::string_view v) {
    const auto match = std::find(array.begin(), array.end(), v);
    return match == array.end() ? 0 : static_cast<int>(match - array.begin());
}

int ArrayExtension::randomBelow(int bound) {
    // The shuffles are static helpers over plain ranges, with no object to ask: they draw from
    // the run's world, so a run stays repeatable from its seed.
    return plat::World::current().random().range(0, bound);
}
