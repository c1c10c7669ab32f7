#include "tools/levels/CatalogueLevels.h"

#include "game/GameContent.h"
#include "game/LevelManager.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/FieldReader.h"

#include <fstream>

namespace Kyrron {

std::filesystem::path CatalogueLevels::cataloguePath(const std::filesystem::path& contentDir) {
    return contentDir / "levels" / "catalogue.json";
}

std::vector<std::string> CatalogueLevels::templateNames(const std::filesystem::path& catalogue) {
    const nlohmann::json json = plat::FieldReader::parseFile(catalogue.string());
    std::vector<std::string> names;
    for (const nlohmann::json& entry : json.at("levels")) {
        names.push_back(entry.at("template").get<std::string>());
    }
    return names;
}

std::vector<CatalogueLevel> CatalogueLevels::read(const std::filesystem::path& contentDir) {
    plat::AssetStore store(contentDir);
    const GameContent content = GameContent::load(store, nullptr);
    const std::vector<std::string> names = templateNames(cataloguePath(contentDir));
    std::vector<CatalogueLevel> levels;
    for (std::size_t k = 0; k < content.levels.levels.size(); ++k) {
        const auto& level = *content.levels.levels[k].levelTemplate->getComponent<LevelManager>();
        levels.push_back({names[k], LevelTargets::of(level)});
    }
    return levels;
}

std::vector<LevelTargets> CatalogueLevels::targets(const std::vector<CatalogueLevel>& levels) {
    std::vector<LevelTargets> out;
    out.reserve(levels.size());
    for (const CatalogueLevel& level : levels) {
        out.push_back(level.targets);
    }
    return out;
}

void CatalogueLevels::reorder(const std::filesystem::path& contentDir,
                              const std::vector<std::size_t>& order) {
    const std::filesystem::path file = cataloguePath(contentDir);
    nlohmann::ordered_json catalogue;
    try {
        catalogue = nlohmann::ordered_json::parse(std::ifstream(file));
    } catch (const nlohmann::json::exception& e) {
        throw plat::ContentError(file.string() + ": " + e.what());
    }
    const nlohmann::ordered_json entries = catalogue.at("levels");
    if (order.size() != entries.size()) {
        throw plat::ContentError(file.string() + ": changed while it was being ordered");
    }
    nlohmann::ordered_json ordered = nlohmann::ordered_json::array();
    for (std::size_t place = 0; place < order.size(); ++place) {
        nlohmann::ordered_json entry = entries.at(order[place]);
        entry["level"] = place + 1;
        ordered.push_back(std::move(entry));
    }
    catalogue["levels"] = std::move(ordered);
    std::ofstream out(file);
    out << catalogue.dump(2) << "\n";
    if (!out) {
        throw plat::ContentError(file.string() + ": could not be written");
    }
}

} // namespace Kyrron
