#include "tools/levels/LevelLinter.h"

#include "game/GameContent.h"
#include "game/LevelManager.h"
#include "tools/levels/CatalogueLevels.h"
#include "tools/levels/DifficultyCurve.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SimulatedPlayers.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/World.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace Kyrron {

namespace {

std::vector<glm::vec2> positions(const LevelManager& level) {
    return LevelTargets::of(level).points;
}

LintFinding atPoint(const std::string& file, std::size_t index, glm::vec2 at, std::string rule,
                    std::string message) {
    return {LintFinding::Severity::Error,
            file,
            static_cast<int>(index) + 1,
            at,
            std::move(rule),
            std::move(message)};
}

LintFinding ofLevel(const std::string& file, std::string rule, std::string message,
                    LintFinding::Severity severity = LintFinding::Severity::Error) {
    return {severity, file, 0, glm::vec2(0.0f), std::move(rule), std::move(message)};
}

} // namespace

std::vector<std::filesystem::path> LevelLinter::templateFiles(const std::filesystem::path& catalogue) {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : CatalogueLevels::templateNames(catalogue)) {
        files.push_back(catalogue.parent_path() / (name + ".json"));
    }
    return files;
}

std::string LintFinding::text() const {
    const std::string where = point > 0 ? fmt::format("point {} ({:.2f}, {:.2f}): ", point, at.x, at.y) : "";
    return fmt::format("{}: {}{}{}: {}", file, error() ? "" : "warning: ", where, rule, message);
}

void LevelLinter::spacing(const LevelManager& level, const std::string& file,
                          std::vector<LintFinding>& out) const {
    const std::vector<glm::vec2> points = positions(level);
    const float diameter = 2.0f * level.touchRadius;
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const float apart = glm::distance(points[i], points[j]);
            if (apart < diameter) {
                out.push_back(
                    atPoint(file, i, points[i], "overlap",
                            fmt::format("{:.2f} from point {}, closer than the capture diameter {:.2f}",
                                        apart, j + 1, diameter)));
            }
        }
    }
}

void LevelLinter::placement(const LevelManager& level, const std::string& file,
                            std::vector<LintFinding>& out) const {
    const std::vector<glm::vec2> points = positions(level);
    const float radius = level.touchRadius;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!layout_.screen.holdsDisc(points[i], radius)) {
            out.push_back(atPoint(file, i, points[i], "field", "its capture disc leaves the screen"));
        }
        for (const ScreenArea& area : layout_.keepClear) {
            if (!area.meetsDisc(points[i], radius)) {
                continue;
            }
            out.push_back(
                area.name == ScreenLayout::kBanner
                    ? atPoint(file, i, points[i], "banner", "its capture disc reaches the banner's area")
                    : atPoint(file, i, points[i], "control",
                              fmt::format("its capture disc reaches the control \"{}\"", area.name)));
        }
    }
}

void LevelLinter::stroke(const LevelManager& level, const std::string& file,
                         std::vector<LintFinding>& out) const {
    if (level.maxPoint < kMinBuffer) {
        out.push_back(
            ofLevel(file, "maxPoint",
                    fmt::format("{} is below {}: the line would lose the start of a stroke that can pass",
                                level.maxPoint, kMinBuffer)));
    }
    const LevelSolution solution = LevelSolver::solve(LevelTargets::of(level));
    if (!solution.passable()) {
        out.push_back(
            ofLevel(file, "speed",
                    fmt::format("no stroke passes: the shortest path found ({:.2f}) needs more than {} "
                                "samples at any speed",
                                solution.length, LevelManager::kMaxJudgedSamples)));
    } else if (solution.minSpeed > LevelSolver::kHumanSpeed) {
        out.push_back(
            ofLevel(file, "speed",
                    fmt::format("the shortest path found ({:.2f}) must be drawn at {:.2f} units/s at least, "
                                "faster than a person draws ({:.2f})",
                                solution.length, solution.minSpeed, LevelSolver::kHumanSpeed)));
    } else if (solution.minSpeed > kFastShare * LevelSolver::kHumanSpeed) {
        out.push_back(
            ofLevel(file, "speed",
                    fmt::format("the shortest path found ({:.2f}) must be drawn at {:.2f} units/s at least, "
                                "close to the fastest a person draws ({:.2f})",
                                solution.length, solution.minSpeed, LevelSolver::kHumanSpeed),
                    LintFinding::Severity::Warning));
    }
}

std::vector<LintFinding> LevelLinter::lintLevel(const LevelManager& level, const std::string& file) const {
    std::vector<LintFinding> findings;
    spacing(level, file, findings);
    placement(level, file, findings);
    stroke(level, file, findings);
    return findings;
}

void LevelLinter::curve(const LevelContainerData& levels, const std::filesystem::path& catalogue,
                        std::vector<LintFinding>& out) {
    std::vector<LevelTargets> targets;
    try {
        for (const LevelData& entry : levels.levels) {
            targets.push_back(LevelTargets::of(*entry.levelTemplate->getComponent<LevelManager>()));
        }
    } catch (const plat::ContentError&) {
        // The broken template has its finding; without all the levels there is no curve.
        return;
    }
    const std::vector<float> rates = SimulatedPlayers::passRates(SimulatedPlayers().predictAll(targets));
    for (const CurveFault& fault : DifficultyCurve(rates).faults()) {
        out.push_back(
            ofLevel(catalogue.string(), "curve", fmt::format("level {}: {}", fault.level, fault.message)));
    }
}

void LevelLinter::lintEntry(const LevelData& entry, const std::filesystem::path& file,
                            const std::filesystem::path& contentDir, const std::filesystem::path& catalogue,
                            std::vector<LintFinding>& out) const {
    if (!std::filesystem::is_regular_file(contentDir / entry.icon)) {
        out.push_back(
            ofLevel(catalogue.string(), "picture",
                    fmt::format("level {}: the picture \"{}\" does not exist", entry.level, entry.icon)));
    }
    try {
        const auto& level = *entry.levelTemplate->getComponent<LevelManager>();
        for (LintFinding& finding : lintLevel(level, file.string())) {
            out.push_back(std::move(finding));
        }
    } catch (const plat::ContentError& e) {
        // Templates are read when first used: a broken one is this entry's finding alone.
        out.push_back(ofLevel(file.string(), "content", e.what()));
    }
}

std::vector<LintFinding> LevelLinter::lintCatalogue(const std::filesystem::path& contentDir) {
    plat::AssetStore store(contentDir);
    const std::filesystem::path catalogue = contentDir / "levels" / "catalogue.json";
    try {
        // After the store: the game screen points at its assets, which must outlive it.
        plat::World world;
        const GameContent content = GameContent::load(store, nullptr);
        const LevelLinter linter(ScreenLayout::ofGameScreen(world, content));
        const std::vector<std::filesystem::path> files = templateFiles(catalogue);
        std::vector<LintFinding> findings;
        for (std::size_t k = 0; k < content.levels.levels.size(); ++k) {
            linter.lintEntry(content.levels.levels[k], files[k], contentDir, catalogue, findings);
        }
        curve(content.levels, catalogue, findings);
        return findings;
    } catch (const plat::ContentError& e) {
        return {ofLevel(catalogue.string(), "content", e.what())};
    }
}

} // namespace Kyrron
