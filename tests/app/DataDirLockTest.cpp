/*
 * Checks that a data directory has one holder at a time, first within one process and then between
 * this test and a started game. acquire returns either the lock or a text saying why it was
 * refused, and the lock lasts as long as its object.
 */
#include "app/DataDirLock.h"
#include "tests/app/KyrronProcess.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using ::testing::HasSubstr;

TEST(DataDirLock, SecondHolderIsToldWhichProcessHasTheDirectoryUntilTheFirstLetsGo) {
    kyrtest::TempDir dir("kyrron-lock");
    {
        auto first = app::DataDirLock::acquire(dir.path());
        ASSERT_TRUE(std::holds_alternative<app::DataDirLock>(first));
        auto second = app::DataDirLock::acquire(dir.path());
        ASSERT_TRUE(std::holds_alternative<std::string>(second));
        EXPECT_THAT(std::get<std::string>(second), HasSubstr(dir.path().string()));
        // Both attempts come from this process, so the pid named is the test's own.
        EXPECT_THAT(std::get<std::string>(second),
                    HasSubstr("in use by another kyrron process (pid " + std::to_string(::getpid()) + ")"));
    }
    // The end of the block destroyed the first lock, so the directory is free again.
    EXPECT_TRUE(std::holds_alternative<app::DataDirLock>(app::DataDirLock::acquire(dir.path())));
}

TEST(DataDirLock, SecondGameOnTheSameDataDirectorySaysSoAndExitsWithoutTouchingTheStores) {
    kyrtest::TempDir dir("kyrron-lock");
    // Has to stay alive until the game has exited, or the game could take the directory.
    auto held = app::DataDirLock::acquire(dir.path());
    ASSERT_TRUE(std::holds_alternative<app::DataDirLock>(held));

    const auto run = kyrtest::runKyrron({"--headless", "--frames", "5", "--data-dir", dir.path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr("kyrron: the data directory " + dir.path().string() +
                                      " is in use by another kyrron process"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "save.db"));
}

} // namespace
