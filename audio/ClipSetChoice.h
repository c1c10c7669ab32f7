#pragma once
// The weighted choice of one clip set of a group, shared by music and sound-effect playback.
// Split in a draw and a pick because music draws on every play even when a preloaded set wins.
// Weights are whole numbers; the catalogue loader keeps them non-negative and their total within int.
#include "platform/engine/Random.h"

#include <vector>

namespace Vyn::Audio {

class ClipSetChoice {
public:
    static constexpr int kNone = -1;

    // A uniform integer in [0, total weight); 0 when the total is 0.
    template <class Set> static int draw(const std::vector<Set>& sets, plat::Random& random) {
        int total = 0;
        for (const Set& set : sets) {
            total += set.weight;
        }
        return random.range(0, total);
    }

    // The index of the first set whose running weight exceeds r, or kNone.
    template <class Set> static int pick(const std::vector<Set>& sets, int r) {
        int running = 0;
        for (std::size_t i = 0; i < sets.size(); ++i) {
            running += sets[i].weight;
            if (r < running) {
                return static_cast<int>(i);
            }
        }
        return kNone;
    }

    template <class Set> static int choose(const std::vector<Set>& sets, plat::Random& random) {
        return pick(sets, draw(sets, random));
    }
};

} // namespace Vyn::Audio
