// The end-of-level panel's picture of what the player drew: the passing stroke and the points,
// scaled to fit the level picture's frame.
#include "tests/game/ScreenFixture.h"
#include "tests/platform/shapes/RecordingCanvas.h"

#include "game/LevelTemplateLoader.h"
#include "game/PassedStroke.h"
#include "game/StrokePicture.h"

#include <array>

namespace {

using kyrtest::LevelShape;

const LevelShape kTwoPoints{{{-2.0f, 0.0f}, {2.0f, 0.0f}}};

class PassedPicture : public kyrtest::ScreenFixture {
protected:
    void SetUp() override {
        loadLevels({kTwoPoints, kTwoPoints});
        startScreen();
    }
    const Kyrron::PassedStroke& passed() {
        return store.getOrAdd<Kyrron::PassedStroke>(Kyrron::LevelTemplateLoader::kPassedStroke);
    }
    kyrtest::RecordingCanvas drawn() {
        kyrtest::RecordingCanvas canvas;
        world.findFirst<Kyrron::StrokePicture>()->draw(canvas);
        return canvas;
    }
    plat::UiRect frame() { return world.findFirst<Kyrron::StrokePicture>()->frame->screenRect(); }
};

TEST_F(PassedPicture, APassingStrokeIsDrawnWithThePointsScaledToFitTheFrame) {
    // A miss first: only the stroke that passes is kept.
    stroke({-2.0f, 1.0f}, {2.0f, 1.0f}, 5);
    stroke({-2.0f, 0.0f}, {2.0f, 0.0f}, 9);
    ASSERT_TRUE(level()->IsEndGame);
    ASSERT_EQ(passed().stroke.size(), 9u);
    EXPECT_EQ(passed().stroke.front(), glm::vec2(-2.0f, 0.0f));
    EXPECT_EQ(passed().stroke.back(), glm::vec2(2.0f, 0.0f));
    EXPECT_EQ(passed().points, (std::vector<glm::vec2>{{-2.0f, 0.0f}, {2.0f, 0.0f}}));
    EXPECT_EQ(passed().color, level()->path->color);

    frames(60);
    const plat::UiRect rect = frame();
    const kyrtest::RecordingCanvas canvas = drawn();
    EXPECT_EQ(canvas.order, (std::vector<std::string>{"rect", "polyline", "disc", "disc"}));
    ASSERT_EQ(canvas.polylines.size(), 1u);
    const auto& line = canvas.polylines[0].points;
    ASSERT_EQ(line.size(), 9u);
    // The drawing spans 72% of the frame across, about its middle.
    EXPECT_NEAR(line.back().x - line.front().x, 0.72f * rect.size.x, 1e-3f);
    EXPECT_NEAR((line.front().x + line.back().x) * 0.5f, rect.center().x, 1e-3f);
    EXPECT_NEAR(line.front().y, rect.center().y, 1e-3f);
    EXPECT_EQ(canvas.discs[0].center, line.front());
    EXPECT_EQ(canvas.discs[1].center, line.back());
}

// A level whose pass reveals a figure shows that figure as its picture, framed on the figure's
// bounds (as the generator frames it): the stroke lies over it in place, with no ground of its own.
TEST_F(PassedPicture, OverARevealedFigureTheStrokeIsFramedAsTheFigureIs) {
    stroke({-2.0f, 0.0f}, {2.0f, 0.0f}, 9);
    ASSERT_TRUE(level()->IsEndGame);
    store.getOrAdd<Kyrron::PassedStroke>(Kyrron::LevelTemplateLoader::kPassedStroke).pictureBounds =
        std::array{glm::vec2(-4.0f, -1.0f), glm::vec2(4.0f, 3.0f)};
    frames(60);
    const plat::UiRect rect = frame();
    const kyrtest::RecordingCanvas canvas = drawn();
    EXPECT_EQ(canvas.order, (std::vector<std::string>{"polyline", "disc", "disc"}));
    const auto& line = canvas.polylines.at(0).points;
    // 4 of the figure's 8 units across, at 84% of the frame; the figure's middle (y = 1) is the
    // frame's, one unit above the stroke.
    EXPECT_NEAR(line.back().x - line.front().x, 0.5f * 0.84f * rect.size.x, 1e-3f);
    EXPECT_NEAR(line.front().y, rect.center().y + 0.84f * rect.size.x / 8.0f, 1e-3f);

    ASSERT_TRUE(clicked("Next"));
    frames(60);
    stroke({-2.0f, 0.0f}, {2.0f, 0.0f}, 9);
    EXPECT_FALSE(passed().pictureBounds) << "a level without a figure keeps none of the last one's";
}

TEST_F(PassedPicture, ASkippedLevelLeavesTheLevelsOwnPicture) {
    stroke({-2.0f, 0.0f}, {2.0f, 0.0f}, 9);
    ASSERT_TRUE(clicked("Next"));
    frames(60);
    content->forcePassLevel.Raise();
    EXPECT_TRUE(passed().stroke.empty()) << "not the stroke of the level before";
    frames(60);
    EXPECT_TRUE(drawn().order.empty());
}

} // namespace
