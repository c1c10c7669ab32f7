/*
 * Checks that settings are kept by key and kind, reach the disk only on save() or destruction, and
 * survive a damaged file. Most tests open a second PrefsStore on the same directory, since a value
 * read from the store that set it proves nothing about the file. The captured log shows whether a
 * store reported trouble.
 */
#include "platform/engine/PrefsStore.h"
#include "platform/engine/DebugLog.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FoldedLog.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;
namespace fs = std::filesystem;

class PrefsStoreTest : public ::testing::Test {
protected:
    kyrtest::CapturedLog log;

    kyrtest::TempDir dir{"kyrron-prefs"};
};

TEST_F(PrefsStoreTest, ValuesReadBackAsTheKindTheyWereSetAs) {
    plat::PrefsStore prefs(dir.path());
    EXPECT_EQ(1, prefs.getInt("Sound", 1));
    EXPECT_EQ("none", prefs.getString("last_time_show_rewards", "none"));

    prefs.setInt("Sound", 0);
    prefs.setInt("Extreme", INT_MIN);
    prefs.setString("last_time_show_rewards", "01/02/2024 13:45:09");
    prefs.setString("empty", "");
    EXPECT_EQ(0, prefs.getInt("Sound", 1));
    EXPECT_EQ(INT_MIN, prefs.getInt("Extreme", 1));
    EXPECT_EQ("01/02/2024 13:45:09", prefs.getString("last_time_show_rewards", "none"));
    EXPECT_EQ("", prefs.getString("empty", "none"));

    // A key holds one kind at a time: asking for the other kind gives the fallback, and setting
    // the other kind replaces the old value.
    EXPECT_EQ("none", prefs.getString("Sound", "none"));
    EXPECT_EQ(7, prefs.getInt("last_time_show_rewards", 7));
    prefs.setString("Sound", "off");
    EXPECT_EQ(7, prefs.getInt("Sound", 7));
    EXPECT_EQ("off", prefs.getString("Sound", "none"));
}

// The child dies without running destructors, as a killed app would: only what save() committed is left.
TEST_F(PrefsStoreTest, OnlySavedValuesSurviveTheProcessDying) {
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        auto* prefs = new plat::PrefsStore(dir.path()); // never destroyed, on purpose
        prefs->setInt("Music", 0);
        prefs->setString("last_time_show_rewards", "05/06/2024 07:08:09");
        const bool saved = prefs->save();
        // Neither of these two may be found later: Vibration must read as its fallback of 1, and
        // Music as the saved 0, not 5.
        prefs->setInt("Vibration", 0);
        prefs->setInt("Music", 5);
        // The exit status carries the result of save() to the parent, which could not see a failed
        // check made in the child.
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    plat::PrefsStore prefs(dir.path());
    EXPECT_EQ(0, prefs.getInt("Music", 1));
    EXPECT_EQ("05/06/2024 07:08:09", prefs.getString("last_time_show_rewards", ""));
    EXPECT_EQ(1, prefs.getInt("Vibration", 1));
}

TEST_F(PrefsStoreTest, SetValuesReachTheFileOnlyThroughSaveOrDestruction) {
    {
        plat::PrefsStore writer(dir.path());
        writer.setInt("Sound", 0);
        // A second store sees only the file, so it gets the fallback while the writer's value is
        // still pending.
        EXPECT_EQ(1, plat::PrefsStore(dir.path()).getInt("Sound", 1));
        EXPECT_TRUE(writer.save());
        EXPECT_EQ(0, plat::PrefsStore(dir.path()).getInt("Sound", 1));

        writer.setInt("Sound", 1);
        // The quotes would change the meaning of an SQL statement if the key were pasted into one.
        // It must act as a plain key and leave "Sound" alone.
        writer.setString("Sound' OR '1'='1", "literal");
    }
    plat::PrefsStore reopened(dir.path());
    EXPECT_EQ(1, reopened.getInt("Sound", 0));
    EXPECT_EQ("literal", reopened.getString("Sound' OR '1'='1", ""));
    EXPECT_THAT(plat::DebugLog::instance().capturedLines(), SizeIs(0));
}

TEST_F(PrefsStoreTest, CorruptFileIsMovedAsideAndStoreStartsEmpty) {
    const auto nested = dir.path() / "new";
    { plat::PrefsStore(nested).setInt("Sound", 0); }
    kyrtest::foldLog(nested / "prefs.db");
    { std::ofstream(nested / "prefs.db", std::ios::trunc) << "scrambled"; }

    plat::PrefsStore prefs(nested);
    EXPECT_EQ(1, prefs.getInt("Sound", 1));
    const auto lines = plat::DebugLog::instance().capturedLines();
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr((nested / "prefs.db").string()));
    EXPECT_THAT(lines[0], HasSubstr("prefs.db.corrupt-"));

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(nested)) {
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_THAT(aside, SizeIs(1));
    std::string kept;
    std::getline(std::ifstream(aside[0]), kept);
    // The damaged file must be renamed with its content intact, not deleted.
    EXPECT_EQ("scrambled", kept);

    // The store must be usable straight after the recovery, and able to write a new file in the
    // old place.
    prefs.setInt("Sound", 0);
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(0, plat::PrefsStore(nested).getInt("Sound", 1));
}

} // namespace
