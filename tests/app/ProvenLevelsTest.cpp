// Every shipped level is passed in the real game by the solver's stroke, drawn at the slowest
// speed the solver found; the same stroke at half that speed fails. So the solver's figure is
// the game's own rule at work, not an estimate of it.
#include "tests/app/SessionRun.h"

#include "game/LevelDefinition.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SteadyStroke.h"

#include "platform/engine/FieldReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

const std::filesystem::path kLevels = std::filesystem::path(KYRRON_SOURCE_CONTENT_DIR) / "levels";

nlohmann::json catalogueEntries() {
    return plat::FieldReader::parseFile((kLevels / "catalogue.json").string()).at("levels");
}

Kyrron::LevelDefinition targetsOf(int number) {
    const std::string name = catalogueEntries().at(static_cast<std::size_t>(number - 1)).at("template");
    return Kyrron::LevelDefinition::load(kLevels / (name + ".json"));
}

class ProvenLevel : public ::testing::TestWithParam<int> {};

TEST_P(ProvenLevel, PassesAtTheSolversSpeedAndFailsAtHalfOfIt) {
    const int number = GetParam();
    const Kyrron::LevelSolution solution = Kyrron::LevelSolver::solve(targetsOf(number));
    ASSERT_TRUE(solution.passable()) << "level " << number;

    // A level that passes at any speed has no slower stroke that fails.
    const bool slowFails = solution.minSpeed > 0.0f;
    const float speed = slowFails ? solution.minSpeed : Kyrron::LevelSolver::kHumanSpeed;
    std::string script = "frames 2\n";
    if (slowFails) {
        script += Kyrron::SteadyStroke(solution.path, speed * 0.5f).script() + "dump slow.json\n";
    }
    script += Kyrron::SteadyStroke(solution.path, speed).script() + "dump passed.json\n";

    kyrtest::Session play;
    play.run(script, {"--level", std::to_string(number)});
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    const nlohmann::json passed = play.dump("passed.json")["level"];
    EXPECT_EQ(passed["number"], number);
    EXPECT_TRUE(passed["isEndGame"]) << "level " << number << " at " << speed << " units/s";
    if (slowFails) {
        EXPECT_FALSE(play.dump("slow.json")["level"]["isEndGame"])
            << "level " << number << " at " << speed * 0.5f;
    }
}

// A person draws at about kHumanSpeed; a new player, on the levels that teach the stroke, slower.
constexpr int kTeachingLevels = 10;
constexpr float kNewPlayersSpeed = 4.0f;

TEST_P(ProvenLevel, PassesAtAPersonsSpeedAndTheTeachingOnesAtANewPlayersToo) {
    const int number = GetParam();
    const Kyrron::LevelSolution solution = Kyrron::LevelSolver::solve(targetsOf(number));
    ASSERT_TRUE(solution.passable()) << "level " << number;
    std::vector<float> speeds{Kyrron::LevelSolver::kHumanSpeed};
    if (number <= kTeachingLevels) {
        speeds.push_back(kNewPlayersSpeed);
    }
    for (const float speed : speeds) {
        kyrtest::Session play;
        play.run("frames 2\n" + Kyrron::SteadyStroke(solution.path, speed).script() + "dump passed.json\n",
                 {"--level", std::to_string(number)});
        ASSERT_EQ(play.result.status, 0) << play.result.output;
        EXPECT_TRUE(play.dump("passed.json")["level"]["isEndGame"])
            << "level " << number << " at " << speed << " units/s";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ProvenLevel,
                         ::testing::Range(1, static_cast<int>(catalogueEntries().size()) + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
