/*
 * Starts the kyrron executable as a separate process and judges it from outside: by its exit
 * status, the text it prints and the files it leaves. Most tests write a session script, run it
 * headless against a data folder in a temporary directory, then read back the JSON that the
 * script's dump commands wrote. Runs within one test share that data folder, so their order
 * matters: saved progress, settings and the log pass from one run to the next. In these tests
 * status 2 goes with a command line or script refused at the start, and status 1 with a run that
 * could not do what it was asked.
 */
#include "tests/app/KyrronProcess.h"
#include "tests/app/SessionRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace {

using kyrtest::readFile;
using kyrtest::runKyrron;
using kyrtest::writeFile;

class HeadlessRun : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with a folder of its own
    // and no saved progress.
    kyrtest::TempDir dir{"kyrron-run"};
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    // Every call writes session.txt anew but keeps the same data folder, so a second call acts as
    // the same player coming back. The extra arguments go after the fixed ones.
    kyrtest::ProcessResult script(const std::string& text, std::vector<std::string> extra = {}) {
        writeFile(dir.path() / "session.txt", text);
        std::vector<std::string> args = {"--headless", "--script", path("session.txt"), "--data-dir",
                                         path("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        return runKyrron(args);
    }
    // Text that is not valid JSON makes parse throw, which fails the test.
    nlohmann::json dump(const std::string& name) const {
        return nlohmann::json::parse(readFile(dir.path() / name));
    }
};

TEST_F(HeadlessRun, FramesRunAndExit) {
    auto run = runKyrron({"--headless", "--frames", "20", "--data-dir", path("data")});
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(HeadlessRun, TheDebugLogGoesToTheDataDirectoryAndOnTheTerminalOnlyWhenVerbose) {
    auto quiet = runKyrron({"--headless", "--frames", "3", "--data-dir", path("data")});
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    EXPECT_NE(readFile(dir.path() / "data" / "kyrron.log").find("VynManager onCreated 0"), std::string::npos);

    auto verbose = runKyrron({"--headless", "--frames", "3", "--data-dir", path("data"), "--verbose"});
    ASSERT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("VynManager onCreated 0"), std::string::npos) << verbose.output;
    // Both runs use one data folder, so this equality also needs the second run to start the log
    // afresh: lines kept from the quiet run would be in the file but not in this output.
    EXPECT_EQ(readFile(dir.path() / "data" / "kyrron.log"), verbose.output) << "the file has the same lines";
}

TEST_F(HeadlessRun, HeadlessWithoutFramesOrAScriptSaysWhatItNeedsAndExitsTwo) {
    auto run = runKyrron({"--headless", "--data-dir", path("data")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--headless needs --frames N or --script FILE"), std::string::npos)
        << run.output;
}

TEST_F(HeadlessRun, StatsCountEveryFrameAndOnlyRenderedOnesHaveDrawings) {
    auto run = script("frames 2\nscreenshot a.png\nframes 1\n", {"--stats", path("s.tsv")});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = kyrtest::textLines(readFile(dir.path() / "s.tsv"));
    // One line before the header, the header, three frames (2 + 1) and the summary: 1 + 1 + 3 + 1
    // = 6. The frames are therefore lines[2] to lines[4].
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].substr(0, 5), "frame");
    // Columns count from 0, and any run of blanks or tabs separates two fields.
    auto column = [](const std::string& line, int k) {
        std::istringstream fields(line);
        std::string value;
        for (int i = 0; i <= k; ++i) {
            fields >> value;
        }
        return value;
    };
    EXPECT_EQ(column(lines[2], 3), "0") << "headless frames are not drawn";
    // The screenshot comes after two frames and adds no row of its own; its drawing is counted in
    // the row of the frame just run, lines[3].
    EXPECT_EQ(column(lines[3], 3), "1") << "the screenshot drew the second frame";
    EXPECT_NE(column(lines[3], 5), "0") << "with its vertices";
    EXPECT_TRUE(lines[5].starts_with("# summary frames 3 ")) << lines[5];

    run = runKyrron(
        {"--headless", "--frames", "1", "--data-dir", path("data"), "--stats", path("no/such/dir/s")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot write the stats file " + path("no/such/dir/s")), std::string::npos)
        << run.output;
}

TEST_F(HeadlessRun, ABrokenLevelTemplateStopsTheRunWhenItsLevelIsLoaded) {
    const std::filesystem::path content = dir.path() / "content";
    // The test breaks a template, so it works on a copy and leaves the shipped content alone.
    std::filesystem::copy(KYRRON_SOURCE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    writeFile(content / "levels" / "level_02.json", R"({"points": [[0, 0]], "maxPoint": 0})");
    const std::vector<std::string> base = {"--headless", "--frames",      "30", "--data-dir", path("data"),
                                           "--content",  content.string()};
    // With no saved progress and no --level, the run plays level 1, so the broken second template
    // does no harm.
    auto run = runKyrron(base);
    EXPECT_EQ(run.status, 0) << "level 1 needs no other template: " << run.output;

    std::vector<std::string> atTwo = base;
    atTwo.insert(atTwo.end(), {"--level", "2"});
    run = runKyrron(atTwo);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("kyrron: broken content: " + (content / "levels" / "level_02.json").string() +
                              ": entry 'maxPoint': is 0; it must be from 1 to 10000"),
              std::string::npos)
        << run.output;
}

TEST_F(HeadlessRun, WrongFlagPrintsTheUsageAndExitsTwo) {
    auto run = runKyrron({"--headles"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("unknown argument \"--headles\""), std::string::npos);
    EXPECT_NE(run.output.find("usage: kyrron"), std::string::npos);
}

TEST_F(HeadlessRun, MalformedScriptLineStopsBeforeAnythingRuns) {
    auto run = script("frames 2\ndump a.json\nwiggle\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("line 3: unknown command \"wiggle\""), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.json"));
}

// A look at a later level leaves the saved progress as it was, also when the player already
// has more unlocked.
TEST_F(HeadlessRun, StartLevelFlagPlaysTheLevelWithoutSavingIt) {
    auto run = script("frames 2\ndump d.json\n", {"--level", "5"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(dump("d.json")["chosenLevel"], 5);
    // For this run the unlocked level is the higher of the saved one and the flag: 1 and 5 give 5
    // here, while 8 and 3 below give 8.
    EXPECT_EQ(dump("d.json")["unlockedLevel"], 5) << "playable in this run";
    EXPECT_EQ(dump("d.json")["level"]["number"], 5);
    run = script("frames 2\ndump again.json\n");
    EXPECT_EQ(dump("again.json")["chosenLevel"], 1) << "a new player's progress is as it was";
    EXPECT_EQ(dump("again.json")["unlockedLevel"], 1);

    kyrtest::saveProgress(dir.path() / "data", 8);
    run = script("frames 2\ndump lower.json\n", {"--level", "3"});
    EXPECT_EQ(dump("lower.json")["chosenLevel"], 3);
    EXPECT_EQ(dump("lower.json")["unlockedLevel"], 8) << "nothing taken away";
    run = script("frames 2\ndump after.json\n");
    EXPECT_EQ(dump("after.json")["chosenLevel"], 8);
    EXPECT_EQ(dump("after.json")["unlockedLevel"], 8);

    // The count is taken from the shipped catalogue, so the test still asks for the first level
    // past the end when levels are added.
    const int levels = kyrtest::shippedLevelCount();
    const std::string pastTheLast = std::to_string(levels + 1);
    run = script("frames 1\n", {"--level", pastTheLast});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(
        run.output.find("--level " + pastTheLast + ": the game has " + std::to_string(levels) + " levels"),
        std::string::npos)
        << run.output;
}

// A player's save outlives a new catalogue: one who had unlocked level 60 of the old 100 levels
// has 60 unlocked in the larger one, with the settings they left.
TEST_F(HeadlessRun, ProgressAndSettingsOutliveACatalogueThatGrew) {
    const std::filesystem::path old = dir.path() / "old-content";
    std::filesystem::copy(KYRRON_SOURCE_CONTENT_DIR, old, std::filesystem::copy_options::recursive);
    nlohmann::json catalogue = nlohmann::json::parse(readFile(old / "levels" / "catalogue.json"));
    // Keeps the first 100 entries. The shipped catalogue must have at least 100, or begin() + 100
    // would lie past its end, and more than 100 for the growth check below to hold.
    catalogue["levels"].erase(catalogue["levels"].begin() + 100, catalogue["levels"].end());
    writeFile(old / "levels" / "catalogue.json", catalogue.dump());

    kyrtest::saveProgress(dir.path() / "data", 60);
    auto run = script("frames 2\nclick Settings\nwait 0.5\nclick Sound Switch\nwait 0.5\ndump before.json\n",
                      {"--content", old.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(dump("before.json")["levelCount"], 100);
    // The sound must really be off here, or finding it off after the second run would prove
    // nothing.
    ASSERT_EQ(dump("before.json")["audio"]["sound"], false);

    // Without --content this run uses the full shipped catalogue, on the data folder the first run
    // left.
    run = script("frames 2\ndump after.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json after = dump("after.json");
    EXPECT_GT(after["levelCount"].get<int>(), 100);
    EXPECT_EQ(after["unlockedLevel"], 60);
    EXPECT_EQ(after["chosenLevel"], 60);
    EXPECT_EQ(after["level"]["number"], 60);
    EXPECT_EQ(after["audio"]["sound"], false);
}

TEST_F(HeadlessRun, DumpWritesFloatsAsTheirShortDecimals) {
    auto run = script("frames 2\ndump d.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = readFile(dir.path() / "d.json");
    // The parsed numbers are doubles. A float 0.6 widened to double is about 0.60000002, which
    // would not equal 0.6 below, so the dump has to write the short form.
    const nlohmann::json level = nlohmann::json::parse(text)["level"];
    // Level 1 as the session-script guide shows it.
    EXPECT_EQ(level["touchRadius"], 0.6) << text;
    EXPECT_EQ(level["points"], nlohmann::json::parse("[[0, 1.2]]")) << text;
}

TEST_F(HeadlessRun, UnwritableDumpFailsWithTheLineNumber) {
    auto run = script("frames 1\ndump no/such/folder/d.json\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("line 2: cannot write"), std::string::npos) << run.output;
}

TEST_F(HeadlessRun, ClickOnAControlThatIsNotThereFailsWithTheLineNumber) {
    // The name is the rest of the line, blanks included, as the quoted name in the message shows.
    auto run = script("frames 1\nclick Nothing Here\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("line 2: no active control named \"Nothing Here\""), std::string::npos)
        << run.output;
}

} // namespace

// A window run where there is no display says so in one line of its own, and the data folder's
// log still holds the last run's lines for whoever looks into why.
TEST_F(HeadlessRun, AWindowRunWithoutADisplaySaysSoOnceAndLeavesTheLogAsItWas) {
    std::filesystem::create_directories(dir.path() / "data");
    writeFile(dir.path() / "data" / "kyrron.log", "the last run's lines\n");
    // Unsetting the two display variables is not enough: SDL_VIDEODRIVER could pick a driver that
    // needs no display, and Wayland clients can find a default socket through XDG_RUNTIME_DIR.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR " +
                          kyrtest::quoted(KYRRON_BINARY) + " --data-dir " + kyrtest::quoted(path("data"));
    const auto run = kyrtest::runCommand(command);
    EXPECT_EQ(run.status, 1);
    // Compares the whole output, so one extra line from a library or the log would fail the test.
    EXPECT_EQ(run.output, "kyrron: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set); run "
                          "with --headless to play without a window (see --help)\n");
    EXPECT_EQ(readFile(dir.path() / "data" / "kyrron.log"), "the last run's lines\n");
}
