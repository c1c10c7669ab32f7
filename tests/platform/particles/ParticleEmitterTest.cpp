/*
 * Fires bursts from particle emitters with simple numbers, steps time and compares what reaches a
 * recording canvas with positions, widths and alphas worked out by hand. Time moves either through
 * advance, by a chosen step, or through world frames, which step the emitters themselves. Each
 * particle test changes the settings first, then bursts, steps and draws. The rest feeds JSON to
 * the settings reader, which must either throw a content error naming the field and the file or
 * fill in defaults for what was left out.
 */
#include "platform/particles/ParticleEmitter.h"
#include "platform/engine/ContentError.h"
#include "tests/platform/shapes/RecordingCanvas.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class Particles : public kyrtest::TestWorld {
protected:
    // Gravity and drag are switched off so that a particle moves in a straight line at its
    // starting speed unless a test turns a force on. With a life of one second, elapsed seconds
    // are also the share of life used up. Settings not set here keep their defaults.
    plat::ParticleEmitter& emitter(glm::vec2 at = {1.0f, 2.0f}) {
        auto& made = world.createObject("Cannon").addComponent<plat::ParticleEmitter>();
        made.transform().setPosition2D(at);
        made.settings.count = 20;
        made.settings.life = 1.0f;
        made.settings.gravity = 0.0f;
        made.settings.drag = 0.0f;
        return made;
    }

    // Draws onto a fresh canvas each time, so the result holds one moment only. Discs and polygons
    // are left out: callers that take front() need at least one living particle drawn as a
    // rectangle.
    static std::vector<kyrtest::DrawnRect> drawn(const plat::ParticleEmitter& e) {
        kyrtest::RecordingCanvas canvas;
        e.draw(canvas);
        return canvas.rects;
    }
};

TEST_F(Particles, ABurstFliesFromTheEmitterWithinItsSpreadAndIsGoneAfterItsLife) {
    auto& cannon = emitter();
    cannon.direction = 0.0f;
    cannon.settings.spread = 30.0f;
    // Equal limits leave one possible speed, so the distance flown can be checked exactly: 2 units
    // a second for 0.5 s is 1 unit.
    cannon.settings.minSpeed = cannon.settings.maxSpeed = 2.0f;
    cannon.burst();
    ASSERT_EQ(cannon.aliveCount(), 20u);
    for (const auto& rect : drawn(cannon)) {
        EXPECT_EQ(rect.center, glm::vec2(1.0f, 2.0f));
    }
    cannon.advance(0.5f);
    for (const auto& rect : drawn(cannon)) {
        const glm::vec2 moved = rect.center - glm::vec2(1.0f, 2.0f);
        EXPECT_NEAR(glm::length(moved), 1.0f, 1e-4f);
        // At 1 unit from the start, a direction 30 degrees off +x still has x = cos 30 = 0.866, so
        // anything below 0.86 has left the spread.
        EXPECT_GT(moved.x, 0.86f) << "within 30 degrees of +x";
    }
    // The age is now 0.5 + 0.49 = 0.99 s, just short of the life of 1 s; the next step takes it to
    // 1.01 s.
    cannon.advance(0.49f);
    EXPECT_EQ(cannon.aliveCount(), 20u);
    cannon.advance(0.02f);
    EXPECT_EQ(cannon.aliveCount(), 0u);
}

TEST_F(Particles, GravityPullsDownAndDragSlowsThem) {
    auto& falling = emitter();
    falling.settings.spread = 0.0f;
    // Without a starting speed, gravity alone can move the particles.
    falling.settings.minSpeed = falling.settings.maxSpeed = 0.0f;
    falling.settings.gravity = 10.0f;
    falling.burst();
    falling.advance(0.1f);
    // The second step makes the check independent of whether a step moves a particle before or
    // after changing its speed: moved first, it would still be at y = 2 after one step.
    falling.advance(0.1f);
    EXPECT_LT(drawn(falling).front().center.y, 2.0f);

    auto& slowed = emitter();
    slowed.direction = 0.0f;
    slowed.settings.spread = 0.0f;
    slowed.settings.minSpeed = slowed.settings.maxSpeed = 2.0f;
    slowed.settings.drag = 2.0f;
    slowed.burst();
    slowed.advance(0.25f);
    // Without drag it would have covered 2 * 0.25 = 0.5 units from its start at x = 1.
    EXPECT_LT(drawn(slowed).front().center.x - 1.0f, 0.5f) << "slower than without drag";
}

TEST_F(Particles, TheyFadeOverTheLastShareOfTheirLife) {
    auto& cannon = emitter();
    // The fade takes the last half of a life of 1 s. At 0.4 s it has not begun; at 0.4 + 0.35 =
    // 0.75 s a quarter of the life is left out of the fading half, so alpha is 0.25 / 0.5 = 0.5.
    cannon.settings.fadeOut = 0.5f;
    cannon.burst();
    cannon.advance(0.4f);
    EXPECT_FLOAT_EQ(drawn(cannon).front().color.a, 1.0f);
    cannon.advance(0.35f);
    EXPECT_NEAR(drawn(cannon).front().color.a, 0.5f, 1e-4f);
}

// Both emitters stand at the same place with the same settings, so equality is exact: one
// emitter's burst must not disturb the random choices of the other. Two colours are given so that
// the choice of colour is compared as well.
TEST_F(Particles, TheSameSettingsGiveTheSameBurstsAndTheStepMovesThem) {
    auto& first = emitter();
    auto& second = emitter();
    for (auto* e : {&first, &second}) {
        e->settings.colors = {plat::Color::white(), plat::Color::black()};
        e->burst();
    }
    frames(10);
    const auto a = drawn(first);
    const auto b = drawn(second);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].center, b[i].center);
        EXPECT_EQ(a[i].size, b[i].size);
        EXPECT_EQ(a[i].color, b[i].color);
    }
    EXPECT_NE(a.front().center, glm::vec2(1.0f, 2.0f)) << "the frames stepped them";
    EXPECT_NE(a.front().center, a.back().center) << "each takes its own direction";
}

// Each shape is drawn as what it is, and a tumbling particle narrows as it shows its edge and is
// pushed sideways as it turns, one way and then the other.
TEST_F(Particles, ShapesAreDrawnAsThemselvesAndATumblingParticleNarrowsAndSways) {
    auto& cannon = emitter();
    cannon.settings.shapes = {plat::ParticleShape::Rect, plat::ParticleShape::Circle,
                              plat::ParticleShape::Triangle, plat::ParticleShape::Ribbon};
    // Four shapes share 200 particles, about 50 each, so a floor of 20 leaves wide room for an
    // uneven draw. The sum below shows that each particle is drawn as exactly one shape.
    cannon.settings.count = 200;
    cannon.burst();
    kyrtest::RecordingCanvas canvas;
    cannon.draw(canvas);
    // Triangles and ribbons both arrive as polygons and are told apart by their number of corners.
    auto corners = [&](std::size_t n) {
        return std::count_if(canvas.polygons.begin(), canvas.polygons.end(),
                             [n](const kyrtest::DrawnPolygon& p) { return p.corners.size() == n; });
    };
    EXPECT_GT(canvas.rects.size(), 20u);
    EXPECT_GT(canvas.discs.size(), 20u);
    EXPECT_GT(corners(3), 20) << "triangles";
    EXPECT_GT(corners(4), 20) << "ribbons";
    EXPECT_EQ(canvas.rects.size() + canvas.discs.size() + canvas.polygons.size(), 200u);
    // No time has passed since the burst, so these angles are the ones the particles start with.
    // Multiples of 90 degrees are not counted, since they leave the sides along the axes.
    const auto turned =
        std::count_if(canvas.rects.begin(), canvas.rects.end(),
                      [](const kyrtest::DrawnRect& r) { return std::fmod(r.angleDegrees, 90.0f) != 0.0f; });
    EXPECT_GT(turned, 0) << "rectangles turn in the plane";

    auto& tumbling = emitter();
    tumbling.settings.count = 1;
    tumbling.settings.life = 3.0f;
    tumbling.settings.spread = 0.0f;
    // With no speed and no gravity, sway is the only thing left that can move the particle
    // sideways.
    tumbling.settings.minSpeed = tumbling.settings.maxSpeed = 0.0f;
    tumbling.settings.flutter = 1.0f;
    tumbling.settings.sway = 4.0f;
    tumbling.burst();
    float narrowest = 1e9f;
    float widest = 0.0f;
    // Both extremes start at the emitter's x, so each check below passes only if the particle
    // really went to that side.
    float left = 1.0f;
    float right = 1.0f;
    // 120 steps of 1/60 s make 2 s, within the life of 3 s, so there is a rectangle for front() at
    // every step.
    for (int step = 0; step < 120; ++step) {
        tumbling.advance(1.0f / 60.0f);
        const kyrtest::DrawnRect r = drawn(tumbling).front();
        narrowest = std::min(narrowest, r.size.x);
        widest = std::max(widest, r.size.x);
        left = std::min(left, r.center.x);
        right = std::max(right, r.center.x);
    }
    EXPECT_LT(narrowest, widest * 0.3f);
    EXPECT_LT(left, 1.0f - 0.01f);
    EXPECT_GT(right, 1.0f + 0.01f);
}

struct BrokenSettings {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    const char* json;
    // A piece of text the error must contain: the field's name, with an index where one element of
    // a list is at fault.
    const char* message;
};

class BrokenParticleSettings : public ::testing::TestWithParam<BrokenSettings> {};

TEST_P(BrokenParticleSettings, AreContentErrorsNamingTheEntry) {
    const nlohmann::json json = nlohmann::json::parse(GetParam().json);
    try {
        plat::ParticleSettings::read(plat::FieldReader(json, "fx.json", "particles"));
        // Reached only when read throws nothing. An exception of another type is not caught here
        // and fails the test through GoogleTest.
        FAIL() << "accepted " << GetParam().json;
    } catch (const plat::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("fx.json"), std::string::npos) << e.what();
    }
}

// Each entry holds a single field, so the error can only come from that one.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenParticleSettings,
    ::testing::Values(BrokenSettings{"NegativeCount", R"({"count": -1})", "count"},
                      BrokenSettings{"HugeCount", R"({"count": 1000000})", "count"},
                      BrokenSettings{"NoLife", R"({"life": 0})", "life"},
                      BrokenSettings{"SpeedsTheWrongWayRound", R"({"speed": [5, 2]})", "speed"},
                      BrokenSettings{"SizeNotAPair", R"({"size": 3})", "size"},
                      BrokenSettings{"FadeBeyondTheLife", R"({"fadeOut": 1.5})", "fadeOut"},
                      BrokenSettings{"NoColours", R"({"colors": []})", "colors"},
                      BrokenSettings{"BadColour", R"({"colors": ["red"]})", "colors[0]"},
                      BrokenSettings{"UnknownShape", R"({"shapes": ["star"]})", "shapes[0]"},
                      BrokenSettings{"NoShapes", R"({"shapes": []})", "shapes"},
                      BrokenSettings{"NegativeFlutter", R"({"flutter": -1})", "flutter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSettingsRead, FieldsLeftOutKeepTheirDefaults) {
    const nlohmann::json json = nlohmann::json::parse(R"({"count": 5, "colors": ["#FF000080"]})");
    const plat::ParticleSettings s = plat::ParticleSettings::read(plat::FieldReader(json, "fx.json"));
    EXPECT_EQ(s.count, 5);
    EXPECT_EQ(s.life, plat::ParticleSettings{}.life);
    ASSERT_EQ(s.colors.size(), 1u);
    // The last two hex digits are the alpha: 0x80 is 128, giving 128 / 255, about 0.502.
    EXPECT_NEAR(s.colors[0].a, 128.0f / 255.0f, 1e-6f);
}

} // namespace
