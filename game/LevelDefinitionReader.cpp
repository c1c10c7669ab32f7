/*
 * Turns the parsed JSON of one level into a LevelDefinition. read() takes the plain numbers first,
 * then passes the same level to one method per part, which stores the part's values, refuses names
 * it does not know and runs the matching check. The level starts out with its members'
 * initialisers, and these double as the fallbacks for fields the file leaves out. A fault leaves
 * by exception, so a caller gets a whole level or none.
 */
#include "game/LevelDefinitionReader.h"

#include "platform/render/ColorField.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>

namespace Kyrron {

namespace {

// The raw node is tested before any conversion, so [1], [1, 2, 3] and [1, "2"] all get the one
// message that shows the expected form. The lines after the test rely on fail() not returning:
// they index two entries without looking again.
glm::vec2 readPair(const plat::FieldReader& entry) {
    const nlohmann::json& node = entry.node();
    if (!node.is_array() || node.size() != 2 || !node[0].is_number() || !node[1].is_number()) {
        entry.fail("", "expected a point written [x, y]");
    }
    const std::vector<plat::FieldReader> xy = entry.items();
    return {xy[0].value<float>(), xy[1].value<float>()};
}

// Serves both the target points and the lines of the picture. File order is kept, and an empty
// array gives an empty vector without a fault here.
std::vector<glm::vec2> readPairs(const std::vector<plat::FieldReader>& entries) {
    std::vector<glm::vec2> pairs;
    pairs.reserve(entries.size());
    for (const plat::FieldReader& entry : entries) {
        pairs.push_back(readPair(entry));
    }
    return pairs;
}

// Neither coordinate is given a fallback, so a place must be written out in full; x is read first
// and is the one named when both are missing.
glm::vec2 readPlace(const plat::FieldReader& fields) {
    const float x = fields.get<float>("x");
    return {x, fields.get<float>("y")};
}

// Absence is kept as nullopt instead of being replaced by a default. A field that is present still
// goes through get(), so a wrong type is a fault and not an absence.
std::optional<float> optionalNumber(const plat::FieldReader& fields, const std::string& field) {
    return fields.has(field) ? std::optional(fields.get<float>(field)) : std::nullopt;
}

std::optional<plat::Color> optionalColor(const plat::FieldReader& fields, const std::string& field) {
    return fields.has(field) ? std::optional(plat::readColor(fields, field)) : std::nullopt;
}

// Reads the optional part `field` with `read` where the file has it. The part is made from a value:
// clang cannot default-construct a nested struct with member initialisers through std::optional
// (it judges it before the enclosing struct is complete).
template <class Part, class Read>
void readOptional(const plat::FieldReader& fields, const char* field, std::optional<Part>& part, Read read) {
    // The part is made first and then filled in place, so `read` can use the part's own
    // initialisers as fallbacks. If `read` throws, the half-filled part goes away with the level
    // that read() was building.
    if (fields.has(field)) {
        read(fields.child(field), part.emplace(Part{}));
    }
}

// `what` takes only the fields `known`.
void onlyFields(const plat::FieldReader& fields, const char* what, std::initializer_list<const char*> known) {
    // std::find compares a std::string with each const char*, so texts are compared and not
    // addresses. The JSON object keeps its keys sorted, so of several unknown names the first in
    // the alphabet is reported. A new field of a part must be added to that part's list as well as
    // read, or files that use it are refused.
    for (const auto& [field, value] : fields.node().items()) {
        if (std::find(known.begin(), known.end(), field) == known.end()) {
            fields.fail(field, fmt::format("is no field of {} (it takes {})", what, fmt::join(known, ", ")));
        }
    }
}

void readHandFields(const plat::FieldReader& fields, LevelDefinition::Hand& hand) {
    hand.at = readPlace(fields);
    hand.sprite = fields.get<std::string>("sprite");
    // The hand arrives freshly made, so a file without a size gets 0.9 here, while a missing speed
    // stays unset.
    hand.size = fields.get<float>("size", hand.size);
    hand.speed = optionalNumber(fields, "speed");
    onlyFields(fields, "a hand", {"sprite", "x", "y", "size", "speed"});
}

void readOutlineFields(const plat::FieldReader& fields, LevelDefinition::Outline& outline) {
    outline.ink = plat::readColor(fields, "ink");
    outline.halo = plat::readColor(fields, "halo");
    outline.thickness = optionalNumber(fields, "thickness");
    outline.brush = optionalNumber(fields, "brush");
    for (const plat::FieldReader& shape : fields.array("shapes")) {
        // The reference holds for this turn of the loop only: the next emplace_back may move the
        // shapes.
        LevelDefinition::Shape& read = outline.shapes.emplace_back();
        for (const plat::FieldReader& line : shape.array("lines")) {
            read.lines.push_back(readPairs(line.items()));
        }
        read.fill = optionalColor(shape, "fill");
        onlyFields(shape, "a shape", {"lines", "fill"});
    }
    onlyFields(fields, "a picture", {"ink", "halo", "thickness", "brush", "shapes"});
}

} // namespace

// The reader of fields gets the full path for its messages, while file_ stays a path so that
// read() can take the stem from it.
LevelDefinitionReader::LevelDefinitionReader(const nlohmann::json& json, const std::filesystem::path& file,
                                             LevelDefinition::Check check)
    : file_(file), check_(check), fields_(json, file.string()) {}

// `part` points to one of LevelDefinition's private checks, which this class can name because it
// is a friend. With Check::Later only the ranges go unchecked: wrong types, missing fields and
// unknown names still throw while reading.
void LevelDefinitionReader::check(const LevelDefinition& level,
                                  void (LevelDefinition::*part)(const std::string&) const) const {
    if (check_ == LevelDefinition::Check::AsRead) {
        (level.*part)(fields_.file());
    }
}

LevelDefinition LevelDefinitionReader::read() const {
    LevelDefinition level;
    // For "levels/forest.json" the fallback name is "forest".
    level.name = fields_.get<std::string>("name", file_.stem().string());
    level.touchRadius = fields_.get<float>("touchRadius", level.touchRadius);
    level.widthLine = fields_.get<float>("widthLine", level.widthLine);
    level.maxPoint = fields_.get<int>("maxPoint", level.maxPoint);
    check(level, &LevelDefinition::checkNumbers);
    readPoints(level);
    readLine(level);
    readDot(level);
    readHand(level);
    readCharacter(level);
    readOutline(level);
    // Looked at last, so an unknown name at the top level is reported only once every part has
    // been read without a fault.
    onlyFields(fields_, "a level",
               {"name", "touchRadius", "widthLine", "maxPoint", "line", "points", "marker", "dot",
                "guideHand", "character", "outline"});
    return level;
}

void LevelDefinitionReader::readPoints(LevelDefinition& level) const {
    level.points = readPairs(fields_.array("points"));
    // Runs before the marker is read, so this check must not depend on the marker's values.
    check(level, &LevelDefinition::checkPoints);
    const plat::FieldReader marker = fields_.child("marker");
    level.marker.radius = marker.get<float>("radius", level.marker.radius);
    level.marker.color = plat::readColor(marker, "color");
    // Left unset when absent, so the grown size is worked out on demand: a radius of 0.14 gives
    // 0.14 * 1.6 = 0.224.
    level.marker.reachedRadius = optionalNumber(marker, "reachedRadius");
    level.marker.reachedColor = optionalColor(marker, "reachedColor");
    onlyFields(marker, "a marker", {"radius", "color", "reachedRadius", "reachedColor"});
    check(level, &LevelDefinition::checkMarker);
}

void LevelDefinitionReader::readLine(LevelDefinition& level) const {
    const plat::FieldReader line = fields_.child("line");
    level.line.thickness = line.get<float>("thickness", level.line.thickness);
    level.line.color = plat::readColor(line, "color");
    onlyFields(line, "a line", {"thickness", "color"});
    check(level, &LevelDefinition::checkLine);
}

void LevelDefinitionReader::readDot(LevelDefinition& level) const {
    const plat::FieldReader dot = fields_.child("dot");
    level.dot.radius = dot.get<float>("radius", level.dot.radius);
    level.dot.thickness = dot.get<float>("thickness", level.dot.thickness);
    level.dot.color = plat::readColor(dot, "color");
    onlyFields(dot, "a dot", {"radius", "thickness", "color"});
    check(level, &LevelDefinition::checkDot);
}

void LevelDefinitionReader::readHand(LevelDefinition& level) const {
    readOptional(fields_, "guideHand", level.guideHand, readHandFields);
    // Called even when the file has no hand, so checkHand has to accept an empty guideHand.
    check(level, &LevelDefinition::checkHand);
}

void LevelDefinitionReader::readCharacter(LevelDefinition& level) const {
    const plat::FieldReader fields = fields_.child("character");
    LevelDefinition::Character& character = level.character;
    character.skeleton = fields.get<std::string>("skeleton");
    character.at = readPlace(fields);
    character.scale = fields.get<float>("scale", character.scale);
    // A missing skin stays the empty text, the same value as a skin written "".
    character.skin = fields.get<std::string>("skin", character.skin);
    onlyFields(fields, "a character", {"skeleton", "skin", "x", "y", "scale"});
    check(level, &LevelDefinition::checkCharacter);
}

void LevelDefinitionReader::readOutline(LevelDefinition& level) const {
    readOptional(fields_, "outline", level.outline, readOutlineFields);
    // As with the hand, the check also runs for a level without a picture.
    check(level, &LevelDefinition::checkOutline);
}

} // namespace Kyrron
