// The level tool's simulate and order commands, and the linter's curve rule, on small catalogues.
#include "tools/levels/CatalogueLinter.h"
#include "tools/levels/LevelTool.h"

#include "tests/support/LevelFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using kyrtest::LevelShape;

// Two points close together: nearly every hand passes.
LevelShape easy(float x) {
    // The points are 1.0 apart and the capture diameter is 0.7, so the discs do not overlap
    // wherever x puts the pair. The point limit and the name keep LevelShape's defaults.
    return {{{x, 0.5f}, {x, 1.5f}}, 0.35f};
}
// Round the edge of the field from the top left: some eight units (about half the players)
// and some fourteen (hardly anyone).
const LevelShape kMedium{{{-2.2f, 3.4f}, {0.0f, 3.4f}, {2.2f, 3.4f}, {2.2f, 1.0f}, {2.2f, -1.4f}}, 0.3f};
// kMedium's five points and a sixth at the bottom centre, with the same radius, so the longer
// stroke is the only thing that makes it harder.
const LevelShape kHard{
    {{-2.2f, 3.4f}, {0.0f, 3.4f}, {2.2f, 3.4f}, {2.2f, 1.0f}, {2.2f, -1.4f}, {0.0f, -1.4f}}, 0.3f};

// Runs the level tool inside the test process on a folder of its own. GoogleTest builds a new
// fixture for each test, so a catalogue that one test reorders or breaks never reaches another;
// each test writes the levels it needs first.
class CurveCommands : public ::testing::Test {
protected:
    // What one call of the tool leaves behind: its exit status and the text of both streams.
    struct Run {
        int status;
        std::string out;
        std::string err;
    };
    // Adds the content folder to the end of the arguments, so a test passes only the command and
    // its own options. The status is taken before the streams are read, because they are filled
    // only once the tool has run.
    Run run(std::vector<std::string> args) const {
        args.insert(args.end(), {"--content", dir.path().string()});
        std::ostringstream out, err;
        const int status = Kyrron::LevelTool::run(args, out, err);
        return {status, out.str(), err.str()};
    }
    // The raw text rather than parsed JSON, so that comparing two readings shows any change to the
    // file, even one of layout. A file that cannot be opened gives an empty string.
    std::string catalogueText() const {
        std::ifstream in(dir.path() / "levels" / "catalogue.json");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Keeps only the findings of the curve rule, so that other findings on these small catalogues,
    // such as a missing picture, do not disturb the tests.
    std::vector<std::string> curveFindings() const {
        std::vector<std::string> out;
        for (const Kyrron::LintFinding& finding : Kyrron::CatalogueLinter::lint(dir.path())) {
            if (finding.rule == "curve") {
                out.push_back(finding.text());
            }
        }
        return out;
    }

    kyrtest::TempDir dir{"kyrron-curve"};
};

TEST_F(CurveCommands, SimulateGivesEveryLevelsPassRateTheSameForASeed) {
    kyrtest::writeLevels(dir.path(), {easy(0.0f), kMedium, kHard});
    const Run json = run({"simulate", "--json", "--players", "80", "--seed", "5"});
    ASSERT_EQ(json.status, 0) << json.err;
    std::vector<nlohmann::json> levels;
    std::istringstream lines(json.out);
    // With --json the output is one object per line, not one array, so each line is parsed by
    // itself.
    for (std::string line; std::getline(lines, line);) {
        levels.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(levels.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        const nlohmann::json& level = levels[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(level["level"], n);
        EXPECT_EQ(level["template"], "level_" + std::to_string(n));
        EXPECT_EQ(level["players"], 80);
        EXPECT_GT(level["medianSamples"], 0);
        EXPECT_TRUE(level["difficulty"].is_number());
    }
    // The three shapes were written from easy to hard, so the pass rates must fall strictly from
    // level to level. Only the first has a fixed bound; the others are compared with their
    // neighbour, which leaves room for the simulation's own numbers.
    EXPECT_GE(levels[0]["passRate"], 0.9);
    EXPECT_LT(levels[1]["passRate"], levels[0]["passRate"]);
    EXPECT_LT(levels[2]["passRate"], levels[1]["passRate"]);
    EXPECT_EQ(levels[2]["commonMiss"], "samples");
    EXPECT_EQ(levels[2]["misses"].size(), 4u);

    // The same seed must give the same output to the last character, and another seed must change
    // it. Without the second check a tool that ignored --seed would pass.
    EXPECT_EQ(run({"simulate", "--json", "--players", "80", "--seed", "5"}).out, json.out);
    EXPECT_NE(run({"simulate", "--json", "--players", "80", "--seed", "6"}).out, json.out);
    const Run text = run({"simulate"});
    EXPECT_EQ(text.out.rfind("level 1 (level_1): ", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("% pass at the first try, median "), std::string::npos) << text.out;
}

TEST_F(CurveCommands, BadOptionsAndBrokenContentAreNamed) {
    kyrtest::writeLevels(dir.path(), {easy(0.0f)});
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // Status 2 stands for a wrong command line, while broken content further down gives 1. The
    // options of simulate are refused for other commands even when their values are valid. Each
    // case needs at least two arguments, as a failure prints args[1].
    const Case cases[] = {
        {{"simulate", "--players", "0"}, 2, "--players needs a whole number from 1 to 100000, not \"0\""},
        {{"simulate", "--players", "12x"}, 2, "--players needs a whole number from 1 to 100000, not \"12x\""},
        {{"simulate", "--seed", "-1"}, 2, "--seed needs a whole number of 0 or more, not \"-1\""},
        {{"order", "--seed", "3"}, 2, "--players and --seed are simulate's"},
        {{"lint", "--players", "3"}, 2, "--players and --seed are simulate's"},
    };
    for (const Case& c : cases) {
        const Run result = run(c.args);
        EXPECT_EQ(result.status, c.status) << c.args[1];
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // Replaces the valid template only after the option cases have run, so that those fail for
    // their options alone.
    std::ofstream(dir.path() / "levels" / "level_1.json") << "{ broken";
    const Run broken = run({"simulate"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("level_1.json"), std::string::npos) << broken.err;
}

TEST_F(CurveCommands, HelpListsEveryCommand) {
    // No content is written here, so help must work without a catalogue, and also when it follows
    // a command.
    for (const char* help : {"--help", "-h"}) {
        const Run result = run({"simulate", help});
        EXPECT_EQ(result.status, 0) << help;
        for (const char* command : {"solve", "script", "lint", "simulate [--players N]", "order"}) {
            EXPECT_NE(result.out.find(command), std::string::npos) << command;
        }
    }
}

TEST_F(CurveCommands, OrderPutsTheLevelsAfterTheTeachingOnesFromEasiestToHardest) {
    std::vector<LevelShape> shapes;
    // Fills the ten teaching places with easy levels, their x running from -2.0 to 1.6. Ordering
    // leaves these places alone, so only what follows them can move.
    for (int k = 0; k < 10; ++k) {
        shapes.push_back(easy(-2.0f + 0.4f * static_cast<float>(k)));
    }
    // These become level_11 (hard), level_12 (easy) and level_13 (medium), so the order from
    // easiest to hardest is 12, 13, 11.
    shapes.insert(shapes.end(), {kHard, easy(0.0f), kMedium});
    kyrtest::writeLevels(dir.path(), shapes, true);
    EXPECT_FALSE(curveFindings().empty()) << "the hard level climbs back";

    const Run ordered = run({"order"});
    ASSERT_EQ(ordered.status, 0) << ordered.err;
    EXPECT_EQ(ordered.out.rfind("13 levels ordered, level 1 passed by ", 0), 0u) << ordered.out;
    EXPECT_NE(ordered.out.find(" %, no rest level\n"), std::string::npos) << ordered.out;
    const nlohmann::json catalogue = nlohmann::json::parse(catalogueText());
    std::vector<std::string> templates;
    // Level numbers follow the new places, while the icon must travel with its template: place 11
    // holds level_12 and icons/level_12.png.
    for (std::size_t k = 0; k < catalogue["levels"].size(); ++k) {
        EXPECT_EQ(catalogue["levels"][k]["level"], k + 1);
        templates.push_back(catalogue["levels"][k]["template"]);
        EXPECT_EQ(catalogue["levels"][k]["icon"], "icons/" + templates.back() + ".png");
    }
    EXPECT_EQ(std::vector<std::string>(templates.begin() + 10, templates.end()),
              (std::vector<std::string>{"level_12", "level_13", "level_11"}));
    EXPECT_EQ(templates[0], "level_1");
    EXPECT_EQ(templates[9], "level_10");
    // The linter reads the rewritten file again, which shows that the new order also satisfies the
    // rule the old one broke.
    EXPECT_EQ(curveFindings(), std::vector<std::string>{});
}

TEST_F(CurveCommands, AHardFirstLevelFailsTheLinterAndOrderLeavesTheCatalogueAlone) {
    kyrtest::writeLevels(dir.path(), {kMedium, easy(0.0f)}, true);
    const std::string catalogue = (dir.path() / "levels" / "catalogue.json").string();
    const std::vector<std::string> findings = curveFindings();
    // Stops the test here if the count differs, since findings[0] is read next.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(
        findings[0].rfind(catalogue + ": curve: level 1: predicted to be passed at the first try by ", 0), 0u)
        << findings[0];
    EXPECT_NE(findings[0].find("fewer than the 90.0 % level 1 needs"), std::string::npos) << findings[0];

    // Level 1 is a teaching level and keeps its place, so no order can mend this catalogue. The
    // tool must then fail with status 1 and leave the file as it was, character for character.
    const std::string before = catalogueText();
    const Run ordered = run({"order"});
    EXPECT_EQ(ordered.status, 1);
    EXPECT_NE(ordered.err.find("order: level 1: predicted to be passed"), std::string::npos) << ordered.err;
    EXPECT_NE(ordered.err.find("the catalogue is unchanged"), std::string::npos) << ordered.err;
    EXPECT_EQ(catalogueText(), before);
}

} // namespace
