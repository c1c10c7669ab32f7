// The level editor and the autoplay demo, driven headless through session scripts.
#include "tests/app/SessionRun.h"

#include "tools/levels/LevelEditor.h"
#include "tools/levels/LevelSolver.h"
#include "tools/levels/SteadyStroke.h"

#include "platform/engine/FieldReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Puts nothing between the copies, so the line must bring its own newline.
std::string repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += line;
    }
    return out;
}

// An editor session on a copy of the shipped content, which saving may change.
class Editing : public ::testing::Test {
protected:
    // The body runs after all members are built, so session and its folder exist here although
    // session is declared last.
    Editing() { fs::copy(KYRRON_SOURCE_CONTENT_DIR, content(), fs::copy_options::recursive); }
    fs::path content() const { return session.dir.path() / "content"; }
    // Reads the file on disk, so it shows what was saved and not what the editor holds in memory.
    json templateFile(int number) const {
        return plat::FieldReader::parseFile((content() / "levels" / fmt(number)).string());
    }
    // Pads to two digits only: 2 gives level_02.json, 12 gives level_12.json and 101 gives
    // level_101.json.
    static std::string fmt(int number) {
        return (number < 10 ? "level_0" : "level_") + std::to_string(number) + ".json";
    }
    // A failed ASSERT_EQ leaves only this helper; the calling test goes on and reads its dumps.
    void edit(int number, const std::string& script) {
        session.run("frames 2\n" + script,
                    {"--edit", std::to_string(number), "--content", content().string()});
        ASSERT_EQ(session.result.status, 0) << session.result.output;
    }
    json editor(const std::string& dump) const { return session.dump(dump)["editor"]; }

    kyrtest::Session session;
};

TEST_F(Editing, ClicksAddDragsMoveDeleteRemovesAndKeysChangeTheRadius) {
    // A press on an empty place adds a point, while a press on a point picks it up and the release
    // sets its final place, here -1 2.5. The dragged point stays selected, so Delete removes that
    // one and not the point added last.
    edit(2, "down 0 -0.5\nup 0 -0.5\ndump added.json\n"
            "down -1.5 1.2\nmove -1.2 2.0\nup -1.0 2.5\ndump moved.json\n"
            "key Delete\nkey ]\nkey ]\nkey [\ndump removed.json\n");
    EXPECT_EQ(editor("added.json")["points"], json::parse("[[-1.5, 1.2], [1.5, 1.2], [0, -0.5]]"));
    // The selection counts from 0, so 2 is the third point, the one just added.
    EXPECT_EQ(editor("added.json")["selected"], 2);
    EXPECT_EQ(editor("moved.json")["points"], json::parse("[[-1, 2.5], [1.5, 1.2], [0, -0.5]]"));
    const json removed = editor("removed.json");
    EXPECT_EQ(removed["points"], json::parse("[[1.5, 1.2], [0, -0.5]]"));
    // Two steps up and one down leave one step up, from the 0.55 that the play-testing test below
    // uses for this level to 0.57.
    EXPECT_FLOAT_EQ(removed["touchRadius"].get<float>(), 0.57f);
    // The shown level follows the document.
    EXPECT_EQ(session.dump("removed.json")["level"]["points"], removed["points"]);
}

TEST_F(Editing, SavingWritesTheTemplateThatTheGameThenPlays) {
    edit(3, "down 0 3\nup 0 3\nkey Ctrl+S\ndump saved.json\n");
    EXPECT_EQ(editor("saved.json")["status"], "saved level_03.json");
    const json saved = templateFile(3);
    EXPECT_EQ(saved["points"].size(), 3u);
    EXPECT_EQ(saved["points"][2], json::parse("[0, 3]"));
    // The rest of the template is kept as it was.
    EXPECT_EQ(saved["name"], "Up the hill");

    // A second run without --edit on the same content copy: the game itself has to load the saved
    // file.
    session.run("frames 2\ndump game.json\n", {"--level", "3", "--content", content().string()});
    ASSERT_EQ(session.result.status, 0) << session.result.output;
    EXPECT_EQ(session.dump("game.json")["level"]["points"], saved["points"]);
}

// The editor is where a level out of its ranges gets mended: it opens, naming the fault, and the
// level comes back on screen once the fault is gone.
TEST_F(Editing, ALevelOutOfItsRangesOpensNamingItsFaultAndCanBeMended) {
    json level = templateFile(2);
    level["touchRadius"] = 0;
    std::ofstream(content() / "levels" / fmt(2)) << level.dump(2);
    edit(2, "dump opened.json\nkey ]\ndump mended.json\n");
    EXPECT_THAT(editor("opened.json")["status"].get<std::string>(),
                ::testing::HasSubstr(fmt(2) + ": entry 'touchRadius': must be greater than 0"));
    EXPECT_FLOAT_EQ(editor("mended.json")["touchRadius"].get<float>(), Kyrron::LevelEditor::kSmallestRadius);
    EXPECT_FLOAT_EQ(session.dump("mended.json")["level"]["touchRadius"].get<float>(),
                    Kyrron::LevelEditor::kSmallestRadius)
        << "the mended level is the one shown";
}

// At the default window's size (the design screen at 0.625) the words are at least 14 pixels
// high, and the findings keep to the banner's strip along the bottom edge (from 1160 down), where
// no target point may lie, so they cover nothing of the level.
TEST_F(Editing, ItsWordsAreLegibleAndItsFindingsCoverNothingOfTheLevel) {
    // Level 12's second point dragged onto its first, whatever picture the catalogue has there.
    const json catalogue = plat::FieldReader::parseFile((content() / "levels" / "catalogue.json").string());
    const std::string file = catalogue["levels"][11]["template"].get<std::string>() + ".json";
    const json points = plat::FieldReader::parseFile((content() / "levels" / file).string())["points"];
    const auto at = [&](std::size_t i) {
        return std::to_string(points[i][0].get<double>()) + " " + std::to_string(points[i][1].get<double>());
    };
    edit(12, "down " + at(1) + "\nmove " + at(0) + "\nup " + at(0) + "\nframes 2\ndump lines.json\n");
    const json lines = editor("lines.json")["lines"];
    int findingLines = 0;
    for (const json& line : lines) {
        EXPECT_GE(line["fontSize"].get<double>() * 800.0 / 1280.0, 14.0) << line;
        if (line["part"] == "findings") {
            ++findingLines;
            EXPECT_GE(line["top"].get<double>(), 1160.0) << line;
            EXPECT_LE(line["bottom"].get<double>(), 1280.0) << line;
        }
    }
    EXPECT_GE(findingLines, 2) << "the summary and the overlap\n" << lines;
}

TEST_F(Editing, FindingsThatDoNotFitTheBarAreCounted) {
    // Three of level 12's points dragged together: overlaps with each other and with whatever
    // lies near (the catalogue's order decides which template that is), far more lines than the
    // bar holds.
    edit(12, "down 1.9 1.9\nmove 0.5 1.9\nup 0.1 1.9\ndown -1.9 1.9\nmove -0.5 1.9\nup -0.1 1.9\n"
             "down -0.95 0.5\nmove -0.3 1.5\nup 0 1.7\nframes 2\ndump many.json\n");
    const json shown = editor("many.json");
    const std::size_t found = shown["findings"].size();
    ASSERT_GE(found, 4u) << shown["findings"];
    std::vector<std::string> bar;
    for (const json& line : shown["lines"]) {
        if (line["part"] == "findings") {
            bar.push_back(line["text"]);
        }
    }
    ASSERT_EQ(bar.size(), 3u) << shown["lines"];
    EXPECT_EQ(bar.front(), std::to_string(found) + " errors, 0 warnings");
    EXPECT_THAT(bar.back(), ::testing::MatchesRegex("\\.\\.\\. and [0-9]+ more lines?"));
}

TEST_F(Editing, AnErrorOnScreenBlocksSavingAndAWarningDoesNot) {
    const json before = templateFile(2);
    // The second point dragged onto the first: one touch would take both.
    edit(2, "down 1.5 1.2\nmove 0 1.2\nup -1.2 1.2\ndump findings.json\nkey Ctrl+S\ndump refused.json\n");
    const json findings = editor("findings.json")["findings"];
    ASSERT_EQ(findings.size(), 1u) << findings;
    EXPECT_EQ(findings[0]["rule"], "overlap");
    EXPECT_EQ(findings[0]["point"], 2);
    EXPECT_EQ(editor("refused.json")["status"], "not saved: 1 error to mend first");
    EXPECT_EQ(templateFile(2), before);

    // Along the top of the field and down its right side with small discs: a fast stroke, a
    // warning only.
    edit(2, "down 1.5 1.2\nmove 2.0 2.5\nup 2.2 3.3\ndown -1.5 1.2\nmove -2.0 3.0\nup -2.2 3.3\n"
            "down 0 -1.9\nup 0 -1.9\n" +
                repeated("key [\n", 10) + "key Ctrl+S\ndump warned.json\n");
    const json warned = editor("warned.json");
    ASSERT_FALSE(warned["findings"].empty());
    EXPECT_FALSE(warned["findings"][0]["error"]) << warned["findings"];
    EXPECT_EQ(warned["status"], "saved level_02.json");
}

TEST_F(Editing, PlayTestingPlaysTheEditedLevelAndComesBackToEditing) {
    const Kyrron::LevelDefinition edited{.points = {{-1.5f, 1.2f}, {1.5f, 1.2f}, {0.0f, 3.0f}},
                                         .touchRadius = 0.55f};
    const Kyrron::LevelSolution solution = Kyrron::LevelSolver::solve(edited);
    const std::string stroke =
        Kyrron::SteadyStroke(solution.path, Kyrron::LevelSolver::kHumanSpeed * 0.5f).script();
    // While editing, a stroke adds a point and passes nothing; while play-testing it is judged.
    edit(2, "down 0 3\nup 0 3\nkey P\ndump playing.json\n" + stroke +
                "dump passed.json\nkey P\ndump back.json\n");
    EXPECT_TRUE(editor("playing.json")["playing"]);
    EXPECT_FALSE(session.dump("playing.json")["level"]["isEndGame"]);
    EXPECT_TRUE(session.dump("passed.json")["level"]["isEndGame"]);
    EXPECT_EQ(editor("passed.json")["points"].size(), 3u) << "play-testing edits nothing";
    EXPECT_FALSE(editor("back.json")["playing"]);
    EXPECT_FALSE(session.dump("back.json")["screen"]["nextOpen"]);
}

TEST_F(Editing, OnePastTheLastLevelIsANewLevelThatSavingAddsToTheCatalogue) {
    const int levels = kyrtest::shippedLevelCount();
    const int added = levels + 1;
    edit(added, "down -1 1\nup -1 1\nkey Ctrl+S\ndump saved.json\n");
    const std::string file = "level_" + std::to_string(added);
    EXPECT_EQ(editor("saved.json")["status"], "saved " + file + ".json");
    const json catalogue = plat::FieldReader::parseFile((content() / "levels" / "catalogue.json").string());
    ASSERT_EQ(catalogue["levels"].size(), static_cast<std::size_t>(added));
    EXPECT_EQ(catalogue["levels"][static_cast<std::size_t>(levels)]["template"], file);
    EXPECT_EQ(templateFile(added)["points"], json::parse("[[0, 1.2], [-1, 1]]"));
    EXPECT_FALSE(templateFile(added).contains("outline")) << "the last level's picture is not the new one's";
    EXPECT_TRUE(templateFile(levels).contains("outline"));

    const std::string beyond = std::to_string(added + 2);
    session.run("frames 1\n", {"--edit", beyond, "--content", content().string()});
    EXPECT_EQ(session.result.status, 2);
    EXPECT_NE(session.result.output.find("--edit " + beyond + ": the game has " + std::to_string(added) +
                                         " levels"),
              std::string::npos)
        << session.result.output;
}

TEST(AutoPlay, PlaysTheLevelsOneAfterAnotherThroughNext) {
    kyrtest::Session play;
    play.run("wait 20\ndump d.json\n", {"--autoplay"});
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    const auto events = play.events();
    for (const char* passed :
         {"LEVEL_COMPLETE_1", "LEVEL_COMPLETE_2", "LEVEL_COMPLETE_3", "LEVEL_COMPLETE_4"}) {
        EXPECT_TRUE(kyrtest::findEvent(events, passed)) << passed << "\n"
                                                        << kyrtest::readFile(play.file("events.jsonl"));
    }
    // Passing level 4 unlocks level 5; a run that gets further within the 20 seconds is right as
    // well.
    EXPECT_GE(play.dump("d.json")["unlockedLevel"].get<int>(), 5);
}

TEST(AutoPlay, AfterTheLastLevelStartsAgainFromTheFirst) {
    kyrtest::Session play;
    const std::string lastLevel = std::to_string(kyrtest::shippedLevelCount());
    play.run("wait 12\n", {"--autoplay", "--level", lastLevel});
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    const auto events = play.events();
    const json* last = kyrtest::findEvent(events, "LEVEL_COMPLETE_" + lastLevel);
    ASSERT_TRUE(last) << kyrtest::readFile(play.file("events.jsonl"));
    const auto again = std::find_if(events.begin(), events.end(), [](const json& e) {
        return e["name"] == "LEVEL_START" && e["params"]["level"] == "1";
    });
    EXPECT_NE(again, events.end());
}

} // namespace
