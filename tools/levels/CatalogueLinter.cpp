/*
 * Checks a catalogue entry by entry and then as a sequence, turning the game's refusals into
 * findings instead of letting them end the run. Accepted definitions gather in levels_ in
 * catalogue order, and the check of the curve runs over them at the end. A catalogue that cannot
 * be loaded at all yields a single finding.
 */
#include "tools/levels/CatalogueLinter.h"

#include "game/GameContent.h"
#include "tools/levels/CatalogueLevels.h"
#include "tools/levels/GameScreenLayout.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"

#include <fmt/format.h>

namespace Kyrron {

// catalogue_ is made from contentDir_, so contentDir_ must stay declared before it: members are
// initialised in the order of their declaration.
CatalogueLinter::CatalogueLinter(plat::AssetStore& store, ScreenLayout layout)
    : contentDir_(store.contentDir()), catalogue_(CatalogueLevels::cataloguePath(contentDir_)),
      linter_(std::move(layout)), loader_({store, nullptr}) {}

void CatalogueLinter::lintEntry(const LevelData& entry, const std::filesystem::path& file,
                                std::vector<LintFinding>& out) {
    // A missing picture does not stop the entry; its template is still linted below.
    if (!std::filesystem::is_regular_file(contentDir_ / entry.icon)) {
        out.push_back(LintFinding::ofLevel(
            catalogue_.string(), "picture",
            fmt::format("level {}: the picture \"{}\" does not exist", entry.level, entry.icon)));
    }
    try {
        // readChecked() throws before anything is appended, so levels_ holds accepted levels alone
        // and its size tells whether one was refused.
        const LevelDefinition& level = levels_.emplace_back(CatalogueLevels::readChecked(loader_, file));
        for (LintFinding& finding : linter_.lintLevel(level, file.string())) {
            out.push_back(std::move(finding));
        }
    } catch (const plat::ContentError& e) {
        // Templates are read when first used: a broken one is this entry's finding alone.
        out.push_back(LintFinding::ofLevel(file.string(), "content", e.what()));
    }
}

std::vector<LintFinding> CatalogueLinter::lint(const std::filesystem::path& contentDir) {
    plat::AssetStore store(contentDir);
    const std::filesystem::path catalogue = CatalogueLevels::cataloguePath(contentDir);
    try {
        // After the store: the game screen points at its assets, which must outlive it.
        plat::World world;
        // A throw here skips the entries altogether and is answered by the one finding at the end.
        const GameContent content = GameContent::load(store, nullptr);
        CatalogueLinter linter(store, GameScreenLayout::build(world, content));
        const std::vector<std::filesystem::path> files = CatalogueLevels::templateFiles(catalogue);
        std::vector<LintFinding> findings;
        for (std::size_t k = 0; k < content.levels.levels.size(); ++k) {
            // Both lists follow the catalogue's order, so index k pairs an entry with its own
            // template file.
            linter.lintEntry(content.levels.levels[k], files[k], findings);
        }
        // Without all the levels there is no curve; the broken template has its finding.
        if (linter.levels_.size() == content.levels.levels.size()) {
            // The curve compares neighbours by position: with 20 entries and the fifth refused,
            // the sixth would stand in its place and be judged beside the fourth.
            for (LintFinding& finding : LevelLinter::lintCurve(linter.levels_, catalogue.string())) {
                findings.push_back(std::move(finding));
            }
        }
        return findings;
    } catch (const plat::ContentError& e) {
        return {LintFinding::ofLevel(catalogue.string(), "content", e.what())};
    }
}

} // namespace Kyrron
