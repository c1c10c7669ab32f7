// The picture a pass reveals: hidden while the level is played, inked along its outline, then
// filled even-odd from the bottom up; and its template field, checked when the level is read.
#include "game/PictureReveal.h"
#include "game/LevelTemplateLoader.h"
#include "tests/platform/shapes/RecordingCanvas.h"
#include "tests/support/LevelFiles.h"
#include "tests/support/TestWorld.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/ContentError.h"

#include <array>
#include <glm/geometric.hpp>

#include <cmath>

namespace {

using Lines = std::vector<std::vector<glm::vec2>>;

// Closed rings: the first point is repeated at the end. The square has side 2, area 4 and an
// outline 8 units long.
const std::vector<glm::vec2> kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
// Side 1 and area 1, lying wholly inside kSquare with a margin of 0.5 on each side.
const std::vector<glm::vec2> kHole{{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}, {0.5f, 0.5f}};
constexpr plat::Color kFill{1, 0, 0, 1};

// Sums the straight segments between neighbouring points. An empty line or a single point gives 0,
// because the loop starts at the second point.
float lengthOf(const std::vector<glm::vec2>& line) {
    float length = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        length += glm::distance(line[i - 1], line[i]);
    }
    return length;
}

// Outlives the world, whose objects leave it as they go.
struct PassSignal {
    plat::GameSignal passed;
    Kyrron::PassedStroke shown;
};

// The order of the bases matters. Bases are destroyed in reverse, so the world goes first while
// the signal and the stroke still exist; swapping them would leave the world's objects with
// references to dead members.
class Reveal : public PassSignal, public kyrtest::TestWorld {
protected:
    // The test holds both ends of the component: it raises passed itself and reads from shown what
    // the picture reports back.
    Kyrron::PictureReveal& picture = world.createObject("Picture").addComponent<Kyrron::PictureReveal>(
        {.endGameEvent = passed, .passedStroke = shown});

    // Starts from an empty canvas on each call, so the result holds one drawing and not the sum of
    // earlier ones.
    kyrtest::RecordingCanvas drawn() const {
        kyrtest::RecordingCanvas canvas;
        picture.draw(canvas);
        return canvas;
    }
    // Counts in frames of a sixtieth of a second: 0.5 s gives 30. Rounding may land up to half a
    // frame off the exact time, which is why callers allow a tolerance or add a frame.
    static int framesFor(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }
};

TEST_F(Reveal, ShowsNothingUntilTheLevelIsPassedThenInksTheOutlineAlongItsLength) {
    picture.addShape({kSquare}, kFill);
    frames(30);
    EXPECT_TRUE(drawn().order.empty()) << "the picture shows before the pass";

    passed.Raise();
    ASSERT_TRUE(shown.pictureBounds) << "the panel learns where the figure lies";
    EXPECT_EQ(*shown.pictureBounds, (std::array{glm::vec2(0, 0), glm::vec2(2, 2)}));
    frames(framesFor(Kyrron::PictureReveal::kInkSeconds / 2));
    const kyrtest::RecordingCanvas half = drawn();
    ASSERT_EQ(half.polylines.size(), 2u) << "the halo and the ink over it";
    // Half of the square's 8 units is about 4; the tolerance leaves room for stopping on a whole
    // frame.
    EXPECT_NEAR(lengthOf(half.polylines[1].points), picture.inkLength() / 2, 0.15f);
    EXPECT_EQ(half.polylines[1].points.front(), kSquare.front()) << "the ink starts where the outline does";
    EXPECT_GT(half.polylines[0].thickness, half.polylines[1].thickness);
    EXPECT_TRUE(half.rects.empty()) << "the fill waits for the ink";

    // Frames add up: half the ink time has already run, so this finishes the ink and stops halfway
    // through the fill.
    frames(framesFor(Kyrron::PictureReveal::kInkSeconds / 2 + Kyrron::PictureReveal::kFillSeconds / 2));
    const kyrtest::RecordingCanvas rising = drawn();
    EXPECT_NEAR(lengthOf(rising.polylines.back().points), picture.inkLength(), 1e-4f);
    ASSERT_FALSE(rising.rects.empty());
    // The square spans y 0 to 2, so a half-done fill reaches about y 1; the extra 0.1 allows for
    // the band at the edge.
    for (const kyrtest::DrawnRect& band : rising.rects) {
        EXPECT_LE(band.center.y, 1.1f) << "the fill rises from the bottom";
    }
    // Calls are recorded in drawing order, so what comes first lies underneath.
    EXPECT_EQ(rising.order.front(), "rect") << "the ink draws over the fill";
}

// Under the even-odd rule a ray leaving the centre crosses both rings, an even count, so the
// centre is outside. Between the rings it crosses one, so that part is filled.
TEST_F(Reveal, FillsEvenOddSoThatARingInsideAnotherIsAHole) {
    picture.addShape({kSquare, kHole}, kFill);
    passed.Raise();
    // The extra frame makes up for a time that was rounded down, so the fill has surely ended.
    frames(framesFor(Kyrron::PictureReveal::kInkSeconds + Kyrron::PictureReveal::kFillSeconds) + 1);
    EXPECT_FLOAT_EQ(picture.filled(), 1.0f);
    float area = 0.0f;
    for (const kyrtest::DrawnRect& band : drawn().rects) {
        EXPECT_EQ(band.color, kFill);
        // True for a band that spans x 1 with its centre between y 0.6 and 1.4. The hole runs from
        // 0.5 to 1.5; the 0.1 kept at both ends spares bands that straddle its edge.
        EXPECT_FALSE(std::abs(band.center.x - 1.0f) < band.size.x / 2 &&
                     std::abs(band.center.y - 1.0f) < 0.4f)
            << "a band covers the hole at y " << band.center.y;
        area += band.size.x * Kyrron::PictureReveal::kBandHeight;
    }
    // A fill that ignored the hole would sum to 4 and fail. The tolerance covers edges
    // approximated by bands.
    EXPECT_NEAR(area, 4.0f - 1.0f, 0.1f);
}

TEST_F(Reveal, AnOpenLineWithAColourIsABrushAndWithoutOneInkOnly) {
    // Open because its last point differs from its first.
    const std::vector<glm::vec2> stem{{0, 0}, {0, 1}};
    picture.brush = 0.3f;
    picture.addShape({stem}, kFill);
    picture.addShape({stem}, std::nullopt);
    EXPECT_TRUE(picture.shapes()[0].bands.empty()) << "an open line encloses nothing";
    passed.Raise();
    frames(framesFor(Kyrron::PictureReveal::kInkSeconds + Kyrron::PictureReveal::kFillSeconds) + 1);
    const kyrtest::RecordingCanvas all = drawn();
    // One brush, then halo and ink for both lines.
    ASSERT_EQ(all.polylines.size(), 5u);
    // Index 0 is the first polyline drawn, so the coloured brush lies beneath the ink of both
    // lines.
    EXPECT_FLOAT_EQ(all.polylines[0].thickness, 0.3f);
    EXPECT_EQ(all.polylines[0].color, kFill);
}

// ---- the template field ----

class OutlineField : public ::testing::Test {
protected:
    plat::AssetStore store{KYRRON_SOURCE_CONTENT_DIR};
    Kyrron::LevelTemplateLoader loader{{store, nullptr}};
    nlohmann::json level = kyrtest::levelJson({.points = {{0, 1}, {1, 1}}});

    // The level as the game reads it from levels/level_7.json.
    Kyrron::LevelTemplate build() const {
        const std::filesystem::path file = "levels/level_7.json";
        // The JSON comes from memory; the path goes along so that errors can name a file.
        return loader.build(Kyrron::LevelDefinition::parse(level, file), file);
    }

    void SetUp() override {
        // One closed triangle with a fill and one open line without. In these braces a list of
        // pairs that start with a string becomes a JSON object, while points start with a number
        // and stay arrays.
        level["outline"] = {{"ink", "#000000FF"},
                            {"halo", "#FFFFFFFF"},
                            {"thickness", 0.05},
                            {"shapes",
                             {{{"fill", "#FF0000FF"}, {"lines", {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}}}},
                              {{"lines", {{{0, 1}, {1, 1}}}}}}}};
    }
};

TEST_F(OutlineField, BuildsThePictureHiddenUnderTheLevel) {
    const Kyrron::LevelTemplate built = build();
    const auto* picture = built.root->getComponentInChildren<Kyrron::PictureReveal>(true);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->shapes().size(), 2u);
    EXPECT_EQ(picture->shapes()[0].fill, kFill);
    EXPECT_FALSE(picture->shapes()[0].bands.empty()) << "a closed line with a fill is filled";
    EXPECT_FALSE(picture->shapes()[1].fill);
    EXPECT_FALSE(picture->revealing());

    level.erase("outline");
    EXPECT_EQ(build().root->getComponentInChildren<Kyrron::PictureReveal>(true), nullptr)
        << "the field is optional";
}

// One edit to an otherwise valid level: value replaces what pointer leads to, and mentions must
// appear in the error.
struct BrokenOutline {
    const char* name;
    const char* pointer;
    nlohmann::json value;
    const char* mentions;
};

class BrokenOutlineField : public OutlineField, public ::testing::WithParamInterface<BrokenOutline> {};

TEST_P(BrokenOutlineField, IsAContentErrorNamingTheFileAndTheEntry) {
    // Pointer indices count from 0, so /outline/shapes/0/lines/0/1 replaces the triangle's second
    // point, (1, 0).
    level[nlohmann::json::json_pointer(GetParam().pointer)] = GetParam().value;
    try {
        build();
        FAIL() << "accepted " << GetParam().value.dump() << " at " << GetParam().pointer;
    } catch (const plat::ContentError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match nowhere but at the start, so this tests
        // for a prefix.
        EXPECT_EQ(message.rfind("levels/level_7.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    }
}

// In the value column {1.0} makes an array of one number, not a plain number, and nullptr leaves
// the key in place with a JSON null.
INSTANTIATE_TEST_SUITE_P(
    Game, BrokenOutlineField,
    ::testing::Values(
        BrokenOutline{"NoShapes", "/outline/shapes", nlohmann::json::array(), "entry 'outline.shapes'"},
        BrokenOutline{"NoLines", "/outline/shapes/1/lines", nlohmann::json::array(),
                      "outline.shapes[1].lines"},
        BrokenOutline{"EmptyLine", "/outline/shapes/1/lines/0", nlohmann::json::array(),
                      "outline.shapes[1].lines[0]"},
        BrokenOutline{"PointOffTheField",
                      "/outline/shapes/0/lines/0/1",
                      {1.0, 7.5},
                      "outline.shapes[0].lines[0][1]': the point [1, 7.5] lies outside the play field"},
        BrokenOutline{"PointNotAPair", "/outline/shapes/0/lines/0/1", {1.0}, "outline.shapes[0].lines[0][1]"},
        BrokenOutline{"FillNotAColour", "/outline/shapes/0/fill", "red", "outline.shapes[0].fill"},
        BrokenOutline{"InkMissing", "/outline/ink", nullptr, "outline.ink"},
        BrokenOutline{"ThicknessZero", "/outline/thickness", 0.0,
                      "outline.thickness': must be greater than 0"}),
    [](const ::testing::TestParamInfo<BrokenOutline>& info) { return info.param.name; });

} // namespace
