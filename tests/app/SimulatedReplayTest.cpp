// The simulated players' verdicts are the game's: a sample of their strokes, replayed as session
// scripts in the headless game, passes or misses there as the simulation said, with the same
// points captured. Levels are sampled along the catalogue; on each, one stroke for every kind of
// miss the crowd makes and one that passes.
#include "tests/app/SessionRun.h"

#include "tools/levels/CatalogueLevels.h"
#include "tools/levels/SimulatedPlayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using Kyrron::Miss;

const std::vector<Kyrron::CatalogueLevel>& shippedLevels() {
    static const std::vector<Kyrron::CatalogueLevel> levels =
        Kyrron::CatalogueLevels::read(KYRRON_SOURCE_CONTENT_DIR);
    return levels;
}

struct Sampled {
    Kyrron::HandStroke stroke;
    std::optional<Miss> miss;
};

// The first stroke of each kind of miss, then the first that passes (last: a passed level takes
// no more strokes).
std::vector<Sampled> sample(const Kyrron::LevelDefinition& level, const Kyrron::LevelSolution& solution) {
    const Kyrron::SimulatedPlayers players;
    std::map<int, Sampled> misses;
    std::optional<Sampled> pass;
    for (int player = 0; player < Kyrron::SimulatedPlayers::kDefaultPlayers; ++player) {
        Kyrron::HandStroke stroke = players.stroke(player, level, solution);
        const std::optional<Miss> miss = Kyrron::SimulatedPlayers::judge(stroke, level, solution);
        if (!miss && !pass) {
            pass = Sampled{std::move(stroke), miss};
        } else if (miss && !misses.contains(static_cast<int>(*miss))) {
            misses.emplace(static_cast<int>(*miss), Sampled{std::move(stroke), miss});
        }
    }
    std::vector<Sampled> out;
    out.reserve(misses.size() + 1);
    for (auto& [kind, sampled] : misses) {
        out.push_back(std::move(sampled));
    }
    if (pass) {
        out.push_back(std::move(*pass));
    }
    return out;
}

std::vector<int> reachedIndices(const Kyrron::HandStroke& stroke, const Kyrron::LevelDefinition& level) {
    const std::vector<bool> reached = stroke.stroke.reached(level);
    std::vector<int> out;
    for (std::size_t i = 0; i < reached.size(); ++i) {
        if (reached[i]) {
            out.push_back(static_cast<int>(i));
        }
    }
    return out;
}

// The game lists them in the order they were captured.
std::vector<int> capturedIndices(const nlohmann::json& level) {
    std::vector<int> out = level["captured"].get<std::vector<int>>();
    std::sort(out.begin(), out.end());
    return out;
}

class SimulatedReplay : public ::testing::TestWithParam<int> {};

TEST_P(SimulatedReplay, TheGameJudgesEachSampledStrokeAsTheSimulationDid) {
    const int number = GetParam();
    const Kyrron::LevelDefinition& level =
        shippedLevels().at(static_cast<std::size_t>(number - 1)).definition;
    const Kyrron::LevelSolution solution = Kyrron::LevelSolver::solve(level);
    const std::vector<Sampled> strokes = sample(level, solution);
    ASSERT_FALSE(strokes.empty());

    std::string script = "frames 2\n";
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        script += strokes[k].stroke.stroke.script() + "dump stroke_" + std::to_string(k) + ".json\n";
    }
    kyrtest::Session play;
    play.run(script, {"--level", std::to_string(number)});
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        const nlohmann::json judged = play.dump("stroke_" + std::to_string(k) + ".json")["level"];
        const std::string what =
            strokes[k].miss ? Kyrron::SimulatedPlayers::name(*strokes[k].miss) : "a pass";
        EXPECT_EQ(judged["isEndGame"], !strokes[k].miss) << "level " << number << ", " << what;
        EXPECT_EQ(capturedIndices(judged), reachedIndices(strokes[k].stroke, level))
            << "level " << number << ", " << what;
    }
}

// Every twentieth level and the last, so the sample spans the curve whatever the catalogue's size.
// Counted from the catalogue alone: every process of this executable registers the cases, and
// building every level there would cost each of them more than most tests take.
std::vector<int> sampledLevels() {
    const auto names = Kyrron::CatalogueLevels::templateNames(
        Kyrron::CatalogueLevels::cataloguePath(KYRRON_SOURCE_CONTENT_DIR));
    const int count = static_cast<int>(names.size());
    std::vector<int> numbers;
    for (int n = 1; n < count; n += 20) {
        numbers.push_back(n);
    }
    numbers.push_back(count);
    return numbers;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SimulatedReplay, ::testing::ValuesIn(sampledLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
