/*
 * Loads a level's definition and checks that its values can be used. load parses the file and
 * passes the JSON to parse, which leaves the building to LevelDefinitionReader. validate works on
 * a definition that is already filled in: it runs its checks in a fixed order, and the first fault
 * leaves through fail as a ContentError, so a return means that they all passed.
 */
#include "game/LevelDefinition.h"

#include "game/LevelDefinitionReader.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/FieldReader.h"

#include <fmt/format.h>

#include <cmath>

namespace Kyrron {

namespace {

void requirePositive(const std::string& file, const std::string& entry, float value) {
    // Written as "not above 0" so that a NaN is refused along with zero and negative values.
    if (!(value > 0.0f)) {
        LevelDefinition::fail(file, entry, "must be greater than 0");
    }
}

// A value that was not given passes. Dereferencing picks the overload for a plain float, so this
// does not call itself.
void requirePositive(const std::string& file, const std::string& entry, const std::optional<float>& value) {
    if (value) {
        requirePositive(file, entry, *value);
    }
}

// A target point must lie where a finger can reach it: on the design screen as the game's camera
// shows it (5.625 x 10 world units, centred on the origin).
// `entry` makes the point's name, only for the message: a level's points are many.
template <class EntryName> void requireOnField(const std::string& file, EntryName entry, glm::vec2 point) {
    // The edge still counts as inside: on a field of 5.625 x 10, [2.8125, -5] passes and [2.9, 0]
    // fails.
    if (std::abs(point.x) > LevelDefinition::kFieldHalfWidth ||
        std::abs(point.y) > LevelDefinition::kFieldHalfHeight) {
        LevelDefinition::fail(
            file, entry(),
            fmt::format("the point [{}, {}] lies outside the play field (x within ±{}, y within ±{})",
                        point.x, point.y, LevelDefinition::kFieldHalfWidth,
                        LevelDefinition::kFieldHalfHeight));
    }
}

} // namespace

// In the words of FieldReader, so that a fault reads the same whichever of the two finds it.
void LevelDefinition::fail(const std::string& file, const std::string& entry, const std::string& problem) {
    throw plat::ContentError(file + ": entry '" + entry + "': " + problem);
}

LevelDefinition LevelDefinition::parse(const nlohmann::json& json, const std::filesystem::path& file,
                                       Check check) {
    return LevelDefinitionReader(json, file, check).read();
}

LevelDefinition LevelDefinition::load(const std::filesystem::path& file, Check check) {
    return parse(plat::FieldReader::parseFile(file.string()), file, check);
}

// checkPoints comes before checkMarker, which walks over the points: by then there is at least one
// and their number is within kMostTargetPoints.
void LevelDefinition::validate(const std::filesystem::path& file) const {
    const std::string path = file.string();
    checkNumbers(path);
    checkPoints(path);
    checkMarker(path);
    checkLine(path);
    checkDot(path);
    checkHand(path);
    checkCharacter(path);
    checkOutline(path);
}

void LevelDefinition::checkNumbers(const std::string& file) const {
    requirePositive(file, "touchRadius", touchRadius);
    // The radius must stay below the full height, twice the half: with a half height of 5, 9.9
    // passes and 10 is refused.
    if (touchRadius >= 2.0f * kFieldHalfHeight) {
        fail(file, "touchRadius",
             fmt::format("is {}; it must be below the play field's height, {}", touchRadius,
                         2.0f * kFieldHalfHeight));
    }
    if (maxPoint < 1 || maxPoint > kMostPathPoints) {
        fail(file, "maxPoint", fmt::format("is {}; it must be from 1 to {}", maxPoint, kMostPathPoints));
    }
}

void LevelDefinition::checkPoints(const std::string& file) const {
    if (points.empty()) {
        fail(file, "points", "a level needs at least one target point");
    }
    if (points.size() > kMostTargetPoints) {
        fail(file, "points",
             fmt::format("holds {} target points; a level may have at most {}", points.size(),
                         kMostTargetPoints));
    }
}

void LevelDefinition::checkMarker(const std::string& file) const {
    requirePositive(file, "marker.radius", marker.radius);
    // The places of the target points are checked here, not in checkPoints, so a point off the
    // field is reported after a bad marker.radius but before a bad marker.reachedRadius.
    for (std::size_t i = 0; i < points.size(); ++i) {
        requireOnField(
            file, [i] { return fmt::format("points[{}]", i); }, points[i]);
    }
    requirePositive(file, "marker.reachedRadius", marker.reachedRadius);
}

void LevelDefinition::checkLine(const std::string& file) const {
    requirePositive(file, "line.thickness", line.thickness);
}

void LevelDefinition::checkDot(const std::string& file) const {
    requirePositive(file, "dot.radius", dot.radius);
}

void LevelDefinition::checkHand(const std::string& file) const {
    // The hand is optional, and a level without one has nothing to check.
    if (guideHand) {
        requirePositive(file, "guideHand.size", guideHand->size);
        requirePositive(file, "guideHand.speed", guideHand->speed);
    }
}

void LevelDefinition::checkCharacter(const std::string& file) const {
    requirePositive(file, "character.scale", character.scale);
}

void LevelDefinition::checkOutline(const std::string& file) const {
    if (!outline) {
        return;
    }
    requirePositive(file, "outline.thickness", outline->thickness);
    requirePositive(file, "outline.brush", outline->brush);
    if (outline->shapes.empty()) {
        fail(file, "outline.shapes", "a picture needs at least one shape");
    }
    // Runs on over all shapes and lines, since the limit is for the whole picture: lines of 3 and
    // 4 points make 7, whether they share a shape or not.
    std::size_t count = 0;
    for (std::size_t s = 0; s < outline->shapes.size(); ++s) {
        const std::vector<std::vector<glm::vec2>>& lines = outline->shapes[s].lines;
        const std::string shape = fmt::format("outline.shapes[{}]", s);
        if (lines.empty()) {
            fail(file, shape + ".lines", "a shape needs at least one line");
        }
        for (std::size_t l = 0; l < lines.size(); ++l) {
            // Puts the name together only when a fault needs it. It refers to shape, so it must
            // not be used beyond this round of the outer loop.
            const auto entry = [&shape, l] { return fmt::format("{}.lines[{}]", shape, l); };
            // A single point is enough for a line; only an empty one is refused.
            if (lines[l].empty()) {
                fail(file, entry(), "a line needs at least one point");
            }
            // Counted before the line's points are looked at, so the loop below never runs over a
            // line that breaks the limit.
            count += lines[l].size();
            if (count > kMostOutlinePoints) {
                fail(file, "outline.shapes", fmt::format("holds more than {} points", kMostOutlinePoints));
            }
            for (std::size_t p = 0; p < lines[l].size(); ++p) {
                // Adds the point to the line's name: the sixth point of the third line in the
                // first shape reads "outline.shapes[0].lines[2][5]".
                requireOnField(
                    file, [&entry, p] { return fmt::format("{}[{}]", entry(), p); }, lines[l][p]);
            }
        }
    }
}

} // namespace Kyrron
