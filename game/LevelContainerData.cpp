#include "game/LevelContainerData.h"

#include "utilities/ArrayExtension.h"

namespace Kyrron {

void LevelContainerData::renumber() {
    for (std::size_t k = 0; k < levels.size(); ++k) {
        levels[k].level = static_cast<int>(k) + 1;
    }
}

void LevelContainerData::squid() {
    if (icon.size() < templates.size()) {
        return;
    }
    std::vector<LevelData> rebuilt;
    rebuilt.reserve(templates.size());
    for (std::size_t k = 0; k < templates.size(); ++k) {
        rebuilt.push_back({static_cast<int>(k) + 1, icon[k], templates[k]});
    }
    levels = std::move(rebuilt);
}

const LevelData* LevelContainerData::find(int level) const {
    return ArrayExtension::Find(levels,
                                [level](const LevelData& entry) { return entry.levelTemplate != nullptr && entry.level == level; });
}

void LevelContainerData::load(const std::filesystem::path& file, const LevelTemplateLoader& loader) {
    const nlohmann::json json = plat::FieldReader::parseFile(file.string());
    const plat::FieldReader fields(json, file.string());
    const std::vector<plat::FieldReader> entries = fields.array("levels");
    if (entries.empty()) {
        fields.fail("levels", "the catalogue holds no level");
    }
    std::vector<LevelData> loaded;
    std::vector<LevelTemplate> owned;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const plat::FieldReader& entry = entries[k];
        const int number = entry.get<int>("level");
        if (number != static_cast<int>(k) + 1) {
            entry.fail("level", "is " + std::to_string(number) + " but the entry at this place must be level " +
                                    std::to_string(k + 1));
        }
        const std::string picture = entry.get<std::string>("icon");
        const std::string name = entry.get<std::string>("template");
        if (picture.empty() || name.empty()) {
            entry.fail(picture.empty() ? "icon" : "template", "is empty");
        }
        owned.push_back(loader.load(file.parent_path() / (name + ".json")));
        loaded.push_back({number, picture, owned.back().root.get()});
    }
    owned_ = std::move(owned);
    levels = std::move(loaded);
    templates.clear();
    icon.clear();
    for (const LevelData& entry : levels) {
        templates.push_back(entry.levelTemplate);
        icon.push_back(entry.icon);
    }
}

} // namespace Kyrron
