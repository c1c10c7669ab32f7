#pragma once
// The linter over a whole catalogue, read as the game reads it: the catalogue and each template
// through the game's own loaders, so what the game refuses is refused here with the game's words;
// the controls to keep clear of from the game screen as the game builds it. Each entry's picture
// must exist, each level passes LevelLinter, and the levels in their order keep the curve.
#include "game/LevelTemplateLoader.h"
#include "tools/levels/LevelLinter.h"

#include <filesystem>
#include <vector>

namespace Kyrron {

struct LevelData;

class CatalogueLinter {
public:
    // Every level of the catalogue under `contentDir`.
    static std::vector<LintFinding> lint(const std::filesystem::path& contentDir);

private:
    CatalogueLinter(plat::AssetStore& store, ScreenLayout layout);

    // A catalogue entry: its picture and its level, whose definition joins levels_ when the game
    // accepts its template.
    void lintEntry(const LevelData& entry, const std::filesystem::path& file, std::vector<LintFinding>& out);

    std::filesystem::path contentDir_;
    std::filesystem::path catalogue_;
    LevelLinter linter_;
    LevelTemplateLoader loader_;
    std::vector<LevelDefinition> levels_;
};

} // namespace Kyrron
