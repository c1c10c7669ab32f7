/*
 * Turns the command line into options, runs one command on them and maps the outcome to an exit
 * status. For solve and script, each named template is loaded, reduced to its target points and
 * handed to the solver, and the result is printed as figures or as a stroke. The lint command
 * looks at the content directory instead and takes no notice of named files. Results go to the out
 * stream and complaints to err, so JSON lines can be piped without stray text.
 */
#include "tools/levels/LevelTool.h"

#include "game/LevelManager.h"
#include "game/LevelTemplateLoader.h"
#include "tools/levels/LevelLinter.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SteadyStroke.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/ContentError.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace Kyrron {

namespace {

struct Options {
    std::string command;
    bool json = false;
    float speedFactor = 1.0f;
    std::string contentDir = KYRRON_SOURCE_CONTENT_DIR;
    std::vector<std::string> files;
};

// Writes the reason for a refusal itself and returns nothing, which leaves the caller only the
// exit status to choose. The command word is taken as it comes; run rejects an unknown one later,
// once the options have parsed.
std::optional<Options> parse(const std::vector<std::string>& args, std::ostream& err) {
    if (args.empty()) {
        err << LevelTool::usage();
        return std::nullopt;
    }
    Options options;
    options.command = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that needs a value but stands last fails its own branch and drops to the "--"
        // branch, where it is reported as incomplete.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--content" && hasValue) {
            options.contentDir = args[++i];
        } else if (arg == "--speed-factor" && hasValue) {
            try {
                options.speedFactor = std::stof(args[++i]);
            } catch (const std::exception&) {
                // Zero stands for text that is no number, so the check below reports both cases.
                // The index already points at the value, because it was advanced before the
                // conversion threw.
                options.speedFactor = 0.0f;
            }
            // Negated so that NaN, which std::stof accepts as text, is refused along with zero and
            // negative numbers.
            if (!(options.speedFactor > 0.0f)) {
                err << "kyrron-levels: --speed-factor needs a number above 0, not \"" << args[i] << "\"\n";
                return std::nullopt;
            }
        } else if (arg.starts_with("--")) {
            err << "kyrron-levels: unknown or incomplete option \"" << arg << "\"\n\n" << LevelTool::usage();
            return std::nullopt;
        } else {
            options.files.push_back(arg);
        }
    }
    return options;
}

std::string figures(const std::string& file, const LevelTargets& level, const LevelSolution& s, bool json) {
    if (json) {
        // JSON has no infinity, so a level that no stroke passes gets a null minSpeed, distinct
        // from the 0 of a level that passes at any speed.
        return nlohmann::json{
            {"file", file},
            {"points", level.points.size()},
            {"touchRadius", level.touchRadius},
            {"length", s.length},
            {"minSpeed", s.passable() ? nlohmann::json(s.minSpeed) : nlohmann::json(nullptr)},
            {"samples", s.samples},
            {"tightestTurn", s.tightestTurn},
            {"difficulty", s.difficulty},
            // What the linter warns of: a stroke near or past a person's speed.
            {"fast", !s.passable() || s.minSpeed > LevelLinter::kFastShare * LevelSolver::kHumanSpeed},
            {"order", s.order}}
            .dump();
    }
    // The exact comparison with zero holds because 0 is a set result for "passes at the slowest
    // speed searched", not a computed figure.
    const std::string speed = !s.passable()        ? "no stroke passes"
                              : s.minSpeed == 0.0f ? "any speed"
                                                   : fmt::format("{:.2f} units/s", s.minSpeed);
    return fmt::format("{}: {} points, path {:.2f}, slowest speed {}, {} samples, tightest turn {:.0f} deg, "
                       "difficulty {:.3f}",
                       file, level.points.size(), s.length, speed, s.samples, s.tightestTurn, s.difficulty);
}

int solveFiles(const Options& options, std::ostream& out) {
    plat::AssetStore store(options.contentDir);
    const LevelTemplateLoader loader({store, nullptr});
    // Each file's result is written before the next one loads, so an exception on a later file
    // leaves the earlier output in place.
    for (const std::string& file : options.files) {
        const LevelTemplate level = loader.load(file);
        const LevelTargets targets = LevelTargets::of(*level.root->getComponent<LevelManager>());
        const LevelSolution solution = LevelSolver::solve(targets);
        if (options.command == "solve") {
            out << figures(file, targets, solution, options.json) << "\n";
        } else if (solution.passable()) {
            // A minSpeed of 0 cannot be scaled and would give a stroke with no step length, so the
            // human speed takes its place. With a factor of 1.5, a minSpeed of 4 is drawn at 6
            // units a second and a minSpeed of 0 at 9.
            const float speed = solution.minSpeed > 0.0f ? solution.minSpeed : LevelSolver::kHumanSpeed;
            out << "# " << file << "\n" << SteadyStroke(solution.path, speed * options.speedFactor).script();
        } else {
            out << "# " << file << ": no stroke passes\n";
        }
    }
    return 0;
}

int lint(const Options& options, std::ostream& out) {
    const std::vector<LintFinding> findings = LevelLinter::lintCatalogue(options.contentDir);
    const auto errors =
        std::count_if(findings.begin(), findings.end(), [](const LintFinding& f) { return f.error(); });
    for (const LintFinding& finding : findings) {
        out << finding.text() << "\n";
    }
    out << fmt::format("{} error(s), {} warning(s)\n", errors,
                       findings.size() - static_cast<std::size_t>(errors));
    // Warnings alone leave the status at 0.
    return errors > 0 ? 1 : 0;
}

} // namespace

std::string LevelTool::usage() {
    return "usage: kyrron-levels COMMAND [options]\n"
           "  solve [--json] [--content DIR] FILE...   the solver's figures for each level template\n"
           "  script [--speed-factor F] [--content DIR] FILE...\n"
           "                                           the solver's stroke as session-script lines, drawn\n"
           "                                           at F times the slowest speed that passes\n"
           "  lint [--content DIR]                     checks every level of the catalogue; exit 1 on "
           "errors\n";
}

int LevelTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Options> options = parse(args, err);
    if (!options) {
        return 2;
    }
    try {
        if (options->command == "solve" || options->command == "script") {
            return solveFiles(*options, out);
        }
        if (options->command == "lint") {
            return lint(*options, out);
        }
    } catch (const plat::ContentError& e) {
        err << "kyrron-levels: " << e.what() << "\n";
        return 1;
    }
    // Reached only when no command matched, since the branches above return.
    err << "kyrron-levels: unknown command \"" << options->command << "\"\n\n" << usage();
    return 2;
}

} // namespace Kyrron
