#pragma once
// The rules a catalogue's difficulty curve keeps, on the simulated players' first-try pass
// rates in play order (SimulatedPlayers): level 1 is passed by nearly everyone; after the
// teaching levels the curve only falls, gently, towards the hardest level, with a rest level
// (clearly easier than both its neighbours) every 8 to 12 levels; and no level drops far below
// its neighbours, except next to a rest.
#include <string>
#include <vector>

namespace Kyrron {

struct CurveFault {
    // 1-based.
    int level = 0;
    std::string message;
};

class DifficultyCurve {
public:
    // The levels that teach the game, which the ordering leaves where they are.
    static constexpr int kTeachingLevels = 10;
    static constexpr float kFirstLevelPass = 0.9f;
    // A rest is easier than both its neighbours by this, or by this share of what the easier
    // one leaves to a perfect score where that is less (up near 100 % no level can be 10 points
    // easier than its neighbours).
    static constexpr float kRestLift = 0.10f;
    static constexpr float kRestShareOfGap = 0.5f;
    static constexpr int kFewestBetweenRests = 8;
    static constexpr int kMostBetweenRests = 12;
    // No level is further than this below the mean of its two neighbours (a rest's neighbours
    // are, by design).
    static constexpr float kDeepestDip = 0.15f;
    // After the teaching levels, a level that is no rest is never this much easier than the
    // hardest level before it: the curve does not climb back.
    static constexpr float kHighestClimb = 0.10f;

    explicit DifficultyCurve(std::vector<float> passRates);

    // Every rule the curve breaks, by level.
    std::vector<CurveFault> faults() const;
    // Whether level `index` (0-based) is a rest.
    bool isRest(std::size_t index) const;
    // The numbers (1-based) of the rest levels.
    std::vector<int> restLevels() const;
    // The lift a rest needs over `neighbour`, the pass rate of its easier neighbour.
    static float restLift(float neighbour);

private:
    float neighbourMean(std::size_t index) const;
    // Further below its neighbours' mean than kDeepestDip, and no rest's neighbour.
    bool isDip(std::size_t index) const;
    void firstLevel(std::vector<CurveFault>& out) const;
    void dips(std::vector<CurveFault>& out) const;
    void restSpacing(std::vector<CurveFault>& out) const;
    void climbs(std::vector<CurveFault>& out) const;

    std::vector<float> rates_;
};

} // namespace Kyrron
