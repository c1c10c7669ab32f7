#pragma once
// A level template that is read from its file the first time it is needed and kept from then
// on. Start-up reads only the catalogue's index, so it costs the same with 30 levels or 10,000;
// the tests and the level linter read every template in full.
#include "game/LevelTemplateLoader.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Kyrron {

class LevelTemplateFile {
public:
    // <folder>/<name>.json; the folder and the loader must outlive this file (the catalogue keeps
    // them). The path is put together only when it is read: start-up makes one per level.
    LevelTemplateFile(std::string name, const std::filesystem::path& folder,
                      const LevelTemplateLoader& loader)
        : name_(std::move(name)), folder_(&folder), loader_(&loader) {}

    // The template's root, read now if it has not been yet. Throws plat::ContentError naming the
    // file and the entry when the file is broken, on this call and on every later one.
    const plat::SceneObject& root() const;
    bool isLoaded() const { return read_.has_value(); }
    std::filesystem::path file() const { return *folder_ / (name_ + ".json"); }

private:
    std::string name_;
    const std::filesystem::path* folder_;
    const LevelTemplateLoader* loader_;
    mutable std::optional<LevelTemplate> read_;
};

} // namespace Kyrron
