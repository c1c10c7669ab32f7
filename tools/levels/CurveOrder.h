#pragma once
// A play order for a catalogue from its levels' predicted first-try pass rates
// (SimulatedPlayers), made to keep the rules of DifficultyCurve: the teaching levels stay where
// they are; the others follow from the easiest to the hardest, with a rest level every
// kRestEvery levels. Each rest is the level nearest to twice the lift a rest needs over its
// neighbours, checked against the rules, so rests stand out without being the easiest levels
// of all. Levels of the same rate are taken in the order of their names, so the order depends on
// the levels alone, not on where they stood: ordering an ordered catalogue changes nothing.
#include <cstddef>
#include <string>
#include <vector>

namespace Kyrron {

class CurveOrder {
public:
    static constexpr std::size_t kRestEvery = 10;

    // Indices into `passRates`, in play order; `names` (as many, each different) decide between
    // levels of the same rate.
    static std::vector<std::size_t> arrange(const std::vector<float>& passRates,
                                            const std::vector<std::string>& names);
    // The rates of the levels in `order`.
    static std::vector<float> inOrder(const std::vector<float>& rates, const std::vector<std::size_t>& order);

private:
    CurveOrder(const std::vector<float>& rates, const std::vector<std::string>& names);

    std::vector<std::size_t> order() const;
    bool keepsTheRules(const std::vector<std::size_t>& order) const;
    // Makes rest `j` the level nearest its aim that still keeps the rules.
    void moderateRest(std::size_t j);
    void sortMain();
    // Easier, or as easy and first by name.
    bool before(std::size_t a, std::size_t b) const;

    const std::vector<float>& rates_;
    const std::vector<std::string>& names_;
    std::size_t teaching_ = 0;
    // Places (0-based) of the rests in the play order.
    std::vector<std::size_t> restPlaces_;
    std::vector<std::size_t> rests_;
    // The other levels after the teaching ones, easiest first.
    std::vector<std::size_t> main_;
};

} // namespace Kyrron
