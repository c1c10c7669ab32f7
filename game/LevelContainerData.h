#pragma once
// The level catalogue, in play order. Loaded once from content and never changed at run
// time; the entry at position k holds level k + 1 and no entry is empty (loading checks it).
#include "game/LevelData.h"
#include "game/LevelTemplateLoader.h"
#include "platform/engine/DataAsset.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Kyrron {

class LevelContainerData : public plat::DataAsset {
public:
    std::vector<LevelData> levels;
    // Authoring input of squid(): templates and their pictures, entry k belonging to template k.
    std::vector<LevelTemplateRef> templates;
    std::vector<std::string> icon;

    // Authoring: sets the number of every entry to its position + 1.
    void renumber();
    // Authoring: rebuilds levels from templates and icon; with fewer pictures than templates
    // it stops at the first missing picture and leaves levels as they were.
    void squid();

    // Reads a catalogue file (CatalogueIndex): its "levels" list of {"level", "icon",
    // "template"}, each template to be read from <catalogue folder>/<template>.json when it is
    // first needed. Checks that the numbers run 1..n in order and that nothing is empty; throws
    // plat::ContentError naming the file and the entry otherwise.
    void load(const std::filesystem::path& file, const LevelTemplateLoader& loader);

    const LevelData* find(int level) const;
    // The entry's template, read now if need be; nullptr when its file is broken, which is
    // logged and kept in brokenTemplate() ("<file>: entry '<entry>': <problem>").
    const plat::SceneObject* templateOf(const LevelData& entry) const;
    const std::optional<std::string>& brokenTemplate() const { return broken_; }
    // How many of a loaded catalogue's template files have been read so far.
    int templatesRead() const;
    int count() const { return static_cast<int>(levels.size()); }

private:
    std::optional<LevelTemplateLoader> loader_;
    std::filesystem::path folder_;
    // One per entry of a loaded catalogue, never resized after loading: entries point into it.
    std::vector<LevelTemplateFile> files_;
    mutable std::optional<std::string> broken_;
};

} // namespace Kyrron
