/*
 * Plays the game through session scripts and checks the outcome in the dumps, the event file and
 * the log. A Session keeps its folder from one run to the next, so a second run on the same object
 * continues from the saved state, while a new Session is a fresh install. Tests that need a passed
 * level share one helper, which reads the points of the start level and draws a stroke through
 * them. The rest cover the guide, the remote switch, the start-up order, repeatability, blocked
 * strokes and scripted ads.
 */
#include "tests/app/SessionRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using kyrtest::findEvent;
using kyrtest::readFile;
using kyrtest::Session;
using kyrtest::textLines;

// A fresh start that passes level 1 with a stroke through its dumped points, then runs `then`.
void passLevelOne(Session& session, const std::string& then) {
    const nlohmann::json points = kyrtest::startLevelPoints();
    // A failed ASSERT returns from this helper only, not from the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on to read dumps that
    // were never written.
    ASSERT_FALSE(points.empty());
    session.run("frames 2\n" + kyrtest::scriptedStroke(points, 0.25) + then);
    ASSERT_EQ(session.result.status, 0) << session.result.output;
}

TEST(SessionPlay, PassesLevelOneWithAStrokeThroughItsDumpedPoints) {
    Session play;
    ASSERT_NO_FATAL_FAILURE(passLevelOne(play, "dump end.json\n"));
    EXPECT_TRUE(play.dump("end.json")["level"]["isEndGame"]);

    // The pointers from findEvent point into this container, so it has to be kept in a variable
    // for as long as they are used.
    const auto events = play.events();
    const nlohmann::json* started = findEvent(events, "LEVEL_START");
    const nlohmann::json* complete = findEvent(events, "LEVEL_COMPLETE");
    const nlohmann::json* completeOne = findEvent(events, "LEVEL_COMPLETE_1");
    ASSERT_TRUE(started && complete && completeOne) << readFile(play.file("events.jsonl"));
    // The level is sent as the text "1", not as a number; a numeric 1 would not compare equal.
    EXPECT_EQ((*started)["params"], nlohmann::json({{"level", "1"}}));
    EXPECT_EQ((*complete)["params"], nlohmann::json({{"level", "1"}}));
    EXPECT_TRUE((*completeOne)["params"].empty());
    // Both pointers lead into the same array, so the lower address is the earlier event: the
    // general event must come before the one for this level.
    EXPECT_LT(complete, completeOne);
}

TEST(SessionPlay, TheFirstThreeLevelsShowTheGuideWithoutAHintUntilTheFirstTouch) {
    // Level 4 is the counterexample: for 3 the guide is expected before the touch, for 4 it is
    // not. After the touch it must be gone on all four.
    for (const int number : {1, 2, 3, 4}) {
        Session play;
        play.run("frames 30\ndump before.json\ndown 1 -1\nframes 60\nup 1 -1\nframes 60\ndump after.json\n",
                 {"--level", std::to_string(number)});
        ASSERT_EQ(play.result.status, 0) << play.result.output;
        const nlohmann::json before = play.dump("before.json");
        ASSERT_EQ(before["level"]["number"], number);
        EXPECT_EQ(before["level"]["firstGuideVisible"], number <= 3) << number;
        EXPECT_EQ(before["level"]["guideHandVisible"], false) << "the hint's hand waits for the hint";
        EXPECT_EQ(before["screen"]["hintVisible"], false) << "no ad or hint was needed";
        EXPECT_EQ(play.dump("after.json")["level"]["firstGuideVisible"], false) << number;
    }
}

TEST(SessionPlay, ThePassedLevelUnlocksTheNextOneThatNextLoads) {
    Session play;
    ASSERT_NO_FATAL_FAILURE(
        passLevelOne(play, "wait 1\ndump passed.json\nclick Next\nwait 0.5\ndump next.json\n"));
    const nlohmann::json passed = play.dump("passed.json");
    EXPECT_EQ(passed["unlockedLevel"], 2);
    EXPECT_EQ(passed["screen"]["nextOpen"], true);
    const nlohmann::json next = play.dump("next.json");
    EXPECT_EQ(next["chosenLevel"], 2);
    EXPECT_EQ(next["level"]["number"], 2);
    EXPECT_EQ(next["level"]["isEndGame"], false);
    EXPECT_EQ(next["screen"]["title"], "LEVEL 2");
    EXPECT_EQ(next["screen"]["nextOpen"], false);
}

// The switch is read as the screen is made, before this run's values arrive: a fresh install
// follows its default, a later run the values that an earlier run activated.
TEST(SessionPlay, TheNoInternetPanelFollowsTheDefaultThenTheSwitchThatAnEarlierRunActivated) {
    Session runs;
    kyrtest::writeFile(runs.dir.path() / "remote.json", R"({"ONLY_PLAY_WITH_INTERNET": "0"})");
    const std::vector<std::string> remote = {"--remote-config", runs.file("remote.json")};
    // Both runs play the same offline and online steps with the same remote file, so a different
    // result can come only from what the first run stored. Each wait is long enough for the
    // periodic network check to notice the change.
    const std::string offline =
        "frames 2\nnetwork off\nwait 1.5\ndump offline.json\nnetwork on\nwait 1.5\ndump online.json\n";

    // The extra seven seconds let the start-up reach the activation of the remote values. Without
    // them the run could end first, and the second run would still follow the default.
    runs.run(offline + "wait 7\n", remote);
    ASSERT_EQ(runs.result.status, 0) << runs.result.output;
    EXPECT_EQ(runs.dump("offline.json")["screen"]["noInternetOpen"], true)
        << "the default \"1\" of a fresh install";
    // No Retry is clicked here: the panel has to close by itself once the network is back.
    EXPECT_EQ(runs.dump("online.json")["screen"]["noInternetOpen"], false);

    runs.run(offline, remote);
    ASSERT_EQ(runs.result.status, 0) << runs.result.output;
    EXPECT_EQ(runs.dump("offline.json")["screen"]["noInternetOpen"], false)
        << "switched off by the earlier run";
}

TEST(SessionPlay, SevenSecondsShowTheWholeStartUpInOrder) {
    Session start;
    start.run("wait 7\n");
    ASSERT_EQ(start.result.status, 0) << start.result.output;
    const std::vector<std::string> log = textLines(start.log());
    // The start-up's own lines, in the order they must come (other lines may sit between them).
    const std::vector<std::string> timeline = {"VynManager onCreated 0",
                                               "VynManager onCreated 1",
                                               "VynManager onActivated",
                                               "VynManager ShowBanner",
                                               "Vyn: Load Banner",
                                               "Vyn Manager CloudInit",
                                               "Vyn Manager AdversitiseInit 1",
                                               "Vyn Manager AdversitiseInit 1",
                                               "VynManager onActivated",
                                               "Vyn Manager AdversitiseInit 2",
                                               "Vyn Manager AdversitiseInit 3"};
    // The search only moves forward. Each expected line is looked for after the previous match,
    // and stepping past a match makes a repeated entry need a line of its own. If the first
    // "AdversitiseInit 1" is found at index 8, the second is searched from index 9; without the
    // step it would match index 8 again.
    auto at = log.begin();
    for (const std::string& line : timeline) {
        at = std::find(at, log.end(), line);
        // This must stay before the increment, because stepping past the end iterator is
        // undefined.
        ASSERT_NE(at, log.end()) << "missing or out of order: " << line << "\n" << start.log();
        ++at;
    }
    const auto events = start.events();
    EXPECT_TRUE(findEvent(events, "Monetize_interstital_success"))
        << "the first interstitial load of the start-up";
    EXPECT_TRUE(findEvent(events, "video_rewards_load_success"));
}

TEST(SessionPlay, SameScriptSameOutputs) {
    const std::string script =
        "wait 2\ndown -1.5 1.2\nmove 0 1.2\nmove 1.5 1.2\nup 1.5 1.2\nwait 5\ndump d.json\n";
    // Two Sessions, so that the second run does not start from the first one's progress. The files
    // are compared as text, so a wall-clock time or an unseeded random value in any of them would
    // break this test.
    Session first, second;
    first.run(script);
    second.run(script);
    ASSERT_EQ(first.result.status, 0) << first.result.output;
    EXPECT_EQ(first.log(), second.log());
    EXPECT_EQ(readFile(first.file("events.jsonl")), readFile(second.file("events.jsonl")));
    EXPECT_EQ(readFile(first.file("d.json")), readFile(second.file("d.json")));
}

TEST(SessionPlay, UiSwitchedOffAndOnAgainInOneFrameStillBlocksTheStroke) {
    Session ui;
    // No frames run between the three switches, so only the last state may count. The finger is
    // lifted before the second try because a stroke begins with a finger-down: the one made while
    // blocked does not turn into a stroke later.
    ui.run("frames 2\nui on\nui off\nui on\ndown 0 0\ndump blocked.json\nui off\nup 0 0\ndown 0 0\ndump "
           "free.json\n");
    ASSERT_EQ(ui.result.status, 0) << ui.result.output;
    EXPECT_EQ(ui.dump("blocked.json")["level"]["indexPath"], 0);
    EXPECT_EQ(ui.dump("blocked.json")["level"]["pathVisible"], false);
    EXPECT_EQ(ui.dump("free.json")["level"]["indexPath"], 1) << "without the element a new finger-down draws";
}

TEST(SessionPlay, ScriptedAdsReachTheServices) {
    Session ads;
    // The wait lets the ad services start before their state is changed, and the single frame
    // after each rewarded command lets the change arrive before the dump. The editor and network
    // commands are covered by the exit status.
    ads.run("wait 6\nads rewarded empty\nframes 1\ndump empty.json\nads rewarded ready\nframes 1\ndump "
            "ready.json\n"
            "ads interstitial empty\npause\nresume\neditor on\nnetwork off\ndump last.json\n");
    ASSERT_EQ(ads.result.status, 0) << ads.result.output;
    EXPECT_EQ(ads.dump("empty.json")["services"]["rewardedVideoAvailability"], false);
    EXPECT_EQ(ads.dump("ready.json")["services"]["rewardedVideoAvailability"], true);
    EXPECT_EQ(ads.dump("last.json")["services"]["adsInit"], true);
    const std::string log = ads.log();
    EXPECT_NE(log.find("Vyn OnRewardedVideoAvailabilityChangedEvent - False"), std::string::npos);
    // The pause and resume lines are recognised by their endings alone. The availability line
    // above writes its value after a dash, so it cannot be taken for either of them.
    EXPECT_NE(log.find("= True"), std::string::npos) << "the pause line";
    EXPECT_NE(log.find("= False"), std::string::npos) << "the resume line";
}

} // namespace
