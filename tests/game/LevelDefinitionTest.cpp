// A level as a value: read from its file, checked, and written back as the content's files are.
#include "game/LevelDefinition.h"
#include "game/LevelDefinitionWriter.h"

#include "tests/support/LevelFiles.h"

#include "platform/engine/ContentError.h"
#include "platform/engine/FieldReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Kyrron::LevelDefinition;

// Opened as binary so that line ends are not translated on any platform; the byte for byte
// comparison needs the file exactly as stored.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the editor does with an unchanged level: it reads the file and saves it.
TEST(LevelDefinitionFile, EveryCatalogueTemplateIsWrittenBackByteForByte) {
    const fs::path levels = fs::path(KYRRON_SOURCE_CONTENT_DIR) / "levels";
    int templates = 0;
    for (const auto& entry : fs::directory_iterator(levels)) {
        // Other files in the folder are no templates and would not parse as a level.
        if (!entry.path().filename().string().starts_with("level_")) {
            continue;
        }
        ++templates;
        const std::string text = readText(entry.path());
        // Loads the definition and writes it again without a change, so a difference in field
        // order, number format or spacing shows up as well as a lost value.
        EXPECT_EQ(Kyrron::LevelDefinitionWriter::text(LevelDefinition::load(entry.path())), text)
            << entry.path();
    }
    // Without this check a moved folder content or a changed file prefix would let the test pass
    // with nothing compared.
    EXPECT_GT(templates, 0) << "no template under " << levels;
}

// A level with every field the format has, the optional ones included, each unlike its default;
// colours of whole channels, which a file's #RRGGBBAA holds exactly.
LevelDefinition everyField() {
    LevelDefinition level;
    // A letter outside ASCII and a pair of quotes, so the writer has to encode and escape the name
    // correctly for it to read back the same.
    level.name = "Caf\u00e9 \"corner\"";
    // Negative and fractional coordinates, all inside the play field, because the range tests
    // start from this level and need it to be valid.
    level.points = {{-1.25f, 0.5f}, {2.0f, -4.75f}};
    level.touchRadius = 0.37f;
    level.widthLine = 0.25f;
    level.maxPoint = 250;
    level.line = {0.12f, {0.0f, 0.0f, 1.0f, 1.0f}};
    // The reached colour is fully transparent, which must stay distinct from a colour that was
    // left out.
    level.marker = {0.2f, {1.0f, 0.0f, 0.0f, 1.0f}, 0.3f, plat::Color{0.0f, 1.0f, 0.0f, 0.0f}};
    level.dot = {0.3f, 0.1f, {1.0f, 1.0f, 0.0f, 1.0f}};
    // Set here because the range tests change its size and speed through the optional without
    // asking whether it holds a value.
    level.guideHand = LevelDefinition::Hand{"sprites/hand.png", {0.35f, -0.45f}, 0.8f, 3.0f};
    level.character = {"skeletons/character", "blue", {0.5f, -3.3f}, 1.5f};
    // The first shape has two lines, one of three points and one of a single point, and a fill;
    // the second has one line and no fill. The range tests address these by index, so a change of
    // the layout here changes their messages too.
    level.outline = LevelDefinition::Outline{
        {0.0f, 0.0f, 0.0f, 1.0f},
        {1.0f, 1.0f, 1.0f, 1.0f},
        0.06f,
        0.4f,
        {{{{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}}, {{-1.0f, 2.0f}}}, plat::Color{1.0f, 0.0f, 0.0f, 1.0f}},
         {{{{0.5f, 0.5f}, {-0.5f, 0.5f}}}, std::nullopt}}};
    return level;
}

// Goes through text and not just through a JSON value, so formatting and escaping are part of the
// round trip. The file name serves the parser for messages and as the fallback name.
LevelDefinition readBack(const LevelDefinition& level) {
    return LevelDefinition::parse(nlohmann::json::parse(Kyrron::LevelDefinitionWriter::text(level)),
                                  "a.json");
}

TEST(LevelDefinitionFile, WhatIsWrittenReadsBackAsTheSameLevel) {
    const LevelDefinition full = everyField();
    // Relies on the definition's equality: a new field that the comparison leaves out could be
    // lost in writing without failing here.
    EXPECT_EQ(readBack(full), full);

    // What a file may leave out stays left out: the components' own defaults then apply.
    LevelDefinition bare = full;
    // Emptied one by one while their owners still exist, so each inner optional is tested on its
    // own before the outline as a whole is dropped.
    bare.marker.reachedRadius.reset();
    bare.marker.reachedColor.reset();
    bare.guideHand.reset();
    bare.outline->thickness.reset();
    bare.outline->brush.reset();
    bare.outline->shapes[0].fill.reset();
    EXPECT_EQ(readBack(bare), bare);
    // Has to come after the resets above, which reach through the outline.
    bare.outline.reset();
    EXPECT_EQ(readBack(bare), bare);
    const std::string text = Kyrron::LevelDefinitionWriter::text(bare);
    // A plain search in the whole text, so none of these words may appear in the level's other
    // values either. A field written as null would be found here, although it might read back as
    // absent.
    for (const char* field : {"reachedRadius", "reachedColor", "guideHand", "outline"}) {
        EXPECT_EQ(text.find(field), std::string::npos) << field << " in\n" << text;
    }
}

TEST(LevelDefinitionFile, AFieldLeftOutTakesTheDefinitionsDefault) {
    nlohmann::json json = kyrtest::levelJson({.points = {{0.0f, 1.0f}}});
    // Erased from a complete level, so the fields under test are the ones taken out here.
    for (const char* field : {"touchRadius", "maxPoint"}) {
        json.erase(field);
    }
    const LevelDefinition read = LevelDefinition::parse(json, "levels/level_3.json");
    // Compared with a freshly constructed definition instead of a number, so a changed default
    // needs no change here.
    EXPECT_EQ(read.touchRadius, LevelDefinition().touchRadius);
    EXPECT_EQ(read.maxPoint, LevelDefinition().maxPoint);
    EXPECT_EQ(read.name, "level_3") << "a level without a name is called after its file";
}

struct Misspelt {
    const char* name;
    // A JSON pointer to the place where the stray field is added.
    const char* pointer;
    // A part of the expected message, starting at the entry's name.
    const char* mentions;
};

class MisspeltField : public ::testing::TestWithParam<Misspelt> {};

// The editor writes back what it read: a field it does not know would be lost on saving.
TEST_P(MisspeltField, IsAContentErrorNamingTheFieldAndTheOnesThatExist) {
    nlohmann::json json = kyrtest::levelJson({.points = {{0.0f, 1.0f}}});
    // An outline with one shape, so that the pointers into the picture and into its first shape
    // have something to land in.
    json["outline"] = {{"ink", "#000000FF"}, {"halo", "#FFFFFFFF"}, {"shapes", {{{"lines", {{{0, 0}}}}}}}};
    // Assigning through the pointer creates the missing last key. The value is an ordinary number,
    // since it is the field's name that has to be refused.
    json[nlohmann::json::json_pointer(GetParam().pointer)] = 0.5;
    try {
        LevelDefinition::parse(json, "levels/level_3.json");
        FAIL() << "accepted " << GetParam().pointer;
    } catch (const plat::ContentError& e) {
        const std::string message = e.what();
        // A reverse search limited to position 0 is a test for a prefix: the message must begin
        // with the file's name.
        EXPECT_EQ(message.rfind("levels/level_3.json: ", 0), 0u) << message;
        // A search for a part is enough here, because the message goes on with the list of fields
        // that do exist.
        EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    }
}

// One misspelling for each kind of object in the format, so that every nested reader is shown to
// refuse unknown fields. A pointer such as /outline/shapes/0/colour appears in the message as
// outline.shapes[0].colour.
INSTANTIATE_TEST_SUITE_P(
    Game, MisspeltField,
    ::testing::Values(
        Misspelt{"Level", "/touchRadious",
                 "entry 'touchRadious': is no field of a level (it takes "
                 "name, touchRadius,"},
        Misspelt{"Marker", "/marker/radious", "entry 'marker.radious': is no field of a marker"},
        Misspelt{"Line", "/line/width", "entry 'line.width': is no field of a line"},
        Misspelt{"Dot", "/dot/size", "entry 'dot.size': is no field of a dot"},
        Misspelt{"Hand", "/guideHand/pace", "entry 'guideHand.pace': is no field of a hand"},
        Misspelt{"Character", "/character/z", "entry 'character.z': is no field of a character"},
        Misspelt{"Picture", "/outline/pen", "entry 'outline.pen': is no field of a picture"},
        Misspelt{"Shape", "/outline/shapes/0/colour",
                 "entry 'outline.shapes[0].colour': is no field of a shape"}),
    [](const ::testing::TestParamInfo<Misspelt>& info) { return info.param.name; });

struct OutOfRange {
    const char* name;
    // Spoils one value of an otherwise valid level.
    std::function<void(LevelDefinition&)> change;
    // The text after the file's name and the word entry, compared in full.
    const char* message;
};

class DefinitionOutOfRange : public ::testing::TestWithParam<OutOfRange> {};

// A level made in code (the editor's) is checked as a file is, in the same words.
TEST_P(DefinitionOutOfRange, IsRefusedNamingTheFileAndTheField) {
    LevelDefinition level = everyField();
    // Proves that the starting level is valid, so the refusal below can come from nothing but the
    // change.
    ASSERT_NO_THROW(level.validate("levels/level_9.json"));
    GetParam().change(level);
    try {
        level.validate("levels/level_9.json");
        FAIL() << "accepted";
    } catch (const plat::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("levels/level_9.json: entry ") + GetParam().message);
    }
}

// Each case breaks one rule of the level from everyField. PointOffTheField, for instance, moves
// the second point from x = 2 to x = 3, beyond the limit of 2.8125, while its y of -4.75 stays
// within 5. PictureOffTheField does the same to the third point of the first line, (1, 1), whose y
// becomes 6. Zero and negative sizes are refused with the same words.
INSTANTIATE_TEST_SUITE_P(
    Game, DefinitionOutOfRange,
    ::testing::Values(
        OutOfRange{"NoRadius", [](LevelDefinition& l) { l.touchRadius = 0.0f; },
                   "'touchRadius': must be greater than 0"},
        OutOfRange{"NoPoints", [](LevelDefinition& l) { l.points.clear(); },
                   "'points': a level needs at least one target point"},
        OutOfRange{
            "PointOffTheField", [](LevelDefinition& l) { l.points[1].x = 3.0f; },
            "'points[1]': the point [3, -4.75] lies outside the play field (x within ±2.8125, y within ±5)"},
        OutOfRange{"NoBuffer", [](LevelDefinition& l) { l.maxPoint = 0; },
                   "'maxPoint': is 0; it must be from 1 to 10000"},
        OutOfRange{"FlatMarker", [](LevelDefinition& l) { l.marker.reachedRadius = -1.0f; },
                   "'marker.reachedRadius': must be greater than 0"},
        OutOfRange{"HandWithoutSize", [](LevelDefinition& l) { l.guideHand->size = 0.0f; },
                   "'guideHand.size': must be greater than 0"},
        OutOfRange{"StillHand", [](LevelDefinition& l) { l.guideHand->speed = 0.0f; },
                   "'guideHand.speed': must be greater than 0"},
        OutOfRange{"ShapeWithoutLines", [](LevelDefinition& l) { l.outline->shapes[1].lines.clear(); },
                   "'outline.shapes[1].lines': a shape needs at least one line"},
        OutOfRange{"EmptyLine", [](LevelDefinition& l) { l.outline->shapes[0].lines[1].clear(); },
                   "'outline.shapes[0].lines[1]': a line needs at least one point"},
        OutOfRange{"PictureOffTheField",
                   [](LevelDefinition& l) { l.outline->shapes[0].lines[0][2].y = 6.0f; },
                   "'outline.shapes[0].lines[0][2]': the point [1, 6] lies outside the play field (x within "
                   "±2.8125, y within ±5)"}),
    [](const ::testing::TestParamInfo<OutOfRange>& info) { return info.param.name; });

} // namespace
