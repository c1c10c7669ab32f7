/*
 * Runs the level tool's command line: run parses the arguments into an Options, picks the command
 * and returns the process's exit code. Results go to one stream and complaints to the other, so
 * JSON or script output can be piped on. The code is 2 for arguments it cannot use, 1 for content
 * that cannot be read, for lint errors or for a catalogue that cannot be ordered, and 0 otherwise.
 * Of the commands, solve and script work on the template files named, the others on the catalogue
 * in the content directory, which only order rewrites.
 */
#include "tools/levels/LevelTool.h"

#include "game/LevelTemplateLoader.h"
#include "tools/levels/CatalogueLevels.h"
#include "tools/levels/CatalogueLinter.h"
#include "tools/levels/CurveOrder.h"
#include "tools/levels/DifficultyCurve.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SimulatedPlayers.h"
#include "tools/levels/SteadyStroke.h"

#include "platform/engine/AssetStore.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Counted.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace Kyrron {

namespace {

// Enough for a smooth rate; more only costs time.
constexpr std::uint64_t kMostPlayers = 100000;

struct Options {
    std::string command;
    bool json = false;
    // Only script reads this; 1 draws at the slowest speed that passes.
    float speedFactor = 1.0f;
    // simulate's alone: lint and order play the linter's own crowd.
    std::optional<int> players;
    // Left empty when not given, as is players, so that run can refuse the option for other
    // commands and simulate can fall back to its default. A plain default value could not be told
    // from one that was typed.
    std::optional<std::uint64_t> seed;
    // The directory set at build time, unless --content replaces it.
    std::string contentDir = KYRRON_SOURCE_CONTENT_DIR;
    std::vector<std::string> files;
};

// A whole number from `low` to `high`, or none.
std::optional<std::uint64_t> wholeNumber(const std::string& text, std::uint64_t low, std::uint64_t high) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end has to be compared too:
    // "12x" parses as 12 but is refused. A sign or leading space fails at once for an unsigned
    // value, and a number too large for 64 bits comes back as an error rather than wrapped.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Returns nothing once it has written the reason to err. The first argument is taken as the
// command without checking it; run reports an unknown one after its dispatch.
std::optional<Options> parse(const std::vector<std::string>& args, std::ostream& err) {
    if (args.empty()) {
        err << LevelTool::usage();
        return std::nullopt;
    }
    Options options;
    options.command = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that needs a value but stands last matches none of its branches and falls
        // through to the "unknown or incomplete" message. The value itself is not examined here,
        // so in "--content --json" the directory is "--json".
        const bool hasValue = i + 1 < args.size();
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--content" && hasValue) {
            // Stepping i here keeps the value from being read as an argument of its own on the
            // next round. In the branches below it also leaves args[i] on the value, which the
            // error messages quote.
            options.contentDir = args[++i];
        } else if (arg == "--speed-factor" && hasValue) {
            try {
                options.speedFactor = std::stof(args[++i]);
            } catch (const std::exception&) {
                // Text that is no number, or one out of range, becomes 0 so that the check below
                // refuses it with the same message.
                options.speedFactor = 0.0f;
            }
            // Written as a negated comparison so that NaN, which stof accepts as "nan", is refused
            // as well; a test for <= 0 would let it through.
            if (!(options.speedFactor > 0.0f)) {
                err << "kyrron-levels: --speed-factor needs a number above 0, not \"" << args[i] << "\"\n";
                return std::nullopt;
            }
        } else if (arg == "--players" && hasValue) {
            const auto players = wholeNumber(args[++i], 1, kMostPlayers);
            if (!players) {
                err << fmt::format("kyrron-levels: --players needs a whole number from 1 to {}, not \"{}\"\n",
                                   kMostPlayers, args[i]);
                return std::nullopt;
            }
            // The cast cannot overflow, since wholeNumber has capped the value at kMostPlayers.
            options.players = static_cast<int>(*players);
        } else if (arg == "--seed" && hasValue) {
            const auto seed = wholeNumber(args[++i], 0, std::numeric_limits<std::uint64_t>::max());
            if (!seed) {
                err << "kyrron-levels: --seed needs a whole number of 0 or more, not \"" << args[i] << "\"\n";
                return std::nullopt;
            }
            options.seed = *seed;
        } else if (arg.starts_with("--")) {
            // Reached by anything else that starts with two dashes; an argument with a single dash
            // counts as a file name.
            err << "kyrron-levels: unknown or incomplete option \"" << arg << "\"\n\n" << LevelTool::usage();
            return std::nullopt;
        } else {
            options.files.push_back(arg);
        }
    }
    return options;
}

// One line for a solved level, as JSON or as text. An impassable level's infinite speed has no
// JSON number, so it is written as null.
std::string figures(const std::string& file, const LevelDefinition& level, const LevelSolution& s,
                    bool json) {
    if (json) {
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
    // Impassable is asked first, then the exact 0 that the solver returns for a path that already
    // passes at its slowest searched speed; only what remains is a speed worth printing.
    const std::string speed = !s.passable()        ? "no stroke passes"
                              : s.minSpeed == 0.0f ? "any speed"
                                                   : fmt::format("{:.2f} units/s", s.minSpeed);
    return fmt::format(
        "{}: {}, path {:.2f}, slowest speed {}, {}, tightest turn {:.0f} deg, difficulty {:.3f}", file,
        plat::counted(static_cast<long long>(level.points.size()), "point"), s.length, speed,
        plat::counted(s.samples, "sample"), s.tightestTurn, s.difficulty);
}

// Serves both solve and script. Files are handled one at a time, so if a later one throws, the
// lines of the earlier ones are already written. A level that no stroke passes does not change the
// exit code.
int solveFiles(const Options& options, std::ostream& out) {
    plat::AssetStore store(options.contentDir);
    const LevelTemplateLoader loader({store, nullptr});
    for (const std::string& file : options.files) {
        const LevelDefinition level = CatalogueLevels::readChecked(loader, file);
        const LevelSolution solution = LevelSolver::solve(level);
        if (options.command == "solve") {
            out << figures(file, level, solution, options.json) << "\n";
        } else if (solution.passable()) {
            // A minSpeed of 0 means any speed passes, but nothing can be drawn at 0, so a person's
            // speed stands in, as LevelSolver::solve does when it counts samples. A minSpeed of 4
            // with a factor of 1.5 draws at 6 units/s.
            const float speed = solution.minSpeed > 0.0f ? solution.minSpeed : LevelSolver::kHumanSpeed;
            out << "# " << file << "\n" << SteadyStroke(solution.path, speed * options.speedFactor).script();
        } else {
            // Starts with "#" like the heading of a level that passes, in place of its stroke
            // lines.
            out << "# " << file << ": no stroke passes\n";
        }
    }
    return 0;
}

// The most common miss may be absent; JSON then holds null and the text says "none". JSON gives
// the pass rate as a share and the text as a percentage: 0.62 against 62.0 %.
std::string prediction(int number, const CatalogueLevel& level, const LevelPrediction& p, bool json) {
    const std::optional<Miss> miss = p.commonMiss();
    if (json) {
        nlohmann::json misses;
        // Goes through the kinds by number, so the values of Miss must run from 0 without gaps up
        // to kMissKinds. Kinds with a count of 0 are listed too, which gives each JSON line the
        // same keys.
        for (std::size_t kind = 0; kind < LevelPrediction::kMissKinds; ++kind) {
            misses[SimulatedPlayers::name(static_cast<Miss>(kind))] = p.misses[kind];
        }
        return nlohmann::json{
            {"level", number},
            {"template", level.templateName},
            {"points", level.definition.points.size()},
            {"players", p.players},
            {"passRate", p.passRate()},
            {"medianSamples", p.medianSamples},
            {"commonMiss", miss ? nlohmann::json(SimulatedPlayers::name(*miss)) : nlohmann::json()},
            {"misses", misses},
            {"difficulty", p.solution.difficulty}}
            .dump();
    }
    return fmt::format("level {} ({}): {:.1f} % pass at the first try, median {}, most misses: {}", number,
                       level.templateName, 100.0f * p.passRate(), plat::counted(p.medianSamples, "sample"),
                       miss ? SimulatedPlayers::name(*miss) : "none");
}

int simulate(const Options& options, std::ostream& out) {
    const std::vector<CatalogueLevel> levels = CatalogueLevels::read(options.contentDir);
    const SimulatedPlayers players(options.players.value_or(SimulatedPlayers::kDefaultPlayers),
                                   options.seed.value_or(SimulatedPlayers::kDefaultSeed));
    const std::vector<LevelPrediction> predictions = players.predictAll(CatalogueLevels::definitions(levels));
    for (std::size_t k = 0; k < levels.size(); ++k) {
        // Levels and predictions are matched by position, so both lists must stay in catalogue
        // order; the printed number is that position counted from 1.
        out << prediction(static_cast<int>(k) + 1, levels[k], predictions[k], options.json) << "\n";
    }
    return 0;
}

// Computes the new order, tests it and only then writes it. The default crowd is used because it
// is the one lintCurve plays, so the order is judged by the rates that lint will see.
int order(const Options& options, std::ostream& out, std::ostream& err) {
    const std::vector<CatalogueLevel> levels = CatalogueLevels::read(options.contentDir);
    const std::vector<float> rates =
        SimulatedPlayers::passRates(SimulatedPlayers().predictAll(CatalogueLevels::definitions(levels)));
    std::vector<std::string> names;
    names.reserve(levels.size());
    for (const CatalogueLevel& level : levels) {
        names.push_back(level.templateName);
    }
    // Positions in the present catalogue, listed in their new order. Rates and names must line up
    // with levels, as these indices are applied to the rates here and to the catalogue itself
    // below.
    const std::vector<std::size_t> order = CurveOrder::arrange(rates, names);
    const std::vector<float> ordered = CurveOrder::inOrder(rates, order);
    const DifficultyCurve curve(ordered);
    const std::vector<CurveFault> faults = curve.faults();
    for (const CurveFault& fault : faults) {
        err << "kyrron-levels: order: level " << fault.level << ": " << fault.message << "\n";
    }
    // Leaves before reorder is called, so a failed attempt does not touch the catalogue. The
    // faults listed above are numbered by the arrangement that was tried, not by the catalogue's
    // present order.
    if (!faults.empty()) {
        err << "kyrron-levels: no order of these levels keeps the curve's rules; the catalogue is "
               "unchanged\n";
        return 1;
    }
    CatalogueLevels::reorder(options.contentDir, order);
    const std::vector<int> rests = curve.restLevels();
    out << fmt::format("{} levels ordered, level 1 passed by {:.0f} %, {}\n", order.size(),
                       ordered.empty() ? 0.0f : 100.0f * ordered.front(),
                       rests.empty() ? "no rest level"
                                     : fmt::format("rests at levels {}", fmt::join(rests, ", ")));
    return 0;
}

int lint(const Options& options, std::ostream& out) {
    const std::vector<LintFinding> findings = CatalogueLinter::lint(options.contentDir);
    const auto errors =
        std::count_if(findings.begin(), findings.end(), [](const LintFinding& f) { return f.error(); });
    for (const LintFinding& finding : findings) {
        out << finding.text() << "\n";
    }
    out << plat::counted(errors, "error") << ", "
        << plat::counted(static_cast<long long>(findings.size()) - errors, "warning") << "\n";
    // Warnings are printed and counted but do not fail the run: three findings with one error
    // count as 1 error and 2 warnings and return 1, while warnings alone return 0.
    return errors > 0 ? 1 : 0;
}

} // namespace

std::string LevelTool::usage() {
    // The text is a format string, its two {} filled with the default crowd's size and seed, so
    // the help follows those constants. A literal brace added here would have to be doubled.
    return fmt::format(
        "usage: kyrron-levels COMMAND [options]\n"
        "  solve [--json] [--content DIR] FILE...   the solver's figures for each level template\n"
        "  script [--speed-factor F] [--content DIR] FILE...\n"
        "                                           the solver's stroke as session-script lines, drawn\n"
        "                                           at F times the slowest speed that passes\n"
        "  lint [--content DIR]                     checks every level of the catalogue; exit 1 on "
        "errors\n"
        "  simulate [--players N] [--seed S] [--json] [--content DIR]\n"
        "                                           plays every level of the catalogue with N simulated\n"
        "                                           hands (default {}, seed {}): first-try pass rate,\n"
        "                                           median samples, the most common miss\n"
        "  order [--content DIR]                    reorders the catalogue by the simulated players'\n"
        "                                           pass rates (the linter's crowd); the first ten stay\n"
        "  --help                                   this list\n",
        SimulatedPlayers::kDefaultPlayers, SimulatedPlayers::kDefaultSeed);
}

int LevelTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Looked for before parsing, so --help works at any position and even beside arguments that
    // parse would refuse.
    if (std::find_if(args.begin(), args.end(),
                     [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end()) {
        out << usage();
        return 0;
    }
    const std::optional<Options> options = parse(args, err);
    if (!options) {
        return 2;
    }
    // Refused rather than ignored, so nobody takes a lint or order result for that of the crowd
    // they asked for.
    if ((options->players || options->seed) && options->command != "simulate") {
        err << "kyrron-levels: --players and --seed are simulate's: lint and order play the linter's "
               "fixed crowd\n";
        return 2;
    }
    try {
        if (options->command == "solve" || options->command == "script") {
            return solveFiles(*options, out);
        }
        if (options->command == "lint") {
            return lint(*options, out);
        }
        if (options->command == "simulate") {
            return simulate(*options, out);
        }
        if (options->command == "order") {
            return order(*options, out, err);
        }
    } catch (const plat::ContentError& e) {
        err << "kyrron-levels: " << e.what() << "\n";
        return 1;
    }
    // The known commands have all returned by now, so only an unrecognised name gets this far.
    err << "kyrron-levels: unknown command \"" << options->command << "\"\n\n" << usage();
    return 2;
}

} // namespace Kyrron
