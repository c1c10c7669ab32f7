/*
 * Finds a short open path through a set of points, with free ends and no return leg. Small sets go
 * through a table over all subsets, larger ones through greedy paths that are then improved, with
 * the point count alone deciding. Either way the result lists indices into the points, and lengths
 * are straight distances between them.
 */
#include "tools/levels/VisitOrder.h"

#include "tools/levels/LocalImprovement.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <numeric>

namespace Kyrron {

namespace {

constexpr float kUnreached = std::numeric_limits<float>::infinity();

} // namespace

float VisitOrder::length(const std::vector<glm::vec2>& points, const std::vector<int>& order) {
    float total = 0.0f;
    for (std::size_t i = 1; i < order.size(); ++i) {
        total += glm::distance(points[static_cast<std::size_t>(order[i - 1])],
                               points[static_cast<std::size_t>(order[i])]);
    }
    return total;
}

std::vector<int> VisitOrder::shortest(const std::vector<glm::vec2>& points) {
    return points.size() <= kExactUpTo ? exact(points) : heuristic(points);
}

// Held-Karp over subsets for an open path with free ends: best[mask][j] is the shortest path
// that visits the points of `mask` and ends at j.
std::vector<int> VisitOrder::exact(const std::vector<glm::vec2>& points) {
    const std::size_t n = points.size();
    if (n == 0) {
        return {};
    }
    const std::size_t subsets = std::size_t{1} << n;
    // One row for each subset and one column for each end point: with 3 points, the set {0, 2} is
    // mask 5, and ending at 2 is entry 5 * 3 + 2 = 17. At 12 points that makes 4096 * 12 = 49152
    // entries.
    std::vector<float> best(subsets * n, kUnreached);
    std::vector<int> before(subsets * n, -1);
    for (std::size_t j = 0; j < n; ++j) {
        // Any point may start the path at no cost; its entry in before stays -1, which later ends
        // the walk back.
        best[(std::size_t{1} << j) * n + j] = 0.0f;
    }
    // Adding a point always gives a larger mask, so rising order means each entry is final by the
    // time it is read.
    for (std::size_t mask = 1; mask < subsets; ++mask) {
        for (std::size_t j = 0; j < n; ++j) {
            const float here = best[mask * n + j];
            if (here == kUnreached) {
                continue;
            }
            for (std::size_t k = 0; k < n; ++k) {
                if ((mask >> k) & 1u) {
                    continue;
                }
                const std::size_t next = (mask | (std::size_t{1} << k)) * n + k;
                const float through = here + glm::distance(points[j], points[k]);
                if (through < best[next]) {
                    best[next] = through;
                    before[next] = static_cast<int>(j);
                }
            }
        }
    }
    std::size_t mask = subsets - 1;
    std::size_t end = 0;
    for (std::size_t j = 1; j < n; ++j) {
        if (best[mask * n + j] < best[mask * n + end]) {
            end = j;
        }
    }
    std::vector<int> order;
    for (int at = static_cast<int>(end); at >= 0;) {
        order.push_back(at);
        // Read before the point leaves the mask, because the entry belongs to the set that still
        // holds it. For the path 0, 1, 2 the walk goes through masks 7, 3 and 1, then meets -1.
        const int previous = before[mask * n + static_cast<std::size_t>(at)];
        mask &= ~(std::size_t{1} << static_cast<std::size_t>(at));
        at = previous;
    }
    std::reverse(order.begin(), order.end());
    return order;
}

// Nearest neighbour from a few starts, each improved by 2-opt and or-opt; the shortest wins.
std::vector<int> VisitOrder::heuristic(const std::vector<glm::vec2>& points) {
    const auto measure = [&](const std::vector<int>& order) { return length(points, order); };
    std::vector<int> best;
    float bestLength = kUnreached;
    // Spreads the starts over the list: 24 points give a stride of 4 and starts 0, 4, 8, 12, 16
    // and 20. The floor of 1 keeps the loop advancing.
    const std::size_t stride = std::max<std::size_t>(1, points.size() / kStarts);
    for (std::size_t start = 0; start < points.size(); start += stride) {
        std::vector<int> order{static_cast<int>(start)};
        std::vector<int> left(points.size());
        std::iota(left.begin(), left.end(), 0);
        // Erasing by position works here because each index still sits at its own place.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(start));
        while (!left.empty()) {
            const glm::vec2 from = points[static_cast<std::size_t>(order.back())];
            const auto nearest = std::min_element(left.begin(), left.end(), [&](int a, int b) {
                return glm::distance(from, points[static_cast<std::size_t>(a)]) <
                       glm::distance(from, points[static_cast<std::size_t>(b)]);
            });
            // Copied out before the erase, which invalidates the iterator.
            order.push_back(*nearest);
            left.erase(nearest);
        }
        const float found = LocalImprovement::improve(order, measure);
        if (found < bestLength) {
            bestLength = found;
            best = order;
        }
    }
    return best;
}

} // namespace Kyrron
