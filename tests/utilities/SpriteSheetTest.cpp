/*
 * Checks how SpriteSheet::loadAll turns a picture and the JSON description beside it into sprites.
 * The tests write both files into the fixture's temporary content folder and load them by a path
 * without extension. Two kinds of trouble are kept apart: where no sheet exists the result is an
 * empty list, while a description that is there but wrong raises a ContentError naming the file
 * and the entry.
 */
#include "platform/render/SpriteSheet.h"

#include "platform/engine/ContentError.h"
#include "tests/utilities/SheetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SpriteSheetTest : public kyrtest::SheetFixture {};

TEST_F(SpriteSheetTest, CutsThePictureIntoItsNamedRectanglesInFileOrder) {
    writePicture(content("atlases/ui.png"), 40, 20);
    // The name "wide" is used twice on purpose: both entries must come back, so names are neither
    // unique nor merged.
    writeText(content("atlases/ui.json"), R"({"pixelsPerUnit": 20, "sprites": [
        {"name": "wide", "x": 0, "y": 0, "width": 40, "height": 8},
        {"name": "corner", "x": 30, "y": 10, "width": 10, "height": 10},
        {"name": "wide", "x": 0, "y": 8, "width": 1, "height": 1}]})");

    const auto sprites = plat::SpriteSheet::loadAll(renderer, "atlases/ui");
    ASSERT_EQ(sprites.size(), 3u);
    const std::vector<std::string> names = {sprites[0]->name(), sprites[1]->name(), sprites[2]->name()};
    EXPECT_EQ(names, (std::vector<std::string>{"wide", "corner", "wide"}));
    const plat::SpriteRect corner = sprites[1]->rect();
    EXPECT_EQ((std::vector<int>{corner.x, corner.y, corner.width, corner.height}),
              (std::vector<int>{30, 10, 10, 10}));
    // The size in the world is pixels divided by pixelsPerUnit: 40 / 20 = 2 and 8 / 20 = 0.4.
    EXPECT_EQ(sprites[0]->worldSize(), glm::vec2(2.0f, 0.4f));
    for (const auto& sprite : sprites) {
        EXPECT_EQ(sprite->texture(), sprites[0]->texture()) << "one picture behind the whole sheet";
    }
    EXPECT_EQ(renderer.textures().size(), 1u);
    EXPECT_EQ(plat::SpriteSheet::loadAll(renderer, "atlases/ui")[0]->texture(), sprites[0]->texture())
        << "the picture is read once";
}

TEST_F(SpriteSheetTest, PixelsPerUnitDefaultsToOneHundred) {
    // writeSheet puts no pixelsPerUnit into the description, so the default applies.
    writeSheet("plain", {"a"});
    EXPECT_EQ(plat::SpriteSheet::loadAll(renderer, "plain").at(0)->pixelsPerUnit(), 100.0f);
}

TEST_F(SpriteSheetTest, NoSheetAtThePathGivesNoSprites) {
    writeSheet("atlases/real", {"a"});
    writePicture(content("atlases/pictureOnly.png"), 16, 16);
    // A real sheet outside the content folder, reachable by a path that climbs out of it.
    writePicture(dir.path() / "outside.png", 16, 16);
    writeText(dir.path() / "outside.json",
              R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 1, "height": 1}]})");

    // In turn: nothing there, a picture without a description, a folder, an empty path, and three
    // ways out of the content folder, by climbing from its top, by climbing from a folder inside
    // it, and by an absolute path.
    for (const std::string& path :
         std::vector<std::string>{"atlases/missing", "atlases/pictureOnly", "atlases", "", "../outside",
                                  "atlases/../../outside", (dir.path() / "outside").string()}) {
        EXPECT_TRUE(plat::SpriteSheet::loadAll(renderer, path).empty()) << path;
    }
    // No folder "sub" is created, so the ".." has to be resolved within the path before the file
    // is opened.
    EXPECT_EQ(plat::SpriteSheet::loadAll(renderer, "atlases/sub/../real").size(), 1u)
        << "a path inside is fine";
    // A sheet that is not there is an ordinary answer and leaves nothing in the log.
    EXPECT_TRUE(logLines().empty());
}

struct BrokenCase {
    std::string name;
    std::string json;
    // The start of the message after the file name; more text may follow, such as details from the
    // JSON parser.
    std::string problem;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// SheetFixture is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class SpriteSheetBroken : public kyrtest::SheetFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SpriteSheetBroken, IsAContentErrorNamingTheFileAndTheEntry) {
    // The picture is valid and 64 x 32, so that the description alone is at fault and the edge
    // cases have a known size to exceed.
    writePicture(content("sheet.png"), 64, 32);
    writeText(content("sheet.json"), GetParam().json);
    const std::string expected = content("sheet.json").string() + ": " + GetParam().problem;
    try {
        plat::SpriteSheet::loadAll(renderer, "sheet");
        ADD_FAILURE() << "loaded";
    } catch (const plat::ContentError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with(expected)) << e.what() << "\nexpected " << expected;
    }
}

// Wraps the given fields in an otherwise valid one-sprite description, so that a case shows just
// the part that is wrong.
std::string oneSprite(const std::string& fields) {
    return R"({"sprites": [{"name": "a", )" + fields + "}]}";
}

// The edge cases miss by one pixel: 60 + 5 = 65 exceeds the width of 64, and 16 + 17 = 33 the
// height of 32. In HugeWidth 10 + 2147483647 does not fit an int, so a bounds check that adds in
// int would overflow. SecondEntry proves that the index in the message is that of the faulty
// entry, and ZeroPixelsPerUnit that the value is checked even with no sprites.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteSheetBroken,
    ::testing::Values(
        BrokenCase{"NotJson", "{\"sprites\": [", "not valid JSON"},
        BrokenCase{"NoSprites", "{}", "entry 'sprites': is missing"},
        BrokenCase{"SpritesNotAList", R"({"sprites": {}})", "entry 'sprites': expected a list"},
        BrokenCase{"NoName", R"({"sprites": [{"x": 0, "y": 0, "width": 1, "height": 1}]})",
                   "entry 'sprites[0].name': is missing"},
        BrokenCase{"EmptyName", R"({"sprites": [{"name": "", "x": 0, "y": 0, "width": 1, "height": 1}]})",
                   "entry 'sprites[0].name': is empty"},
        BrokenCase{"TextCoordinate", oneSprite(R"("x": "0", "y": 0, "width": 1, "height": 1)"),
                   "entry 'sprites[0].x': expected a whole number"},
        BrokenCase{"ZeroWidth", oneSprite(R"("x": 0, "y": 0, "width": 0, "height": 1)"),
                   "entry 'sprites[0]': width and height must be positive"},
        BrokenCase{"PastTheRightEdge", oneSprite(R"("x": 60, "y": 0, "width": 5, "height": 1)"),
                   "entry 'sprites[0]': lies outside the 64 x 32 picture"},
        BrokenCase{"PastTheBottom", oneSprite(R"("x": 0, "y": 16, "width": 1, "height": 17)"),
                   "entry 'sprites[0]': lies outside the 64 x 32 picture"},
        BrokenCase{"NegativeY", oneSprite(R"("x": 0, "y": -1, "width": 1, "height": 1)"),
                   "entry 'sprites[0]': lies outside the 64 x 32 picture"},
        BrokenCase{"HugeWidth", oneSprite(R"("x": 10, "y": 0, "width": 2147483647, "height": 1)"),
                   "entry 'sprites[0]': lies outside the 64 x 32 picture"},
        BrokenCase{"SecondEntry",
                   R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 1, "height": 1}, {"name": "b"}]})",
                   "entry 'sprites[1].x': is missing"},
        BrokenCase{"ZeroPixelsPerUnit", R"({"pixelsPerUnit": 0, "sprites": []})",
                   "entry 'pixelsPerUnit': must be positive"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SpriteSheetTest, ADescriptionWithoutItsPictureIsAContentError) {
    // The list is empty, so no sprite needs the picture, yet its absence is still an error.
    writeText(content("lonely.json"), R"({"sprites": []})");
    try {
        plat::SpriteSheet::loadAll(renderer, "lonely");
        ADD_FAILURE() << "loaded";
    } catch (const plat::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), content("lonely.json").string() + ": its picture '" +
                                             content("lonely.png").string() + "' cannot be read");
    }
}

} // namespace
