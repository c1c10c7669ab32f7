/*
 * Checks who gets the lock on a data directory and what the loser is told, both inside this
 * process and against a real game process. acquire has three outcomes here: a held lock, a text
 * naming the current holder, or a lock object that is not held and carries a notice. The lock
 * lasts as long as the object does, so the tests keep the first result in a variable while they
 * try for a second. Tests that need a held lock check held() or the refusal of a second holder,
 * because the type alone does not prove it.
 */
#include "app/DataDirLock.h"
#include "tests/app/KyrronProcess.h"
#include "tests/support/OddFile.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using ::testing::HasSubstr;

// Both attempts come from this process, so the pid in the refusal is its own. A lock that belongs
// to a process as a whole, such as one from fcntl, would not refuse the second attempt.
TEST(DataDirLock, SecondHolderIsToldWhichProcessHasTheDirectoryUntilTheFirstLetsGo) {
    kyrtest::TempDir dir("kyrron-lock");
    {
        auto first = app::DataDirLock::acquire(dir.path());
        ASSERT_TRUE(std::holds_alternative<app::DataDirLock>(first));
        auto second = app::DataDirLock::acquire(dir.path());
        ASSERT_TRUE(std::holds_alternative<std::string>(second));
        EXPECT_THAT(std::get<std::string>(second), HasSubstr(dir.path().string()));
        EXPECT_THAT(std::get<std::string>(second),
                    HasSubstr("in use by another kyrron process (pid " + std::to_string(::getpid()) + ")"));
    }
    // The inner block has ended and destroyed the first lock, so the directory is free again.
    EXPECT_TRUE(std::holds_alternative<app::DataDirLock>(app::DataDirLock::acquire(dir.path())));
}

TEST(DataDirLock, SecondGameOnTheSameDataDirectorySaysSoAndExitsWithoutTouchingTheStores) {
    kyrtest::TempDir dir("kyrron-lock");
    // Has to stay alive until the game has exited, or the game would find the directory free.
    auto held = app::DataDirLock::acquire(dir.path());
    ASSERT_TRUE(std::holds_alternative<app::DataDirLock>(held));

    const auto run = kyrtest::runKyrron({"--headless", "--frames", "5", "--data-dir", dir.path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr("kyrron: the data directory " + dir.path().string() +
                                      " is in use by another kyrron process"));
    // Nothing in this test creates save.db, so its absence shows that the game stopped before
    // making its store.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "save.db"));
}

class OddLockFile : public ::testing::TestWithParam<kyrtest::OddFile> {};

TEST_P(OddLockFile, IsSetAsideAndTheNewLockStillKeepsASecondHolderOut) {
    kyrtest::TempDir dir("kyrron-lock");
    const auto file = dir.path() / app::DataDirLock::kFileName;
    ASSERT_TRUE(kyrtest::makeOddFile(file, GetParam()));
    auto first = app::DataDirLock::acquire(dir.path());
    ASSERT_TRUE(std::holds_alternative<app::DataDirLock>(first));
    const auto& lock = std::get<app::DataDirLock>(first);
    EXPECT_TRUE(lock.held());
    // Only the start of the new name is checked, since what follows ".unusable-" is not fixed
    // here.
    EXPECT_THAT(lock.notice(),
                HasSubstr("Data file " + file.string() + " was " + kyrtest::oddFileText(GetParam()) +
                          ": set aside as " + file.string() + ".unusable-"));
    // The first lock is still alive, so a refusal proves that the file put in place of the odd one
    // really excludes others.
    EXPECT_TRUE(std::holds_alternative<std::string>(app::DataDirLock::acquire(dir.path())));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddLockFile,
                         ::testing::Values(kyrtest::OddFile::Directory, kyrtest::OddFile::Pipe,
                                           kyrtest::OddFile::SymlinkLoop),
                         [](const auto& info) {
                             // GoogleTest needs a distinct name for each case. The file name is
                             // the same in all of them, so the kind sets them apart.
                             return kyrtest::testNameOf({app::DataDirLock::kFileName, info.param});
                         });

// A read-only folder or lock file still lets the lock be taken through a read-only descriptor, so
// the second game is kept out there too.
TEST(DataDirLock, AReadOnlyLockFileStillKeepsASecondGameOut) {
    kyrtest::TempDir dir("kyrron-lock");
    const auto file = dir.path() / app::DataDirLock::kFileName;
    // Tries the namespace out first, so a machine that forbids it skips the test instead of
    // failing it.
    if (kyrtest::runCommand("unshare -m true").status != 0) {
        GTEST_SKIP() << "no private mount namespace here (unshare -m needs root or user namespaces)";
    }
    const std::string at = kyrtest::quoted(file.string());
    // The game runs on a folder whose lock file is mounted read-only, while this process holds it.
    auto held = app::DataDirLock::acquire(dir.path());
    // An object that is not held would also pass std::get, and the game would then have nobody to
    // be refused by.
    ASSERT_TRUE(std::get<app::DataDirLock>(held).held());
    // The file is bound onto itself because the read-only remount needs a mount point, and the
    // private namespace keeps that mount away from this process. Paths are quoted once for the
    // inner shell, then the whole script again for the outer one. The && chain keeps the game from
    // starting if a mount fails.
    const auto run = kyrtest::runCommand(
        "unshare -m sh -c " +
        kyrtest::quoted("mount --bind " + at + " " + at + " && mount -o remount,bind,ro " + at + " && " +
                        kyrtest::quoted(KYRRON_BINARY) + " --headless --frames 1 --data-dir " +
                        kyrtest::quoted(dir.path().string())));
    EXPECT_EQ(run.status, 1) << run.output;
    // The exit status alone could come from a failed mount, so the message is what shows that the
    // game was refused.
    EXPECT_THAT(run.output, HasSubstr("is in use by another kyrron process"));
}

TEST(DataDirLock, AFolderThatCannotHoldALockGivesAnUnheldLockAndItsReason) {
    kyrtest::TempDir dir("kyrron-lock");
    // A regular file stands where the folder should be, so opening kyrron.lock beneath it fails
    // with "Not a directory".
    kyrtest::writeFile(dir.path() / "occupied", "a file where a folder should be");
    auto lock = app::DataDirLock::acquire(dir.path() / "occupied");
    // The result is a lock object and not a text, because nobody else holds the directory and the
    // game may play on.
    ASSERT_TRUE(std::holds_alternative<app::DataDirLock>(lock));
    EXPECT_FALSE(std::get<app::DataDirLock>(lock).held());
    EXPECT_EQ(std::get<app::DataDirLock>(lock).notice(),
              "The data directory " + (dir.path() / "occupied").string() + " cannot be locked (" +
                  (dir.path() / "occupied" / "kyrron.lock").string() +
                  ": Not a directory): playing on without the lock");
}

} // namespace
