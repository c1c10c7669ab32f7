#pragma once
// A run of the real executable in a folder of its own (fresh data directory, log, events), and
// what tests read back from it.
#include "tests/app/KyrronProcess.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kyrtest {

std::vector<nlohmann::json> jsonLines(const std::string& text);
std::vector<std::string> textLines(const std::string& text);

// The first event of that name, or nullptr.
const nlohmann::json* findEvent(const std::vector<nlohmann::json>& events, const std::string& name);

// Saves in `dataDir` the progress of a player who has reached `level`: unlocked and chosen, as
// the game itself saves them.
void saveProgress(const std::filesystem::path& dataDir, int level);

struct Session {
    TempDir dir{"kyrron-session"};
    ProcessResult result;

    // A headless run of `script`; runs of one session share its data directory.
    Session& run(const std::string& script, const std::vector<std::string>& extra = {});
    // Saves the progress of a player who has reached `level`, for the next run to start from.
    void reach(int level) const { saveProgress(dir.path() / "data", level); }
    std::string file(const std::string& name) const { return (dir.path() / name).string(); }
    std::string log() const { return readFile(file("log.txt")); }
    std::vector<nlohmann::json> events() const { return jsonLines(readFile(file("events.jsonl"))); }
    nlohmann::json dump(const std::string& name) const { return nlohmann::json::parse(readFile(file(name))); }
};

struct StrokePoint {
    double x;
    double y;
};

// A stroke through `points` ([x, y] each) in order: the first point, then steps of at most `step`
// along each segment, ending on every point.
std::vector<StrokePoint> strokeThrough(const nlohmann::json& points, double step);

// Script lines that put the finger down on the first point, move through the rest and lift.
std::string scriptedStroke(const nlohmann::json& points, double step);

// The target points of the level a fresh start shows, as the dump gives them ([x, y] world units).
nlohmann::json startLevelPoints();

// The number of levels in the shipped catalogue.
int shippedLevelCount();

} // namespace kyrtest
