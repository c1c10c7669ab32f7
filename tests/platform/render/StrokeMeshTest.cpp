#include "platform/render/StrokeMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace {

using glm::vec2;
using Points = std::vector<vec2>;

constexpr float kPixelsPerUnit = 128.0f;

// Projects p onto the segment and clamps the result to its ends. For a = (0, 0), b = (2, 0), p =
// (3, 1) the projection is 6 / 4 = 1.5, clamped to 1, so the distance is measured to b and is
// about 1.41. A segment of no length is treated as the point a, which avoids dividing by zero.
float distanceToSegment(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    const float along =
        glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + along * ab));
}

float distanceToLine(vec2 p, const Points& line) {
    // Starting from the first point makes a line of one point work, as the loop then has no
    // segment. The line must not be empty.
    float best = glm::length(p - line.front());
    for (std::size_t i = 1; i < line.size(); ++i) {
        best = std::min(best, distanceToSegment(p, line[i - 1], line[i]));
    }
    return best;
}

// Each side value tells on which side of an edge p lies. Mixed signs mean outside, so either
// winding works and points on an edge count as inside. For (0, 0), (1, 0), (0, 1) the point (1, 1)
// gives 1 for the first edge and -1 for the second, hence outside.
bool inTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    auto side = [](vec2 o, vec2 u, vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// How many of the triangles cover p.
int coverings(const plat::StrokeMesh& mesh, std::span<const int> indices, vec2 p) {
    const auto at = [&](int i) { return mesh.positions()[static_cast<std::size_t>(i)]; };
    int count = 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        count += inTriangle(p, at(indices[t]), at(indices[t + 1]), at(indices[t + 2])) ? 1 : 0;
    }
    return count;
}

bool covers(const plat::StrokeMesh& mesh, vec2 p) {
    return coverings(mesh, mesh.indices(), p) > 0;
}

struct Shape {
    std::string name;
    Points points;
    // Where the line runs back along itself its two rims meet outside the strip.
    bool foldsBack = false;
};

class StrokeShapes : public ::testing::TestWithParam<Shape> {};

// The mesh is the set of points within half the thickness of the line: round caps, round (or
// nearly round) joins, nothing outside. A thin band round the edge is left to the rounding of
// the circles into segments.
TEST_P(StrokeShapes, CoverWhatIsWithinHalfTheThicknessOfTheLine) {
    const Points& line = GetParam().points;
    constexpr float thickness = 0.2f;
    plat::StrokeMesh mesh;
    mesh.update(line, thickness, kPixelsPerUnit);
    int checked = 0;
    for (float x = -1.5f; x <= 1.5f; x += 0.0173f) {
        for (float y = -1.5f; y <= 1.5f; y += 0.0173f) {
            const float d = distanceToLine({x, y}, line);
            // Skips distances from 0.09 to 0.11, the band where segments standing in for a circle
            // may differ from the true edge.
            if (std::abs(d - thickness * 0.5f) < 0.01f) {
                continue;
            }
            ASSERT_EQ(covers(mesh, {x, y}), d < thickness * 0.5f)
                << "at (" << x << ", " << y << "), " << d << " from the line";
            ++checked;
        }
    }
    // The grid has about 174 * 174 points, some 30000; this makes sure that the skipped band did
    // not swallow most of them.
    EXPECT_GT(checked, 20000);
}

// With a feather the strip stops half of it inside the edge and the rim carries on half of it
// outside, its inner vertices opaque and its outer ones clear. The rim runs along the outline once:
// a rim drawn again round every cap and join would blend twice there; only the inner corner of a
// sharp turn, a square of the feather's width, is left to overlap, and a line folding back on
// itself. No edge vertex lies further out than its edge.
TEST_P(StrokeShapes, AFeatherIsARimAlongTheOutlineOnceRound) {
    const Points& line = GetParam().points;
    constexpr float thickness = 0.2f;
    constexpr float feather = 0.03f;
    constexpr float margin = 0.004f;
    plat::StrokeMesh mesh;
    mesh.update(line, thickness, kPixelsPerUnit, feather);
    int inBand = 0;
    int twice = 0;
    vec2 low = line.front();
    vec2 high = line.front();
    for (vec2 p : line) {
        low = glm::min(low, p - thickness);
        high = glm::max(high, p + thickness);
    }
    for (float x = low.x; x <= high.x; x += 0.0071f) {
        for (float y = low.y; y <= high.y; y += 0.0071f) {
            const float outside = distanceToLine({x, y}, line) - thickness * 0.5f;
            if (outside < -feather * 0.5f - margin) {
                ASSERT_TRUE(covers(mesh, {x, y})) << "at (" << x << ", " << y << ")";
            } else if (outside > feather * 0.5f + margin) {
                ASSERT_FALSE(covers(mesh, {x, y})) << "at (" << x << ", " << y << ")";
                ASSERT_EQ(coverings(mesh, mesh.rimIndices(), {x, y}), 0) << "at (" << x << ", " << y << ")";
            } else if (std::abs(outside) < feather * 0.5f - margin && !covers(mesh, {x, y})) {
                const int rims = coverings(mesh, mesh.rimIndices(), {x, y});
                ASSERT_GE(rims, 1) << "at (" << x << ", " << y << ")";
                ++inBand;
                twice += rims > 1 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(inBand, 100);
    if (!GetParam().foldsBack) {
        EXPECT_LT(twice * 100, inBand) << twice << " of " << inBand << " rim points are blended twice";
    }
    for (std::size_t i = 0; i < mesh.positions().size(); ++i) {
        const float outside = distanceToLine(mesh.positions()[i], line) - thickness * 0.5f;
        const float expected = mesh.opacities()[i] == 0.0f ? feather * 0.5f : -feather * 0.5f;
        if (mesh.normals()[i] != vec2(0.0f)) {
            ASSERT_LE(outside, expected + 0.002f) << "vertex " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Mesh, StrokeShapes,
                         ::testing::Values(Shape{"Dot", {vec2(0.3f, -0.2f)}},
                                           Shape{"Straight", {vec2(-1, 0), vec2(1, 0.5f)}},
                                           Shape{"RightAngle", {vec2(-1, -1), vec2(0.5f, -1), vec2(0.5f, 1)}},
                                           Shape{"HairpinAndRepeats",
                                                 {vec2(-1, 0), vec2(1, 0), vec2(1, 0), vec2(-0.5f, 0.12f)},
                                                 true},
                                           Shape{"GentleArc",
                                                 [] {
                                                     Points arc;
                                                     for (int i = 0; i <= 60; ++i) {
                                                         const float a = 3.0f * static_cast<float>(i) / 60.0f;
                                                         arc.push_back({std::cos(a), std::sin(a)});
                                                     }
                                                     return arc;
                                                 }()}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return info.param.name; });

// What the stroke's buffer goes through: the tail collapsing onto a moving head, the buffer
// scrolling, a shorter list, a new thickness. Each update must give what a fresh mesh gives.
TEST(StrokeMesh, UpdatingGivesTheMeshOfTheNewPointsWhateverCameBefore) {
    std::vector<Points> steps;
    Points buffer(12, vec2(0.1f, 0.1f));
    for (int head = 1; head < 12; ++head) {
        const vec2 at(0.1f + 0.05f * static_cast<float>(head), 0.1f + (head % 4 == 0 ? 0.3f : 0.0f));
        // All points from head onwards sit on the head, as in a stroke whose tail has not spread
        // yet. Heads 4 and 8 jump up by 0.3, which puts sharp corners into the line.
        std::fill(buffer.begin() + head, buffer.end(), at);
        steps.push_back(buffer);
    }
    // Scrolls by one: the oldest point goes round to the back and is overwritten there by the new
    // head.
    std::rotate(buffer.begin(), buffer.begin() + 1, buffer.end());
    buffer.back() = vec2(1.2f, 0.9f);
    steps.push_back(buffer);
    steps.push_back(Points(buffer.begin(), buffer.begin() + 5));
    steps.push_back(Points(buffer.begin(), buffer.begin() + 7));

    plat::StrokeMesh kept;
    for (const Points& points : steps) {
        kept.update(points, 0.16f, kPixelsPerUnit);
        plat::StrokeMesh fresh;
        fresh.update(points, 0.16f, kPixelsPerUnit);
        // Compared exactly, without tolerance, so anything left over from earlier, longer or
        // different lines shows up.
        ASSERT_EQ(std::vector<vec2>(kept.positions().begin(), kept.positions().end()),
                  std::vector<vec2>(fresh.positions().begin(), fresh.positions().end()));
        ASSERT_EQ(std::vector<int>(kept.indices().begin(), kept.indices().end()),
                  std::vector<int>(fresh.indices().begin(), fresh.indices().end()));
    }
    kept.update(steps.back(), 0.3f, kPixelsPerUnit);
    plat::StrokeMesh thicker;
    thicker.update(steps.back(), 0.3f, kPixelsPerUnit);
    EXPECT_EQ(kept.positions().size(), thicker.positions().size());
    // Half of 0.3 is 0.15, so a point 0.14 above the start is covered; with the earlier 0.16 the
    // reach would be just 0.08.
    EXPECT_TRUE(covers(kept, steps.back().front() + vec2(0.0f, 0.14f))) << "the new thickness is used";

    kept.update({}, 0.3f, kPixelsPerUnit);
    EXPECT_TRUE(kept.empty());
}

// A smooth line costs two vertices a point, not a disc a point.
TEST(StrokeMesh, ASmoothLineIsAStripWithTwoVerticesAPoint) {
    Points line;
    for (int i = 0; i < 300; ++i) {
        const float t = static_cast<float>(i) / 299.0f;
        line.push_back({2.0f * t, 0.5f * std::sin(3.0f * t)});
    }
    plat::StrokeMesh mesh;
    mesh.update(line, 0.16f, kPixelsPerUnit);
    // For 300 points the limits are 660 vertices and 1950 indices: two vertices and two triangles
    // a point, with a little room for the caps.
    EXPECT_LT(mesh.positions().size(), 2 * line.size() + 60);
    EXPECT_LT(mesh.indices().size(), 6 * line.size() + 150);
}

} // namespace
