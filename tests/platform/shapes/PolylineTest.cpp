/*
 * Checks how a polyline stores its points and how they reach the canvas. Points are appended one
 * by one in 3D or replaced as a whole from a 2D list; draw() then hands them over in 2D, passed
 * through the object's transform unless worldSpace is set.
 */
#include "tests/platform/shapes/RecordingCanvas.h"
#include "tests/support/TestWorld.h"

#include "platform/shapes/Polyline.h"

#include <glm/gtc/constants.hpp>

#include <array>

namespace {

using glm::vec2;
using glm::vec3;

class PolylineTest : public kyrtest::TestWorld {
protected:
    plat::Polyline& line = world.createObject("path").addComponent<plat::Polyline>();
    kyrtest::RecordingCanvas canvas;
};

TEST_F(PolylineTest, AppendAddsOnePointAndReplaceSetsTheWholeListAtZeroDepth) {
    line.appendPoint({1, 2, 3});
    line.appendPoint({4, 5, 6});
    ASSERT_EQ(line.points().size(), 2u);
    EXPECT_EQ(line.points()[1], vec3(4, 5, 6));

    const std::array<vec2, 3> three = {vec2(7, 8), vec2(9, 10), vec2(11, 12)};
    line.setPoints(three);
    ASSERT_EQ(line.points().size(), 3u);
    EXPECT_EQ(line.points()[0], vec3(7, 8, 0));
    EXPECT_EQ(line.points()[2], vec3(11, 12, 0));

    line.setPoints(std::span<const vec2>(three).first(1));
    ASSERT_EQ(line.points().size(), 1u) << "a shorter list drops the old tail";
    EXPECT_EQ(line.points()[0], vec3(7, 8, 0));
}

TEST_F(PolylineTest, ReplacingWithinTheCapacityKeepsTheSameStorage) {
    std::vector<vec2> path(300, vec2(0));
    line.setPoints(path);
    const vec3* storage = line.points().data();
    for (int i = 0; i < 5; ++i) {
        path[i] = vec2(float(i), 1);
        // The list has 300 points on each call, so the storage from the first call is large
        // enough; an unchanged data() pointer shows that nothing was reallocated.
        line.setPoints(path);
    }
    EXPECT_EQ(line.points().data(), storage);
    EXPECT_EQ(line.points()[4], vec3(4, 1, 0));
}

TEST_F(PolylineTest, PointsAreLocalToTheObjectUnlessWorldSpace) {
    line.object().transform().setLocalPosition({1, 2, 0});
    line.object().transform().setLocalScale({2, 2, 1});
    line.object().transform().setAngle2D(90.0f);
    line.thickness = 0.2f;
    line.color = plat::Color{1, 0, 0, 1};
    line.appendPoint({0, 0, 0});
    line.appendPoint({1, 0, 0});

    line.draw(canvas);
    ASSERT_EQ(canvas.polylines.size(), 1u);
    const kyrtest::DrawnPolyline& local = canvas.polylines[0];
    EXPECT_EQ(local.points[0], vec2(1, 2));
    // (1, 0) scales to (2, 0), turns 90 degrees to (0, 2) and moves by (1, 2) to (1, 4). The
    // thickness below is not scaled.
    EXPECT_NEAR(local.points[1].x, 1.0f, 1e-5);
    EXPECT_NEAR(local.points[1].y, 4.0f, 1e-5);
    EXPECT_EQ(local.thickness, 0.2f);
    EXPECT_EQ(local.color, (plat::Color{1, 0, 0, 1}));

    line.worldSpace = true;
    line.draw(canvas);
    // Index 1, because the canvas still holds the first draw at index 0.
    EXPECT_EQ(canvas.polylines[1].points, (std::vector<vec2>{vec2(0, 0), vec2(1, 0)}));
}

TEST_F(PolylineTest, AnEmptyLineDrawsNothingAndOnePointDrawsADot) {
    line.draw(canvas);
    // The order list gets an entry for a call of any shape, so this also rules out a polyline
    // drawn with no points.
    EXPECT_TRUE(canvas.order.empty());
    line.appendPoint({1, 1, 0});
    line.draw(canvas);
    ASSERT_EQ(canvas.polylines.size(), 1u);
    EXPECT_EQ(canvas.polylines[0].points, (std::vector<vec2>{vec2(1, 1)}));
}

} // namespace
