#pragma once
// The levels of a catalogue in play order as the level tools read them: the game's own loaders
// read the catalogue and build each template, so what the game refuses is refused here too, and
// each level comes as its LevelDefinition.
#include "game/LevelDefinition.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Kyrron {

class LevelTemplateLoader;

struct CatalogueLevel {
    // The entry's template name, as the catalogue gives it.
    std::string templateName;
    LevelDefinition definition;
};

class CatalogueLevels {
public:
    // Throws plat::ContentError, with the game's words, when the catalogue or a template is broken.
    static std::vector<CatalogueLevel> read(const std::filesystem::path& contentDir);
    static std::filesystem::path cataloguePath(const std::filesystem::path& contentDir);
    // The template name of each entry of a catalogue that the game's loader has accepted.
    static std::vector<std::string> templateNames(const std::filesystem::path& catalogue);
    // The template file of each of those entries, and of one named so.
    static std::vector<std::filesystem::path> templateFiles(const std::filesystem::path& catalogue);
    static std::filesystem::path templateFile(const std::filesystem::path& catalogue,
                                              const std::string& name);
    // The level in `file`, read and then built as the game builds it, so that what the game refuses
    // (a picture or skeleton it cannot load) is refused too; throws plat::ContentError.
    static LevelDefinition readChecked(const LevelTemplateLoader& loader, const std::filesystem::path& file);
    static std::vector<LevelDefinition> definitions(const std::vector<CatalogueLevel>& levels);
    // Rewrites the catalogue with its entries in `order` (indices of the current entries), each
    // numbered by its new place; entries keep their fields and the file its layout.
    static void reorder(const std::filesystem::path& contentDir, const std::vector<std::size_t>& order);
};

} // namespace Kyrron
