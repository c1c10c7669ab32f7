#pragma once
// Level content written to a folder from small descriptions, in the game's file format: the
// catalogue, one template per level and the character rig every template names.
#include "game/LevelDefinition.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace kyrtest {

struct LevelShape {
    std::vector<glm::vec2> points;
    // A level's own defaults unless a test says otherwise.
    float touchRadius = Kyrron::LevelDefinition().touchRadius;
    int maxPoint = Kyrron::LevelDefinition().maxPoint;
    // The template's name; left empty, the file's.
    std::string name = "";
};

nlohmann::json levelJson(const LevelShape& shape);

// What the game reads besides the levels, the character's rig and the celebration, copied from
// the shipped content unless the folder has its own.
void copySharedContent(const std::filesystem::path& content);

// Writes <content>/levels/catalogue.json and level_<n>.json for each shape (with an empty
// picture file icons/level_<n>.png each when `pictures`), and the shared content.
void writeLevels(const std::filesystem::path& content, const std::vector<LevelShape>& levels,
                 bool pictures = false);

} // namespace kyrtest
