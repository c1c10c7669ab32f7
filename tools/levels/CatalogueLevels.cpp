/*
 * Finds and reads the level templates that a content directory's catalogue lists, and rewrites
 * that catalogue in a new order. Reading goes from the catalogue to template names, from names to
 * files, and from each file to a definition that the game's loader has also built. The plain name
 * and file helpers rely on the catalogue having been accepted already, so read() runs the game's
 * own load before it uses them.
 */
#include "tools/levels/CatalogueLevels.h"

#include "game/GameContent.h"
#include "game/LevelTemplateLoader.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/FieldReader.h"

#include <fstream>

namespace Kyrron {

std::filesystem::path CatalogueLevels::cataloguePath(const std::filesystem::path& contentDir) {
    return contentDir / "levels" / "catalogue.json";
}

// Names come in catalogue order and repeats are kept, so index k here is entry k of the catalogue.
// A missing field surfaces as the JSON library's exception, not as a ContentError, hence the need
// for a catalogue the game has accepted.
std::vector<std::string> CatalogueLevels::templateNames(const std::filesystem::path& catalogue) {
    const nlohmann::json json = plat::FieldReader::parseFile(catalogue.string());
    std::vector<std::string> names;
    for (const nlohmann::json& entry : json.at("levels")) {
        names.push_back(entry.at("template").get<std::string>());
    }
    return names;
}

// Templates lie beside the catalogue: the name "a" for levels/catalogue.json gives levels/a.json.
std::filesystem::path CatalogueLevels::templateFile(const std::filesystem::path& catalogue,
                                                    const std::string& name) {
    return catalogue.parent_path() / (name + ".json");
}

std::vector<std::filesystem::path> CatalogueLevels::templateFiles(const std::filesystem::path& catalogue) {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : templateNames(catalogue)) {
        files.push_back(templateFile(catalogue, name));
    }
    return files;
}

LevelDefinition CatalogueLevels::readChecked(const LevelTemplateLoader& loader,
                                             const std::filesystem::path& file) {
    // The definition is read first because build() works from it; what build() returns is dropped,
    // as only its refusal matters here.
    LevelDefinition level = LevelDefinition::load(file);
    // Built as the game builds it, for the game's checks of what the file names (its pictures, its
    // skeleton); the tools then work on the definition.
    loader.build(level, file);
    return level;
}

std::vector<CatalogueLevel> CatalogueLevels::read(const std::filesystem::path& contentDir) {
    plat::AssetStore store(contentDir);
    // The game's reading of the catalogue, for its checks and its words.
    GameContent::load(store, nullptr);
    const LevelTemplateLoader loader({store, nullptr});
    const std::filesystem::path catalogue = cataloguePath(contentDir);
    std::vector<CatalogueLevel> levels;
    // The first broken template ends the whole read by its exception; no partial list is returned.
    for (const std::string& name : templateNames(catalogue)) {
        levels.push_back({name, readChecked(loader, templateFile(catalogue, name))});
    }
    return levels;
}

std::vector<LevelDefinition> CatalogueLevels::definitions(const std::vector<CatalogueLevel>& levels) {
    std::vector<LevelDefinition> out;
    out.reserve(levels.size());
    for (const CatalogueLevel& level : levels) {
        out.push_back(level.definition);
    }
    return out;
}

// `order` must hold each current index once. With {2, 0, 1} the third entry moves to the front as
// level 1, the first becomes level 2 and the second level 3.
void CatalogueLevels::reorder(const std::filesystem::path& contentDir,
                              const std::vector<std::size_t>& order) {
    const std::filesystem::path file = cataloguePath(contentDir);
    // The ordered JSON type keeps the keys of each object in the order of the file; the plain one
    // would sort them by name.
    nlohmann::ordered_json catalogue;
    try {
        catalogue = nlohmann::ordered_json::parse(std::ifstream(file));
    } catch (const nlohmann::json::exception& e) {
        throw plat::ContentError(file.string() + ": " + e.what());
    }
    const nlohmann::ordered_json entries = catalogue.at("levels");
    // Catches a catalogue that gained or lost entries since the order was worked out, when the
    // indices would no longer fit.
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
    // Opening the stream empties the file, so parsing, the size check and the reordering all come
    // before it: a failure in them leaves the catalogue as it was.
    std::ofstream out(file);
    out << catalogue.dump(2) << "\n";
    if (!out) {
        throw plat::ContentError(file.string() + ": could not be written");
    }
}

} // namespace Kyrron
