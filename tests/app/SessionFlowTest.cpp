// The game screen's flow as a player meets it, played through session scripts: what a stroke
// that touches a control leaves behind, which controls a tap reaches while panels are open or
// closing, and the remote switches and cadence on a fresh install.
#include "tests/app/SessionRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using kyrtest::findEvent;
using kyrtest::Session;

// The two points of level 2 (a straight stroke from one to the other passes level 1 too).
constexpr const char* kFirstPoint = "-1.5 1.2";
constexpr const char* kSecondPoint = "1.5 1.2";

int countEvents(const Session& session, const std::string& name, const nlohmann::json& params) {
    int count = 0;
    for (const nlohmann::json& event : session.events()) {
        count += event["name"] == name && event["params"] == params ? 1 : 0;
    }
    return count;
}

int countLines(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = kyrtest::textLines(text);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Passes level 1 with one straight stroke and waits for the end-of-level panel to be in place.
const std::string kPassLevelOne = std::string("frames 2\ndown ") + kFirstPoint + "\nmove 0 1.2\nmove " +
                                  kSecondPoint + "\nup " + kSecondPoint + "\nwait 1\n";

// `count` moves along a horizontal line, each a sample apart.
std::string movesAlong(double fromX, double y, int count) {
    std::ostringstream moves;
    for (int i = 1; i <= count; ++i) {
        moves << "move " << fromX + 0.05 * i << " " << y << "\n";
    }
    return moves.str();
}

TEST(SessionFlow, AStrokeBegunOnAControlDoesNotKeepThePreviousStrokesCaptures) {
    Session play;
    play.run(std::string("frames 2\n") + "down " + kFirstPoint +
                 "\nmove -1.45 1.2\nup -1.45 1.2\n" + // a short stroke on one point
                 "ui on\ndown " + kSecondPoint + "\nui off\nmove 1.45 1.2\nup " + kSecondPoint + "\n" +
                 "dump after.json\n",
             {"--level", "2"});
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    ASSERT_EQ(play.dump("after.json")["level"]["points"], nlohmann::json::parse("[[-1.5, 1.2], [1.5, 1.2]]"));
    EXPECT_EQ(play.dump("after.json")["level"]["isEndGame"], false) << "a level is passed by one stroke";
    EXPECT_FALSE(findEvent(play.events(), "LEVEL_COMPLETE"));
}

TEST(SessionFlow, AStrokeLiftedOverAControlLeavesNoSamplesForTheNextStroke) {
    Session play;
    // 60 samples lifted over a control, then a valid stroke of about 60 samples.
    play.run(std::string("frames 2\ndown -1.5 -3\n") + movesAlong(-1.5, -3.0, 59) + "ui on\nup 1.5 -3\n" +
             "dump lifted.json\nui off\n" + "down " + kFirstPoint + "\n" + movesAlong(-1.5, 1.2, 60) + "up " +
             kSecondPoint + "\ndump after.json\n");
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    const nlohmann::json lifted = play.dump("lifted.json")["level"];
    EXPECT_EQ(lifted["indexPath"], 0);
    EXPECT_EQ(lifted["pathVisible"], false);
    EXPECT_EQ(play.dump("after.json")["level"]["isEndGame"], true) << "the valid stroke passes";
}

TEST(SessionFlow, ControlsUnderTheEndOfLevelPanelTakeNoClicks) {
    Session play;
    play.run(kPassLevelOne + "wait 6\nads rewarded ready\nframes 1\nclick Skip\nads reward\nwait 1\n");
    EXPECT_EQ(play.result.status, 1);
    EXPECT_NE(play.result.output.find("the control \"Skip\" is covered: a tap on it reaches \"EndPanel\""),
              std::string::npos)
        << play.result.output;
    EXPECT_EQ(countEvents(play, "LEVEL_COMPLETE", {{"level", "1"}}), 1);
    EXPECT_FALSE(findEvent(play.events(), "WATCH_AD_SKIP_LEVEL")) << "no rewarded video spent";
}

TEST(SessionFlow, NextTakesNoSecondClickWhileItsPanelSlidesOut) {
    Session play;
    play.reach(6); // six levels unlocked: the cadence wants an interstitial
    play.run(kPassLevelOne + "click Next\nclick Next\nwait 1\n", {"--level", "1"});
    EXPECT_EQ(play.result.status, 1);
    EXPECT_NE(play.result.output.find("the control \"Next\" takes no clicks now"), std::string::npos)
        << play.result.output;
    EXPECT_EQ(countEvents(play, "LEVEL_START", {{"level", "2"}}), 1);
    EXPECT_EQ(countEvents(play, "LEVEL_START", {{"level", "3"}}), 0) << "no level skipped";
    EXPECT_EQ(countLines(play.log(), "Vyn ShowInterstitialAd 0"), 1) << "one interstitial asked for";
}

// A level started with --level is not saved, but passing it is, as any pass: the next level stays
// unlocked.
TEST(SessionFlow, PassingTheStartLevelIsSavedAsAnyPass) {
    Session play;
    play.run("frames 2\ndump start.json\n", {"--level", "2"});
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    const nlohmann::json points = play.dump("start.json")["level"]["points"];
    play.run("frames 2\n" + kyrtest::scriptedStroke(points, 0.25) + "dump passed.json\n", {"--level", "2"});
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    ASSERT_EQ(play.dump("passed.json")["level"]["isEndGame"], true);
    play.run("frames 2\ndump next.json\n");
    EXPECT_EQ(play.dump("next.json")["unlockedLevel"], 3);
}

TEST(SessionFlow, AFreshInstallKeepsTheDefaultCadenceBeforeTheRemoteServiceAnswers) {
    Session play;
    // Level 1 passed and Next pressed well within the first second, before the defaults are
    // registered with the remote service: with unlocked level 2 the cadence wants no interstitial.
    play.run("frames 2\ndown -1.5 1.2\nmove 0 1.2\nmove 1.5 1.2\nup 1.5 1.2\nwait 0.4\nclick Next\ndump "
             "next.json\n");
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    ASSERT_LT(play.dump("next.json")["time"], 1.0);
    EXPECT_EQ(play.dump("next.json")["chosenLevel"], 2);
    EXPECT_EQ(countLines(play.log(), "Vyn ShowInterstitialAd 0"), 0) << play.log();
}

TEST(SessionFlow, TheNoInternetPanelHasARetryControlThatLooksAtOnce) {
    Session play;
    play.run("frames 2\nnetwork off\nwait 1.2\nclick Retry\ndump still.json\nnetwork on\nclick Retry\n"
             "dump back.json\n");
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    EXPECT_EQ(play.dump("still.json")["screen"]["noInternetOpen"], true);
    const nlohmann::json back = play.dump("back.json");
    EXPECT_EQ(back["screen"]["noInternetOpen"], false) << "closed by the retry, not by the next check";
    EXPECT_LT(back["time"].get<double>() - play.dump("still.json")["time"].get<double>(), 0.1);
}

TEST(SessionFlow, TheLevelListsCloseControlLiesAboveTheBanner) {
    Session play;
    play.run("frames 2\nads placeholders\nwait 3\nclick Levels\nclick Close Levels\ndump closed.json\n");
    ASSERT_EQ(play.result.status, 0) << play.result.output;
    EXPECT_EQ(play.dump("closed.json")["screen"]["levelsOpen"], false);
}

} // namespace
