/*
 * Holds the levels and hands out their templates, whose files are opened late. load fills files_
 * first and lets the entries refer to it, templateOf triggers the actual reading, and
 * templatesRead counts the files loaded so far. renumber and squid work on the public lists
 * directly and touch no file.
 */
#include "game/LevelContainerData.h"

#include "game/CatalogueIndex.h"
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
    // Surplus pictures do no harm: three pictures and two templates give two levels.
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
    // An entry without a template counts as not found, even if its number matches.
    return ArrayExtension::Find(levels, [level](const LevelData& entry) {
        return !entry.levelTemplate.empty() && entry.level == level;
    });
}

const plat::SceneObject* LevelContainerData::templateOf(const LevelData& entry) const {
    try {
        return &*entry.levelTemplate;
    } catch (const plat::ContentError& e) {
        // Only the first failure is logged and kept; later ones just return nullptr.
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
    std::vector<CatalogueEntry> entries = CatalogueIndex::read(file);
    // Only a catalogue read whole replaces the one held: entries point into these files.
    loader_.emplace(loader);
    folder_ = file.parent_path();
    files_.clear();
    // This keeps the references valid: each entry refers to files_.back(), and growth during the
    // loop would move the files.
    files_.reserve(entries.size());
    levels.clear();
    levels.reserve(entries.size());
    templates.clear();
    templates.reserve(entries.size());
    icon.clear();
    icon.reserve(entries.size());
    for (CatalogueEntry& entry : entries) {
        files_.emplace_back(std::move(entry.templateName), folder_, *loader_);
        const LevelTemplateRef levelTemplate(files_.back());
        // Copied here because the entry's string is moved into levels below.
        icon.push_back(entry.icon);
        templates.push_back(levelTemplate);
        levels.push_back({entry.level, std::move(entry.icon), levelTemplate});
    }
}

} // namespace Kyrron
