#pragma once
// Checks levels against the rules that make them playable and fair: the catalogue entry has its
// template and picture; no two target points closer than their capture diameter (one touch would
// take both); every capture disc on the screen and clear of every control and of the banner;
// a path buffer that shows the longest stroke that can pass; a solver's stroke that passes
// at a speed a person can draw (LevelSolver::kHumanSpeed); and, over the whole catalogue, a
// difficulty curve for the simulated players that keeps the rules of DifficultyCurve (a fixed
// crowd and seed, so the verdict is stable). The levels are read by the game's
// own loaders, so what the game refuses is refused here with the game's words.
#include "tools/levels/ScreenLayout.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Kyrron {

class LevelManager;
class LevelContainerData;
struct LevelData;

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
};

class LevelLinter {
public:
    // A stroke that needs more than this share of kHumanSpeed is allowed, with a warning.
    static constexpr float kFastShare = 0.85f;
    // The path buffer must hold the longest stroke that can pass without scrolling (the buffer
    // scrolls from its last entry on).
    static constexpr int kMinBuffer = 101;

    explicit LevelLinter(ScreenLayout layout) : layout_(std::move(layout)) {}

    std::vector<LintFinding> lintLevel(const LevelManager& level, const std::string& file) const;

    // Every level of the catalogue under `contentDir`, read as the game reads it.
    static std::vector<LintFinding> lintCatalogue(const std::filesystem::path& contentDir);
    // The template file of each entry of a catalogue that the game's loader has accepted.
    static std::vector<std::filesystem::path> templateFiles(const std::filesystem::path& catalogue);

private:
    void spacing(const LevelManager& level, const std::string& file, std::vector<LintFinding>& out) const;
    void placement(const LevelManager& level, const std::string& file, std::vector<LintFinding>& out) const;
    void stroke(const LevelManager& level, const std::string& file, std::vector<LintFinding>& out) const;
    // A catalogue entry: its picture and its level.
    // The catalogue's difficulty curve, on the simulated players' pass rates (DifficultyCurve).
    static void curve(const LevelContainerData& levels, const std::filesystem::path& catalogue,
                      std::vector<LintFinding>& out);
    void lintEntry(const LevelData& entry, const std::filesystem::path& file,
                   const std::filesystem::path& contentDir, const std::filesystem::path& catalogue,
                   std::vector<LintFinding>& out) const;

    ScreenLayout layout_;
};

} // namespace Kyrron
