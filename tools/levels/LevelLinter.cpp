/*
 * Turns one level, or a whole sequence of levels, into a list of findings. lintLevel passes a
 * single vector through spacing, placement and stroke, which only append to it, so a fault found
 * by one check does not stop the next. The first two are plain geometry against the level's
 * capture radius and the screen layout, while stroke runs the solver and judges the speed it comes
 * back with. lintCurve stands apart: it needs no layout and judges the levels' simulated pass
 * rates against each other.
 */
#include "tools/levels/LevelLinter.h"

#include "game/StrokeRule.h"
#include "tools/levels/DifficultyCurve.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SimulatedPlayers.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace Kyrron {

namespace {

// Takes the 0-based index of the loop and stores it 1-based, so points[0] is reported as point 1
// and 0 stays free for findings about a whole level. Findings made here are errors.
LintFinding atPoint(const std::string& file, std::size_t index, glm::vec2 at, std::string rule,
                    std::string message) {
    return {LintFinding::Severity::Error,
            file,
            static_cast<int>(index) + 1,
            at,
            std::move(rule),
            std::move(message)};
}

} // namespace

// Point 0 is what marks the finding as belonging to no single point; text() then leaves out the
// position, so the zero vector stored here is not printed.
LintFinding LintFinding::ofLevel(const std::string& file, std::string rule, std::string message,
                                 Severity severity) {
    return {severity, file, 0, glm::vec2(0.0f), std::move(rule), std::move(message)};
}

std::string LintFinding::text() const {
    // The location carries its own trailing separator, so an empty one leaves no gap: a level
    // warning reads "FILE: warning: speed: ...", a point error "FILE: point 2 (0.50, 1.00):
    // overlap: ...".
    const std::string where = point > 0 ? fmt::format("point {} ({:.2f}, {:.2f}): ", point, at.x, at.y) : "";
    return fmt::format("{}: {}{}{}: {}", file, error() ? "" : "warning: ", where, rule, message);
}

void LevelLinter::spacing(const LevelDefinition& level, const std::string& file,
                          std::vector<LintFinding>& out) const {
    const std::vector<glm::vec2>& points = level.points;
    const float diameter = 2.0f * level.touchRadius;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Looking only at earlier points visits each pair once and reports it at the later point.
        // A point that crowds two earlier ones gets two findings.
        for (std::size_t j = 0; j < i; ++j) {
            const float apart = glm::distance(points[i], points[j]);
            // Touching discs are allowed, as the comparison is strict. With a radius of 0.3 the
            // diameter is 0.6: points 0.5 apart are reported, points exactly 0.6 apart are not.
            if (apart < diameter) {
                out.push_back(
                    atPoint(file, i, points[i], "overlap",
                            fmt::format("{:.2f} from point {}, closer than the capture diameter {:.2f}",
                                        apart, j + 1, diameter)));
            }
        }
    }
}

void LevelLinter::placement(const LevelDefinition& level, const std::string& file,
                            std::vector<LintFinding>& out) const {
    const std::vector<glm::vec2>& points = level.points;
    const float radius = level.touchRadius;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!layout_.screen.holdsDisc(points[i], radius)) {
            out.push_back(atPoint(file, i, points[i], "field", "its capture disc leaves the screen"));
        }
        // Runs even when the disc has already left the screen, so one point can collect a field
        // finding and one more for each area it meets.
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

void LevelLinter::stroke(const LevelDefinition& level, const std::string& file,
                         std::vector<LintFinding>& out) const {
    // Independent of the solver's result, so a level can be told about its buffer and its speed in
    // the same run.
    if (level.maxPoint < kMinBuffer) {
        out.push_back(LintFinding::ofLevel(
            file, "maxPoint",
            fmt::format("{} is below {}: the line would lose the start of a stroke that can pass",
                        level.maxPoint, kMinBuffer)));
    }
    const LevelSolution solution = LevelSolver::solve(level);
    // The order of these branches matters: an impassable level has an infinite minSpeed, which
    // would also satisfy both comparisons below. With kHumanSpeed 6 and kFastShare 0.85 the
    // warning starts above 5.1 units/s: 6.5 is an error, 5.5 a warning, and 5.1 or less, including
    // 0 for any speed, gives nothing.
    if (!solution.passable()) {
        out.push_back(LintFinding::ofLevel(
            file, "speed",
            fmt::format("no stroke passes: the shortest path found ({:.2f}) needs more than {} "
                        "samples at any speed",
                        solution.length, StrokeRule::kMaxJudgedSamples)));
    } else if (solution.minSpeed > LevelSolver::kHumanSpeed) {
        out.push_back(LintFinding::ofLevel(
            file, "speed",
            fmt::format("the shortest path found ({:.2f}) must be drawn at {:.2f} units/s at least, "
                        "faster than a person draws ({:.2f})",
                        solution.length, solution.minSpeed, LevelSolver::kHumanSpeed)));
    } else if (solution.minSpeed > kFastShare * LevelSolver::kHumanSpeed) {
        out.push_back(LintFinding::ofLevel(
            file, "speed",
            fmt::format("the shortest path found ({:.2f}) must be drawn at {:.2f} units/s at least, "
                        "close to the fastest a person draws ({:.2f})",
                        solution.length, solution.minSpeed, LevelSolver::kHumanSpeed),
            LintFinding::Severity::Warning));
    }
}

std::vector<LintFinding> LevelLinter::lintLevel(const LevelDefinition& level, const std::string& file) const {
    std::vector<LintFinding> findings;
    spacing(level, file, findings);
    placement(level, file, findings);
    stroke(level, file, findings);
    return findings;
}

std::vector<LintFinding> LevelLinter::lintCurve(const std::vector<LevelDefinition>& levels,
                                                const std::string& catalogue) {
    // A default-constructed crowd, the same one the order command plays, so both judge a catalogue
    // by the same pass rates.
    const std::vector<float> rates = SimulatedPlayers::passRates(SimulatedPlayers().predictAll(levels));
    std::vector<LintFinding> findings;
    for (const CurveFault& fault : DifficultyCurve(rates).faults()) {
        findings.push_back(LintFinding::ofLevel(catalogue, "curve",
                                                fmt::format("level {}: {}", fault.level, fault.message)));
    }
    return findings;
}

} // namespace Kyrron
