#pragma once
// The order in which a stroke visits a level's target points: the shortest open path through
// their centres, found exactly for small counts and by a heuristic with local improvement beyond.
#include <glm/vec2.hpp>

#include <vector>

namespace Kyrron {

class VisitOrder {
public:
    // Counts up to this are searched exactly (the search grows as 2^n n^2).
    static constexpr std::size_t kExactUpTo = 12;
    // Beyond it, the heuristic grows paths from this many starting points spread over the list.
    static constexpr std::size_t kStarts = 6;

    // Indices into `points`, each once; empty for no points.
    static std::vector<int> shortest(const std::vector<glm::vec2>& points);
    // The length of the open path through `points` in `order`.
    static float length(const std::vector<glm::vec2>& points, const std::vector<int>& order);

private:
    static std::vector<int> exact(const std::vector<glm::vec2>& points);
    static std::vector<int> heuristic(const std::vector<glm::vec2>& points);
};

} // namespace Kyrron
