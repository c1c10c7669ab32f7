/*
 * Builds a level's JSON in an ordered object, where the order of insertion is the order of the
 * fields in the file, and dumps it with indents. Unset optionals get no key, while fields with a
 * plain default are written out even when they equal it. The picture's lines take a second path:
 * outline() dumps each one compactly into a list and leaves a numbered placeholder, and text()
 * swaps the two after the indented dump.
 */
#include "game/LevelDefinitionWriter.h"

#include "utilities/FloatChars.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Kyrron {

namespace {

using Json = nlohmann::ordered_json;

// JSON numbers are held as doubles, and 0.1f converted directly would be dumped as
// 0.10000000149011612; hence the call to widened for each float written.
Json pair(glm::vec2 point) {
    return Json::array({FloatChars::widened(point.x), FloatChars::widened(point.y)});
}

// Each channel is scaled to 0..255 and rounded: 1.0, 0.79, 0.24, 1.0 becomes #FFC93DFF, as 0.79 *
// 255 = 201.45 gives 201, or C9. Channels must lie in 0 to 1, since the format's width of two is
// only a minimum.
std::string colour(const plat::Color& c) {
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255.0f)); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// A new key goes to the end of the object, so the place of the call decides the place of the
// field.
void putOptional(Json& object, const char* field, const std::optional<float>& value) {
    if (value) {
        object[field] = FloatChars::widened(*value);
    }
}

void putOptional(Json& object, const char* field, const std::optional<plat::Color>& value) {
    if (value) {
        object[field] = colour(*value);
    }
}

Json marker(const LevelDefinition::Marker& marker) {
    Json out{{"radius", FloatChars::widened(marker.radius)}, {"color", colour(marker.color)}};
    // Takes the stored optional and not reachedRadiusOrGrown(): writing the grown size would pin
    // it, and it would no longer follow a change of radius.
    putOptional(out, "reachedRadius", marker.reachedRadius);
    putOptional(out, "reachedColor", marker.reachedColor);
    return out;
}

Json hand(const LevelDefinition::Hand& hand) {
    Json out{{"sprite", hand.sprite},
             {"x", FloatChars::widened(hand.at.x)},
             {"y", FloatChars::widened(hand.at.y)},
             {"size", FloatChars::widened(hand.size)}};
    putOptional(out, "speed", hand.speed);
    return out;
}

// The skin is written even when empty; the reader takes "" and a missing skin alike.
Json character(const LevelDefinition::Character& character) {
    return {{"skeleton", character.skeleton},
            {"skin", character.skin},
            {"x", FloatChars::widened(character.at.x)},
            {"y", FloatChars::widened(character.at.y)},
            {"scale", FloatChars::widened(character.scale)}};
}

// Each line of the picture stands for a placeholder text that the indented text then has replaced
// by the line written compactly.
Json outline(const LevelDefinition::Outline& outline, std::vector<std::string>& lines) {
    Json out{{"ink", colour(outline.ink)}, {"halo", colour(outline.halo)}};
    putOptional(out, "thickness", outline.thickness);
    putOptional(out, "brush", outline.brush);
    Json shapes = Json::array();
    for (const LevelDefinition::Shape& shape : outline.shapes) {
        Json placeholders = Json::array();
        for (const std::vector<glm::vec2>& line : shape.lines) {
            Json points = Json::array();
            for (const glm::vec2 point : line) {
                points.push_back(pair(point));
            }
            // The number is the line's index in `lines`, taken before the push below. It runs on
            // across shapes: if the first has two lines, the second starts at @2@.
            placeholders.push_back(fmt::format("@{}@", lines.size()));
            lines.push_back(points.dump());
        }
        Json written{{"lines", std::move(placeholders)}};
        putOptional(written, "fill", shape.fill);
        shapes.push_back(std::move(written));
    }
    out["shapes"] = std::move(shapes);
    return out;
}

} // namespace

std::string LevelDefinitionWriter::text(const LevelDefinition& level) {
    Json points = Json::array();
    for (const glm::vec2 point : level.points) {
        points.push_back(pair(point));
    }
    Json out{
        {"name", level.name},
        {"touchRadius", FloatChars::widened(level.touchRadius)},
        {"widthLine", FloatChars::widened(level.widthLine)},
        {"maxPoint", level.maxPoint},
        {"line",
         {{"thickness", FloatChars::widened(level.line.thickness)}, {"color", colour(level.line.color)}}},
        {"points", std::move(points)},
        {"marker", marker(level.marker)},
        {"dot",
         {{"radius", FloatChars::widened(level.dot.radius)},
          {"thickness", FloatChars::widened(level.dot.thickness)},
          {"color", colour(level.dot.color)}}}};
    if (level.guideHand) {
        out["guideHand"] = hand(*level.guideHand);
    }
    out["character"] = character(level.character);
    // Stays empty without a picture, and then the replacing loop does not run and the failed
    // search for the key does no harm.
    std::vector<std::string> lines;
    if (level.outline) {
        out["outline"] = outline(*level.outline, lines);
    }
    // Non-ASCII as \u escapes, as the content's generator writes them.
    std::string text = out.dump(2, ' ', true);
    // The placeholders come in order after the picture's key, which no text before it can hold
    // (a line break in a text is written escaped).
    std::size_t at = text.find("\n  \"outline\": ");
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The quotes belong to the match, so the line goes in as an array and not as a string.
        const std::string placeholder = fmt::format("\"@{}@\"", k);
        at = text.find(placeholder, at);
        text.replace(at, placeholder.size(), lines[k]);
        // The next search starts behind the inserted line, so the numbers already written are not
        // scanned again.
        at += lines[k].size();
    }
    return text + "\n";
}

} // namespace Kyrron
