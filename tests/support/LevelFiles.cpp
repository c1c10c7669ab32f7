/*
 * Turns short level descriptions into a content folder of JSON files for the linter and the level
 * tool to read. writeLevels copies the shared content first, then writes one template per shape
 * through levelJson, and the catalogue last, once it has an entry for each of them. Shared files
 * already in the folder are kept, while templates and the catalogue are overwritten on each call.
 */
#include "tests/support/LevelFiles.h"

#include <fstream>

namespace kyrtest {

nlohmann::json levelJson(const LevelShape& shape) {
    // Starts as an array so that a shape without points gives [] and not null.
    nlohmann::json points = nlohmann::json::array();
    for (const glm::vec2& p : shape.points) {
        points.push_back({p.x, p.y});
    }
    nlohmann::json level = {
        {"touchRadius", shape.touchRadius},
        {"maxPoint", shape.maxPoint},
        {"points", points},
        {"line", {{"thickness", 0.1}, {"color", "#FFFFFFFF"}}},
        {"marker", {{"radius", 0.1}, {"color", "#FFFFFFFF"}}},
        {"dot", {{"radius", 0.3}, {"color", "#FFC93CFF"}}},
        {"guideHand", {{"sprite", "sprites/hand.png"}, {"x", 0}, {"y", 0}}},
        {"character", {{"skeleton", "skeletons/character"}, {"x", 0}, {"y", -3}}},
    };
    if (!shape.name.empty()) {
        level["name"] = shape.name;
    }
    return level;
}

void copySharedContent(const std::filesystem::path& content) {
    for (const char* file : {"skeletons/character.json", "effects/celebration.json", "screens/game.json"}) {
        // copy_file makes no folders, so the parent must exist first; this also creates the
        // content folder that the audio copy below needs.
        std::filesystem::create_directories((content / file).parent_path());
        std::filesystem::copy_file(std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR) / file, content / file,
                                   std::filesystem::copy_options::skip_existing);
    }
    // The game's sounds: the game content names them.
    std::filesystem::copy(std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR) / "audio", content / "audio",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::skip_existing);
}

void writeLevels(const std::filesystem::path& content, const std::vector<LevelShape>& levels, bool pictures) {
    copySharedContent(content);
    const auto folder = content / "levels";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(content / "icons");
    nlohmann::json catalogue = {{"levels", nlohmann::json::array()}};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Index 0 becomes level 1 with template level_1. Files left by an earlier, longer list
        // stay in the folder, but the new catalogue no longer names them.
        const std::string name = "level_" + std::to_string(i + 1);
        std::ofstream(folder / (name + ".json")) << levelJson(levels[i]).dump();
        const std::string icon = "icons/" + name + ".png";
        if (pictures) {
            std::ofstream(content / icon) << "";
        }
        catalogue["levels"].push_back({{"level", i + 1}, {"icon", icon}, {"template", name}});
    }
    std::ofstream(folder / "catalogue.json") << catalogue.dump();
}

} // namespace kyrtest
