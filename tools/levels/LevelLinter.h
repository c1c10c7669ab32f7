#pragma once
// Checks levels against the rules that make them playable and fair: the catalogue entry has its
// template and picture; no two target points closer than their capture diameter (one touch would
// take both); every capture disc on the screen and clear of every control and of the banner;
// a path buffer that shows the longest stroke that can pass; a solver's stroke that passes
// at a speed a person can draw (LevelSolver::kHumanSpeed); and, over the whole catalogue, a
// difficulty curve for the simulated players that keeps the rules of DifficultyCurve (a fixed
// crowd and seed, so the verdict is stable). It works on LevelDefinitions and a ScreenLayout, so
// it needs no scene; CatalogueLinter reads a whole catalogue as the game reads it.
#include "game/LevelDefinition.h"
#include "tools/levels/ScreenLayout.h"

#include <string>
#include <vector>

namespace Kyrron {

struct LintFinding {
    enum class Severity { Error, Warning };

    Severity severity = Severity::Error;
    std::string file;
    // 1-based, as the points are numbered in the template; 0 for a finding about the level.
    int point = 0;
    glm::vec2 at{0.0f};
    std::string rule;
    std::string message;

    bool error() const { return severity == Severity::Error; }
    // "FILE: point N (x, y): RULE: MESSAGE", warnings marked as such.
    std::string text() const;
    // A finding about the level (or the catalogue) as a whole.
    static LintFinding ofLevel(const std::string& file, std::string rule, std::string message,
                               Severity severity = Severity::Error);
};

class LevelLinter {
public:
    // A stroke that needs more than this share of kHumanSpeed is allowed, with a warning.
    static constexpr float kFastShare = 0.85f;
    // The path buffer must hold the longest stroke that can pass without scrolling (the buffer
    // scrolls from its last entry on).
    static constexpr int kMinBuffer = 101;

    explicit LevelLinter(ScreenLayout layout) : layout_(std::move(layout)) {}

    std::vector<LintFinding> lintLevel(const LevelDefinition& level, const std::string& file) const;
    // The difficulty curve of a catalogue's levels in play order, on the simulated players' pass
    // rates (DifficultyCurve); the findings name `catalogue`.
    static std::vector<LintFinding> lintCurve(const std::vector<LevelDefinition>& levels,
                                              const std::string& catalogue);

private:
    void spacing(const LevelDefinition& level, const std::string& file, std::vector<LintFinding>& out) const;
    void placement(const LevelDefinition& level, const std::string& file,
                   std::vector<LintFinding>& out) const;
    void stroke(const LevelDefinition& level, const std::string& file, std::vector<LintFinding>& out) const;

    ScreenLayout layout_;
};

} // namespace Kyrron
