#include "game/LevelContainerData.h"

#include "platform/engine/DebugLog.h"
#include "utilities/ArrayExtension.h"

#include <algorithm>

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
    return ArrayExtension::Find(levels, [level](const LevelData& entry) {
        return !entry.levelTemplate.empty() && entry.level == level;
    });
}

const plat::SceneObject* LevelContainerData::templateOf(const LevelData& entry) const {
    try {
        return &*entry.levelTemplate;
    } catch (const plat::ContentError& e) {
        if (!broken_) {
            plat::logLine(std::string("broken content: ") + e.what());
            broken_ = e.what();
        }
        return nullptr;
    }
}

int LevelContainerData::templatesRead() const {
    return static_cast<int>(
        std::count_if(files_.begin(), files_.end(), [](const LevelTemplateFile& f) { return f.isLoaded(); }));
}

void LevelContainerData::load(const std::filesystem::path& file, const LevelTemplateLoader& loader) {
    const nlohmann::json json = plat::FieldReader::parseFile(file.string());
    const plat::FieldReader fields(json, file.string());
    const std::vector<plat::FieldReader> entries = fields.array("levels");
    if (entries.empty()) {
        fields.fail("levels", "the catalogue holds no level");
    }
    std::vector<LevelData> loaded;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const plat::FieldReader& entry = entries[k];
        const int number = entry.get<int>("level");
        if (number != static_cast<int>(k) + 1) {
            entry.fail("level", "is " + std::to_string(number) +
                                    " but the entry at this place must be level " + std::to_string(k + 1));
        }
        const std::string picture = entry.get<std::string>("icon");
        std::string name = entry.get<std::string>("template");
        if (picture.empty() || name.empty()) {
            entry.fail(picture.empty() ? "icon" : "template", "is empty");
        }
        loaded.push_back({number, picture, {}});
        names.push_back(std::move(name));
    }
    // Only a catalogue read whole replaces the one held: entries point into these files.
    loader_.emplace(loader);
    folder_ = file.parent_path();
    files_.clear();
    files_.reserve(names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        files_.emplace_back(std::move(names[k]), folder_, *loader_);
        loaded[k].levelTemplate = LevelTemplateRef(files_.back());
    }
    levels = std::move(loaded);
    templates.clear();
    icon.clear();
    for (const LevelData& entry : levels) {
        templates.push_back(entry.levelTemplate);
        icon.push_back(entry.icon);
    }
}

} // namespace Kyrron
