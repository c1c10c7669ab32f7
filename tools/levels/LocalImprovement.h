#pragma once
// Local improvement of a visiting order under any length measure: 2-opt (reverse a stretch) and
// or-opt (move a stretch of one to three points elsewhere), until neither shortens the path.
#include <functional>
#include <vector>

namespace Kyrron {

class LocalImprovement {
public:
    using Measure = std::function<float(const std::vector<int>&)>;

    static constexpr std::size_t kAnywhere = static_cast<std::size_t>(-1);

    // Improves `order` in place and returns its final length under `measure`. Moves reach at
    // most `reach` places along the order: measures too dear for the whole neighbourhood try
    // the near moves, which hold most of the gain.
    static float improve(std::vector<int>& order, const Measure& measure, int maxRounds = 50,
                         std::size_t reach = kAnywhere);

private:
    static bool twoOpt(std::vector<int>& order, const Measure& measure, float& current, std::size_t reach);
    static bool orOpt(std::vector<int>& order, const Measure& measure, float& current, std::size_t reach);
};

} // namespace Kyrron
