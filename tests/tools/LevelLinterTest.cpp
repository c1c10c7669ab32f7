#include "tools/levels/CatalogueLinter.h"
#include "tools/levels/LevelTool.h"

#include "tests/support/LevelFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using kyrtest::LevelShape;

// A good level: three points well apart in the middle of the screen, a short stroke.
const LevelShape kGood{{{-1.5f, 1.0f}, {0.0f, 2.0f}, {1.5f, 1.0f}}, 0.45f};
// Eight points round the edge of the play field: a stroke of some sixteen units.
const LevelShape kLong{{{-2.3f, 3.4f},
                        {0.0f, 3.4f},
                        {2.3f, 3.4f},
                        {2.3f, 0.5f},
                        {2.3f, -2.4f},
                        {0.0f, -2.4f},
                        {-2.3f, -2.4f},
                        {-2.3f, 0.5f}},
                       0.3f};

class LevelLinting : public ::testing::Test {
protected:
    std::vector<std::string> lint(const std::vector<LevelShape>& levels, bool pictures = true) {
        kyrtest::writeLevels(dir.path(), levels, pictures);
        std::vector<std::string> texts;
        for (const Kyrron::LintFinding& finding : Kyrron::CatalogueLinter::lint(dir.path())) {
            texts.push_back(finding.text());
        }
        return texts;
    }
    std::string level(int n) const {
        return (dir.path() / "levels" / ("level_" + std::to_string(n) + ".json")).string();
    }
    std::string catalogue() const { return (dir.path() / "levels" / "catalogue.json").string(); }

    kyrtest::TempDir dir{"kyrron-lint"};
};

TEST_F(LevelLinting, BrokenLevelsAreRejectedNamingTheFileThePointAndTheRule) {
    const std::vector<std::string> findings = lint({
        kGood,
        {{{0.0f, 1.0f}, {0.6f, 1.0f}}, 0.5f},  // one touch takes both
        {{{0.0f, 1.0f}, {0.0f, -4.2f}}, 0.3f}, // the second under the banner
        kLong,
    });
    // Level 1 is good and adds nothing. In level 2 the points are 0.60 apart while two radii of
    // 0.5 make 1.00. In level 4 a stroke of 16.23 units at 10.16 units/s lasts about 1.6 seconds;
    // at 6.00 it would take 2.7.
    const std::vector<std::string> expected = {
        level(2) +
            ": point 2 (0.60, 1.00): overlap: 0.60 from point 1, closer than the capture diameter 1.00",
        level(3) + ": point 2 (0.00, -4.20): banner: its capture disc reaches the banner's area",
        level(4) +
            ": speed: the shortest path found (16.23) must be drawn at 10.16 units/s at least, faster than a "
            "person draws (6.00)",
    };
    EXPECT_EQ(findings, expected);
}

TEST_F(LevelLinting, EachRuleOfPlacementAndBufferHasItsFinding) {
    // One call a case rather than a list of structs holding vectors: GCC 12 at -O3 takes the
    // temporaries of such a list for uninitialised.
    const auto expectFinding = [&](const char* what, const LevelShape& shape, const std::string& finding) {
        // Comparing the whole list also fails a case that sets off a second rule by accident.
        EXPECT_EQ(lint({shape}), std::vector<std::string>{level(1) + finding}) << what;
    };
    expectFinding("under a control", {{{-2.1f, 4.2f}, {0.0f, 1.0f}}, 0.3f},
                  ": point 1 (-2.10, 4.20): control: its capture disc reaches the control \"Replay\"");
    // With radius 0.3 the disc round x = 2.7 extends to x = 3.0.
    expectFinding("off the screen", {{{2.7f, 1.0f}, {0.0f, 1.0f}}, 0.3f},
                  ": point 1 (2.70, 1.00): field: its capture disc leaves the screen");
    // The last value is maxPoint; the other cases keep the default of 300.
    expectFinding("a short buffer", {{{-1.0f, 1.0f}, {1.0f, 1.0f}}, 0.4f, 60},
                  ": maxPoint: 60 is below 101: the line would lose the start of a stroke that can pass");
}

TEST_F(LevelLinting, AStrokeNearThePersonsLimitIsAWarningNotAnError) {
    // Along the top of the field and down its right side: about 5.6 units/s. Second, as few
    // players pass it at the first try, and level 1 must be easy.
    const std::vector<Kyrron::LintFinding> findings = [&] {
        kyrtest::writeLevels(dir.path(), {kGood, {{{-2.2f, 3.5f}, {2.2f, 3.5f}, {2.2f, -1.8f}}, 0.2f}}, true);
        return Kyrron::CatalogueLinter::lint(dir.path());
    }();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].file, level(2));
    EXPECT_FALSE(findings[0].error());
    EXPECT_EQ(findings[0].rule, "speed");
    EXPECT_NE(findings[0].text().find(": warning: speed: "), std::string::npos) << findings[0].text();
}

TEST_F(LevelLinting, AMissingPictureAndABrokenTemplateAreFindingsToo) {
    EXPECT_EQ(lint({kGood}, false),
              std::vector<std::string>{
                  catalogue() + ": picture: level 1: the picture \"icons/level_1.png\" does not exist"});

    // What the game's loader refuses comes with the loader's own words.
    std::ofstream(dir.path() / "levels" / "level_1.json") << R"({"points": [], "character": {}})";
    const std::vector<Kyrron::LintFinding> broken = Kyrron::CatalogueLinter::lint(dir.path());
    ASSERT_EQ(broken.size(), 2u) << "the picture is still missing";
    EXPECT_EQ(broken[1].rule, "content");
    EXPECT_EQ(broken[1].file, level(1));
    EXPECT_NE(broken[1].message.find("level_1.json"), std::string::npos) << broken[1].message;
}

TEST_F(LevelLinting, TheToolExitsWithOneOnErrorsAndListsThem) {
    kyrtest::writeLevels(dir.path(), {kGood, {{{0.0f, 1.0f}, {0.6f, 1.0f}}, 0.5f}}, true);
    std::ostringstream out, err;
    EXPECT_EQ(Kyrron::LevelTool::run({"lint", "--content", dir.path().string()}, out, err), 1);
    EXPECT_NE(out.str().find(level(2) + ": point 2 (0.60, 1.00): overlap:"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("1 error, 0 warnings"), std::string::npos) << out.str();

    kyrtest::writeLevels(dir.path(), {kGood}, true);
    std::ostringstream clean;
    EXPECT_EQ(Kyrron::LevelTool::run({"lint", "--content", dir.path().string()}, clean, err), 0)
        << clean.str();
}

// The catalogue the game ships passes every rule.
TEST(ShippedCatalogue, LintsWithoutErrors) {
    for (const Kyrron::LintFinding& finding : Kyrron::CatalogueLinter::lint(KYRRON_SOURCE_CONTENT_DIR)) {
        EXPECT_FALSE(finding.error()) << finding.text();
    }
}

} // namespace
