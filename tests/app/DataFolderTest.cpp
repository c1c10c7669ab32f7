// The data folder in the states a phone or a desktop leaves it in: something other than a file in
// the place of any of the game's files, another program's or a newer version's store, a folder that
// is read-only, full or cannot be made. Each time the game plays level 1 (the read-only folder: the
// level 2 an earlier run went on to), says once what is wrong,
// and keeps the pass wherever it can be stored; where it cannot, the exit says so.
#include "tests/app/KyrronProcess.h"
#include "tests/app/SessionRun.h"
#include "tests/support/OddFile.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

namespace fs = std::filesystem;
using kyrtest::OddFile;
using kyrtest::OddPlace;
using ::testing::HasSubstr;

constexpr int kProgressNotSaved = 3;

// A folder holding a data directory, the session scripts and their dumps.
class DataFolder : public ::testing::Test {
protected:
    kyrtest::TempDir dir{"kyrron-data-folder"};

    fs::path data() const { return dir.path() / "data"; }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }

    // Passes level 1 and dumps the state to `dump`; `before` runs first in the same shell (mounts
    // in a private mount namespace when `privateMounts`), `extra` goes on the command line.
    kyrtest::ProcessResult playLevelOne(const std::string& dump, const std::string& before = "",
                                        const std::vector<std::string>& extra = {}) {
        static const nlohmann::json points = kyrtest::startLevelPoints();
        return passLevel(points, "", dump, before, extra);
    }

    // Passes the level of these target points, then runs the lines `then` and dumps as above.
    kyrtest::ProcessResult passLevel(const nlohmann::json& points, const std::string& then,
                                     const std::string& dump, const std::string& before = "",
                                     const std::vector<std::string>& extra = {}) {
        kyrtest::writeFile(dir.path() / "pass.txt", "frames 2\n" + kyrtest::scriptedStroke(points, 0.25) +
                                                        "wait 1\n" + then + "dump " + path(dump) + "\n");
        return run("pass.txt", before, extra);
    }

    // The unlocked level the next clean run starts with.
    int unlockedNextTime() {
        kyrtest::writeFile(dir.path() / "look.txt", "frames 2\ndump " + path("look.json") + "\n");
        const auto look = run("look.txt", "", {});
        EXPECT_EQ(look.status, 0) << look.output;
        return dumped("look.json")["unlockedLevel"];
    }

    nlohmann::json dumped(const std::string& name) const {
        return nlohmann::json::parse(kyrtest::readFile(dir.path() / name));
    }

    std::string log() const { return kyrtest::readFile(data() / "kyrron.log"); }

    // The game playing `script` on the data folder, as a shell command.
    std::string game(const std::string& script, const std::vector<std::string>& extra) const {
        // A game that blocks ends here with status 124 instead of hanging the suite.
        std::string command = "timeout 60 " + kyrtest::quoted(KYRRON_BINARY) + " --headless --script " +
                              kyrtest::quoted(path(script)) + " --data-dir " +
                              kyrtest::quoted(data().string());
        for (const auto& arg : extra) {
            command += " " + kyrtest::quoted(arg);
        }
        return command;
    }

private:
    kyrtest::ProcessResult run(const std::string& script, const std::string& before,
                               const std::vector<std::string>& extra) {
        const std::string game = this->game(script, extra);
        if (before.empty()) {
            return kyrtest::runCommand(game);
        }
        return kyrtest::runCommand("unshare -m sh -c " + kyrtest::quoted("set -e; " + before + "; " + game));
    }
};

class DataFolderOddFile : public DataFolder, public ::testing::WithParamInterface<OddPlace> {};

TEST_P(DataFolderOddFile, IsSetAsideWithOneLineAndTheGamePlaysAndKeepsThePass) {
    fs::create_directories(data());
    const fs::path odd = data() / GetParam().name;
    if (!kyrtest::makeOddFile(odd, GetParam().kind)) {
        ASSERT_EQ(errno, EPERM) << std::strerror(errno);
        GTEST_SKIP() << "this machine does not let a test make " << kyrtest::oddFileText(GetParam().kind);
    }
    const auto run = playLevelOne("end.json");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(dumped("end.json")["level"]["isEndGame"]);
    EXPECT_FALSE(dumped("end.json")["screen"]["notSavingShown"]);
    const std::string line = "Data file " + odd.string() + " was " + kyrtest::oddFileText(GetParam().kind) +
                             ": set aside as " + odd.string() + ".unusable-";
    EXPECT_THAT(log(), HasSubstr(line));
    EXPECT_EQ(log().find(line), log().rfind(line)) << "said once";
    EXPECT_EQ(unlockedNextTime(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DataFolderOddFile,
    ::testing::Values(OddPlace{"kyrron.log", OddFile::Pipe}, OddPlace{"kyrron.log", OddFile::Device},
                      OddPlace{"kyrron.log", OddFile::Socket}, OddPlace{"kyrron.log", OddFile::Directory},
                      OddPlace{"kyrron.lock", OddFile::Directory}, OddPlace{"kyrron.lock", OddFile::Pipe},
                      OddPlace{"kyrron.lock", OddFile::SymlinkLoop}, OddPlace{"save.db", OddFile::Directory},
                      OddPlace{"save.db", OddFile::Pipe}, OddPlace{"save.db", OddFile::SymlinkLoop},
                      OddPlace{"prefs.db", OddFile::Device}, OddPlace{"save.db-wal", OddFile::Pipe},
                      OddPlace{"events.jsonl", OddFile::Pipe},
                      OddPlace{"remote-values.json", OddFile::Directory}),
    [](const auto& info) { return kyrtest::testNameOf(info.param); });

TEST_F(DataFolder, AnotherProgramsSaveDbIsKeptAsideAndTheGameStartsAfresh) {
    fs::create_directories(data());
    ASSERT_EQ(kyrtest::runCommand("sqlite3 " + kyrtest::quoted((data() / "save.db").string()) +
                                  " 'CREATE TABLE entries (id INTEGER, payload BLOB)'")
                  .status,
              0);
    const auto run = playLevelOne("end.json");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(log(), HasSubstr("Store file " + (data() / "save.db").string() +
                                 " is not this game's store (its table entries has the columns (id INTEGER, "
                                 "payload BLOB), not (key TEXT, type TEXT, value)): moved aside to " +
                                 (data() / "save.db.foreign-").string()));
    EXPECT_EQ(unlockedNextTime(), 2);
}

TEST_F(DataFolder, ANewerVersionsSaveDbIsLeftAloneAndTheUnsavedPassIsSaidOnScreenAndAtExit) {
    fs::create_directories(data());
    ASSERT_EQ(
        kyrtest::runCommand("sqlite3 " + kyrtest::quoted((data() / "save.db").string()) +
                            " 'CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                            "value); PRAGMA user_version = 5'")
            .status,
        0);
    const std::string newer = kyrtest::readFile(data() / "save.db");
    const auto run = playLevelOne("end.json");
    EXPECT_EQ(run.status, kProgressNotSaved) << run.output;
    EXPECT_TRUE(dumped("end.json")["level"]["isEndGame"]);
    EXPECT_TRUE(dumped("end.json")["screen"]["notSavingShown"]);
    EXPECT_THAT(run.output, HasSubstr("kyrron: progress could not be saved, the run ends without it: "));
    EXPECT_THAT(log(), HasSubstr("was written by a newer version of the game (version 5)"));
    EXPECT_EQ(kyrtest::readFile(data() / "save.db"), newer);
}

TEST_F(DataFolder, AFolderThatCannotBeMadeIsPlayedInMemoryAndTheExitSaysWhatIsLost) {
    kyrtest::writeFile(data(), "a file where the data folder should be");
    const auto run = playLevelOne("end.json");
    EXPECT_EQ(run.status, kProgressNotSaved) << run.output;
    EXPECT_TRUE(dumped("end.json")["level"]["isEndGame"]);
    EXPECT_TRUE(dumped("end.json")["screen"]["notSavingShown"]);
    EXPECT_THAT(run.output,
                HasSubstr("kyrron: cannot write the log file " + (data() / "kyrron.log").string()));
    EXPECT_THAT(run.output, HasSubstr("progress could not be saved, the run ends without it: "));
}

// Read-only and full folders need mounts of their own, made in a private mount namespace.
class MountedDataFolder : public DataFolder {
protected:
    void SetUp() override {
        if (kyrtest::runCommand("unshare -m true").status != 0) {
            GTEST_SKIP() << "no private mount namespace here (unshare -m needs root or user namespaces)";
        }
        fs::create_directories(data());
    }

    // `target` (a file or the folder) mounted read-only over itself.
    std::string readOnly(const fs::path& target) const {
        const std::string at = kyrtest::quoted(target.string());
        return "mount --bind " + at + " " + at + "; mount -o remount,bind,ro " + at;
    }
};

// An earlier run passed level 1 and went on to level 2, so the read-only run starts there and its
// pass unlocks a level that cannot be stored.
TEST_F(MountedDataFolder, AReadOnlyFolderIsReadAndPlayedAndTheUnsavedPassIsSaid) {
    ASSERT_EQ(passLevel(kyrtest::startLevelPoints(), "click Next\nwait 1\n", "first.json").status, 0);
    const nlohmann::json levelTwo = dumped("first.json")["level"];
    ASSERT_EQ(levelTwo["number"], 2);
    const auto run = passLevel(levelTwo["points"], "", "end.json", readOnly(data()));
    EXPECT_EQ(run.status, kProgressNotSaved) << run.output;
    const auto end = dumped("end.json");
    EXPECT_EQ(end["level"]["number"], 2) << "the earlier progress is read";
    EXPECT_TRUE(end["level"]["isEndGame"]);
    EXPECT_TRUE(end["screen"]["notSavingShown"]);
    EXPECT_THAT(run.output, HasSubstr("(Read-only file system): playing on without it"));
    EXPECT_THAT(run.output, HasSubstr("progress could not be saved, the run ends without it: "));
    EXPECT_EQ(unlockedNextTime(), 2);
}

TEST_F(MountedDataFolder, AFullFolderPlaysOnAndTheUnsavedPassIsSaid) {
    const std::string at = kyrtest::quoted(data().string());
    const auto run = playLevelOne("end.json", "mount -t tmpfs -o size=256k tmpfs " + at +
                                                  "; cat /dev/zero > " + at + "/filler || true");
    EXPECT_EQ(run.status, kProgressNotSaved) << run.output;
    EXPECT_TRUE(dumped("end.json")["level"]["isEndGame"]);
    EXPECT_TRUE(dumped("end.json")["screen"]["notSavingShown"]);
    EXPECT_THAT(run.output, HasSubstr("progress could not be saved, the run ends without it: "));
}

// The older build played on with a log or a lock it could not write; so does this one, and it keeps
// the pass.
TEST_F(MountedDataFolder, AnUnwritableLogOrLockFileLetsTheGamePlayAndKeepThePass) {
    ASSERT_EQ(playLevelOne("first.json", "", {"--level", "1"}).status, 0);
    for (const char* name : {"kyrron.log", "kyrron.lock"}) {
        SCOPED_TRACE(name);
        fs::remove(data() / "save.db");
        const auto run = playLevelOne("end.json", readOnly(data() / name));
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_FALSE(dumped("end.json")["screen"]["notSavingShown"]);
        EXPECT_EQ(unlockedNextTime(), 2);
    }
}

// A folder that is read-only as the game starts gives no lock; once it is writable again, the next save
// point (here the exit, after the pass could not be saved) takes the lock and writes the pass.
TEST_F(MountedDataFolder, AFolderThatBecomesWritableIsLockedAndTakesThePassAtTheNextSavePoint) {
    const std::string stroke = kyrtest::scriptedStroke(kyrtest::startLevelPoints(), 0.25);
    // The frames after the pass give the folder time to become writable before the exit.
    kyrtest::writeFile(dir.path() / "long.txt",
                       "frames 2\n" + stroke + "wait 1\ndump " + path("passed.json") + "\nframes 60000\n");
    const std::string at = kyrtest::quoted(data().string());
    const std::string logFile = path("log.txt");
    const auto run = kyrtest::runCommand(
        "unshare -m sh -c " +
        kyrtest::quoted(readOnly(data()) + "; " + game("long.txt", {"--log", logFile}) + " & game=$!; " +
                        "for i in $(seq 2000); do grep -qs 'cannot be locked' " + kyrtest::quoted(logFile) +
                        " && break; sleep 0.01; done; mount -o remount,bind,rw " + at + "; wait $game"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(dumped("passed.json")["screen"]["notSavingShown"]) << "the pass could not be saved at once";
    const std::string lines = kyrtest::readFile(logFile);
    EXPECT_THAT(lines, HasSubstr("The data directory " + data().string() + " cannot be locked ("));
    EXPECT_THAT(lines, HasSubstr("The data directory " + data().string() + " can be locked again"));
    EXPECT_TRUE(fs::exists(data() / "kyrron.lock"));
    EXPECT_EQ(unlockedNextTime(), 2);
}

} // namespace
