/*
 * Runs the game headless on a script inside a session's folder and turns the text it leaves there
 * into lines and JSON for tests to check. A run must come before reading its log, events or dumps.
 * The stroke helpers chain the other way: a level's points become closely spaced positions, then
 * script lines for a later run.
 */
#include "tests/app/SessionRun.h"

#include "platform/engine/FieldReader.h"
#include "platform/save/SaveStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace kyrtest {

std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    for (const std::string& line : textLines(text)) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty last line, but blank lines in between are kept, and
    // `jsonLines` would throw on one.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

const nlohmann::json* findEvent(const std::vector<nlohmann::json>& events, const std::string& name) {
    // The result points into `events`, so it holds only while that vector lives unchanged.
    const auto it =
        std::find_if(events.begin(), events.end(), [&](const auto& e) { return e["name"] == name; });
    return it == events.end() ? nullptr : &*it;
}

Session& Session::run(const std::string& script, const std::vector<std::string>& extra) {
    writeFile(dir.path() / "s.txt", script);
    std::vector<std::string> args = {"--headless",    "--script",   file("s.txt"),
                                     "--data-dir",    file("data"), "--log",
                                     file("log.txt"), "--events",   file("events.jsonl")};
    args.insert(args.end(), extra.begin(), extra.end());
    result = runKyrron(args);
    return *this;
}

void saveProgress(const std::filesystem::path& dataDir, int level) {
    plat::SaveStore save(dataDir);
    // A failed assertion returns from this function only: the second save is skipped and the
    // caller carries on.
    ASSERT_TRUE(save.save("UnlockLevel", level));
    ASSERT_TRUE(save.save("ChooseLevel", level));
}

std::vector<StrokePoint> strokeThrough(const nlohmann::json& points, double step) {
    std::vector<StrokePoint> stroke;
    if (points.empty()) {
        return stroke;
    }
    stroke.push_back({points[0][0].get<double>(), points[0][1].get<double>()});
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Copied, not referenced: the pushes below can reallocate the vector.
        const StrokePoint from = stroke.back();
        const StrokePoint to{points[i][0].get<double>(), points[i][1].get<double>()};
        // Rounding up keeps each move within `step`: a 0.25 segment with step 0.1 gives 3 moves of
        // about 0.083. The minimum of 1 keeps a repeated point as one move and the divisor above
        // zero.
        const int moves =
            std::max(1, static_cast<int>(std::ceil(std::hypot(to.x - from.x, to.y - from.y) / step)));
        for (int m = 1; m <= moves; ++m) {
            stroke.push_back({from.x + (to.x - from.x) * m / moves, from.y + (to.y - from.y) * m / moves});
        }
    }
    return stroke;
}

std::string scriptedStroke(const nlohmann::json& points, double step) {
    const std::vector<StrokePoint> stroke = strokeThrough(points, step);
    std::ostringstream script;
    script << "down " << stroke.front().x << " " << stroke.front().y << "\n";
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        script << "move " << stroke[i].x << " " << stroke[i].y << "\n";
    }
    // The lift repeats the last position, so a single point gives just a down and an up.
    script << "up " << stroke.back().x << " " << stroke.back().y << "\n";
    return script.str();
}

nlohmann::json startLevelPoints() {
    // A session of its own, so no other run's saved progress decides which level is shown.
    Session look;
    look.run("frames 2\ndump start.json\n");
    if (look.result.status != 0) {
        // A failed run gives an empty array, which callers can test with `empty()`.
        return nlohmann::json::array();
    }
    return look.dump("start.json")["level"]["points"];
}

int shippedLevelCount() {
    const std::filesystem::path catalogue =
        std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR) / "levels" / "catalogue.json";
    return static_cast<int>(plat::FieldReader::parseFile(catalogue.string()).at("levels").size());
}

} // namespace kyrtest
