// Whatever sits in the data directory or is given on the command line, the game neither blocks nor
// stops over a data file: it says what is wrong with it and plays on without it.
#include "tests/app/KyrronProcess.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A blocked run ends here with status 124 instead of hanging the suite.
kyrtest::ProcessResult runBounded(const std::vector<std::string>& args) {
    std::string command = "timeout 60 " + kyrtest::quoted(KYRRON_BINARY);
    // The arguments become part of one shell command line, so each is quoted to keep a path with
    // spaces in one piece.
    for (const auto& arg : args) {
        command += " " + kyrtest::quoted(arg);
    }
    return kyrtest::runCommand(command);
}

// The parameter is the name of the data file that a named pipe replaces.
class DataFilePipe : public ::testing::TestWithParam<const char*> {};

TEST_P(DataFilePipe, InPlaceOfADataFileDoesNotBlockTheGame) {
    kyrtest::TempDir dir("kyrron-data-files");
    // Opening a pipe to read normally waits for a writer, and none comes here, so a game that
    // simply opened the file would hang. Mode 0600 leaves the owner access, so the pipe is not
    // turned away merely for its permissions.
    ASSERT_EQ(::mkfifo((dir.path() / GetParam()).c_str(), 0600), 0);
    const auto run = runBounded({"--headless", "--frames", "400", "--data-dir", dir.path().string(), "--log",
                                 (dir.path() / "log.txt").string()});
    EXPECT_EQ(run.status, 0) << run.output;
    // Exiting normally is not enough: the log must also name the file that could not be used.
    EXPECT_THAT(kyrtest::readFile(dir.path() / "log.txt"), HasSubstr(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, DataFilePipe,
                         ::testing::Values("save.db", "prefs.db", "save.db-wal", "events.jsonl",
                                           "remote-values.json"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "save.db-wal" becomes "save_db_wal" and
                             // "remote-values.json" becomes "remote_values_json".
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(DataFiles, RemoteValuesNestedHundredThousandDeepAreReportedAndTheRunGoesOn) {
    kyrtest::TempDir dir("kyrron-data-files");
    const fs::path remote = dir.path() / "deep.json";
    // Every bracket is closed, so the text is well-formed JSON and its depth is the only thing
    // wrong with it.
    kyrtest::writeFile(remote,
                       "{\"StartInter\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    // The failure is reported by a fetch, and VynManager waits one second before the cloud
    // start-up that leads to it, so the script must not end at once.
    kyrtest::writeFile(dir.path() / "session.txt", "wait 8\ndump d.json\n");
    const auto run = runBounded({"--headless", "--script", (dir.path() / "session.txt").string(),
                                 "--data-dir", (dir.path() / "data").string(), "--remote-config",
                                 remote.string(), "--log", (dir.path() / "log.txt").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = kyrtest::readFile(dir.path() / "log.txt");
    // The path to the nested entry is shortened in the message, so its beginning is checked here
    // and its end, after the dots, below.
    EXPECT_THAT(log, HasSubstr("the remote values cannot be read, the fetch fails: " + remote.string() +
                               ": entry 'StartInter[0][0][0]"));
    EXPECT_THAT(log, HasSubstr("...': nested more than 64 levels deep\n"));
}

TEST(DataFiles, AScriptThatIsAPipeIsRefusedAtOnce) {
    kyrtest::TempDir dir("kyrron-data-files");
    const fs::path script = dir.path() / "session.txt";
    ASSERT_EQ(::mkfifo(script.c_str(), 0600), 0);
    const auto run =
        runBounded({"--headless", "--script", script.string(), "--data-dir", (dir.path() / "data").string()});
    // Unlike a pipe in place of a data file, which leaves the status at 0, an unreadable script
    // ends the run with 2. A blocked read would show as 124 instead.
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.output,
                HasSubstr("cannot read the script: " + script.string() + ": is a pipe, not a file"));
}

} // namespace

namespace {

TEST(ContentFolder, PicturesAndTheFontComeFromTheFolderGiven) {
    kyrtest::TempDir dir("kyrron-content-copy");
    const fs::path content = dir.path() / "content";
    // The test removes one file and overwrites another, so it works on a copy and leaves the
    // source content as it was.
    fs::copy(KYRRON_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
    fs::remove(content / "fonts" / "DejaVuSans.ttf");
    kyrtest::writeFile(dir.path() / "session.txt", "frames 2\nscreenshot s.png\n");
    // Both runs below use these same arguments; only the content folder changes between them.
    const std::vector<std::string> args = {"--headless",
                                           "--script",
                                           (dir.path() / "session.txt").string(),
                                           "--data-dir",
                                           (dir.path() / "data").string(),
                                           "--content",
                                           content.string(),
                                           "--log",
                                           (dir.path() / "log.txt").string()};
    auto run = kyrtest::runKyrron(args);
    // A missing font is logged and the run still succeeds, whereas the broken picture further down
    // ends it with status 1.
    ASSERT_EQ(run.status, 0) << run.output;
    // The full path lies inside the copy, which shows that the font was looked for in the folder
    // given and not in the source content.
    EXPECT_THAT(kyrtest::readFile(dir.path() / "log.txt"),
                HasSubstr("Cannot load font '" + (content / "fonts" / "DejaVuSans.ttf").string() + "'"));

    // The file stays in place but holds plain text, so loading fails on what it contains and not
    // because it is absent.
    kyrtest::writeFile(content / "sprites" / "hand.png", "no picture");
    run = kyrtest::runKyrron(args);
    EXPECT_EQ(run.status, 1);
    // The output names the picture relative to the content folder, while the log gives its full
    // path, so the two are checked separately.
    EXPECT_THAT(run.output, HasSubstr("the picture \"sprites/hand.png\" cannot be loaded"));
    EXPECT_THAT(kyrtest::readFile(dir.path() / "log.txt"),
                HasSubstr("Cannot load texture '" + (content / "sprites" / "hand.png").string() + "'"));
}

} // namespace
