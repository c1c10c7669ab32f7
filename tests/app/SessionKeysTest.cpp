// The keys of a desktop or a phone in session scripts: back closes the top panel, Ctrl+Q quits.
#include "tests/app/SessionRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using kyrtest::Session;

TEST(SessionKeys, EscapeAndThePhoneBackKeyCloseTheLevelList) {
    Session keys;
    // The list is opened again between the two keys, so each key has an open list of its own to
    // close. The dumps follow the keys without a wait: the list must count as closed at once.
    keys.run("frames 2\nclick Levels\ndump open.json\nkey Escape\ndump escaped.json\n"
             "click Levels\nkey AC Back\ndump backed.json\n");
    ASSERT_EQ(keys.result.status, 0) << keys.result.output;
    EXPECT_EQ(keys.dump("open.json")["screen"]["levelsOpen"], true);
    EXPECT_EQ(keys.dump("escaped.json")["screen"]["levelsOpen"], false);
    EXPECT_EQ(keys.dump("backed.json")["screen"]["levelsOpen"], false);
}

// The no-internet panel does not close on back, and what it covers is out of the player's sight:
// back stops there instead of closing the level list under it.
TEST(SessionKeys, BackStopsAtTheNoInternetPanelOverTheLevelList) {
    Session keys;
    // The wait gives the periodic network check time to open the panel over the list. Retry then
    // closes the panel, and the second Escape shows that the list still answers to back once
    // nothing covers it.
    keys.run("frames 2\nclick Levels\nnetwork off\nwait 1.2\nkey Escape\ndump offline.json\n"
             "network on\nclick Retry\ndump online.json\nkey Escape\nwait 0.4\ndump back.json\n");
    ASSERT_EQ(keys.result.status, 0) << keys.result.output;
    const nlohmann::json offline = keys.dump("offline.json")["screen"];
    EXPECT_EQ(offline["noInternetOpen"], true);
    EXPECT_EQ(offline["levelsOpen"], true) << "back went past the panel that covers the list";
    const nlohmann::json online = keys.dump("online.json")["screen"];
    EXPECT_EQ(online["noInternetOpen"], false);
    EXPECT_EQ(online["levelsOpen"], true);
    EXPECT_EQ(keys.dump("back.json")["screen"]["levelsOpen"], false);
}

TEST(SessionKeys, BackWithNoPanelOpenLeavesTheGameAsItWas) {
    Session keys;
    // The finger is never lifted, so Escape arrives in the middle of a stroke.
    keys.run("frames 2\ndown -1.5 1.2\nmove 0 1.2\nkey Escape\ndump after.json\n");
    ASSERT_EQ(keys.result.status, 0) << keys.result.output;
    const nlohmann::json after = keys.dump("after.json");
    EXPECT_EQ(after["scene"], "Game");
    // The finger-down gives the first sample and the move the second. A dropped stroke would show
    // 0 here.
    EXPECT_EQ(after["level"]["indexPath"], 2) << "the stroke goes on";
    EXPECT_EQ(after["level"]["pathVisible"], true);
    // The file holds one event per line, so a reloaded level would add a second line.
    EXPECT_EQ(kyrtest::textLines(kyrtest::readFile(keys.file("events.jsonl"))).size(), 1u)
        << "only the first LEVEL_START: no level was reloaded or left\n"
        << kyrtest::readFile(keys.file("events.jsonl"));
}

TEST(SessionKeys, CtrlQEndsTheRunAndTheProgressIsThereOnTheNextStart) {
    Session quit;
    // The quit follows Next directly, with no frames in between for a later save. The dump after
    // it is there to show that the script stops.
    quit.run("frames 2\n" + kyrtest::scriptedStroke(kyrtest::startLevelPoints(), 0.25) +
             "wait 1\nclick Next\nkey Ctrl+Q\ndump never.json\n");
    ASSERT_EQ(quit.result.status, 0) << quit.result.output;
    EXPECT_FALSE(std::filesystem::exists(quit.file("never.json"))) << "the lines after the quit do not run";

    // This run has no --level argument, so level 2 can come only from the progress saved by the
    // run that was quit; a fresh install would start at level 1.
    quit.run("frames 2\ndump next.json\n");
    ASSERT_EQ(quit.result.status, 0) << quit.result.output;
    EXPECT_EQ(quit.dump("next.json")["chosenLevel"], 2);
    EXPECT_EQ(quit.dump("next.json")["unlockedLevel"], 2);
}

} // namespace
