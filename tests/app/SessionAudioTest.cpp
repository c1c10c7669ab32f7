// What plays, as a headless session's dumps show it: the music of the game scene, a click, the
// win jingle, the sound and vibration of a missed stroke, the music switch from the settings panel, the
// switches in a second run, and the silence while a full-screen ad plays.
#include "tests/app/SessionRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using kyrtest::Session;

// The groups of the sources in `state` ("playing" or "paused"), one entry per source, sorted.
std::vector<std::string> groups(const nlohmann::json& dump, const std::string& state) {
    std::vector<std::string> found;
    for (const nlohmann::json& source : dump["audio"]["sources"]) {
        if (source["state"] == state) {
            found.push_back(source["group"]);
        }
    }
    // Sorting makes the result independent of the order in which the dump lists its sources, so
    // tests can compare whole vectors. Duplicates stay: two sources of one group give two equal
    // entries.
    std::sort(found.begin(), found.end());
    return found;
}

bool has(const std::vector<std::string>& all, const std::string& group) {
    return std::find(all.begin(), all.end(), group) != all.end();
}

// One script writes all the dumps and the checks read them afterwards. The second run at the end
// uses the same Session, so it starts from the switches that the first one left behind.
TEST(SessionAudio, DumpsShowWhatPlaysAndTheSwitchesLastIntoTheNextRun) {
    const nlohmann::json points = kyrtest::startLevelPoints();
    ASSERT_FALSE(points.empty());
    Session session;
    // The order matters. The click dump follows its click at once, while the sound still plays.
    // The wait after Next gives the end-of-level panel time to slide out before Settings is
    // clicked. The sound switch goes last, since with it off no later click could be heard.
    session.run("frames 30\ndump start.json\n"
                "click Replay\ndump click.json\n" +
                kyrtest::scriptedStroke(points, 0.25) +
                "dump passed.json\n"
                "click Next\nwait 1\nclick Settings\nclick Music Switch\ndump music-off.json\n"
                "click Music Switch\ndump music-on.json\n"
                "click Sound Switch\nclick Close Settings\ndump sound-off.json\n");
    // A script that stops at a refused click ends with a nonzero status and leaves its later dumps
    // unwritten, so the status is asserted before any dump is read.
    ASSERT_EQ(session.result.status, 0) << session.result.output;

    const nlohmann::json start = session.dump("start.json");
    EXPECT_EQ(start["audio"]["sound"], true);
    EXPECT_EQ(start["audio"]["music"], true);
    EXPECT_EQ(start["audio"]["muted"], false);
    EXPECT_EQ(start["audio"]["output"], "silent");
    // A theme and the ambience under it, both looping.
    EXPECT_EQ(groups(start, "playing"), (std::vector<std::string>{"GameMusic1", "GameMusic1"}));
    for (const nlohmann::json& source : start["audio"]["sources"]) {
        EXPECT_EQ(source["loop"], true);
    }

    EXPECT_TRUE(has(groups(session.dump("click.json"), "playing"), "ButtonClick"));
    const auto passed = groups(session.dump("passed.json"), "playing");
    EXPECT_TRUE(has(passed, "Victory")) << kyrtest::readFile(session.file("passed.json"));
    EXPECT_TRUE(has(passed, "PointReached"));

    const nlohmann::json off = session.dump("music-off.json");
    EXPECT_EQ(off["audio"]["music"], false);
    // The switch pauses the two music sources and does not remove them: both must still be listed,
    // now as paused. That is what lets the next dump find two of them playing again.
    EXPECT_EQ(groups(off, "paused"), (std::vector<std::string>{"GameMusic1", "GameMusic1"}));
    EXPECT_FALSE(has(groups(off, "playing"), "GameMusic1"));
    const nlohmann::json on = session.dump("music-on.json");
    EXPECT_EQ(on["audio"]["music"], true);
    EXPECT_TRUE(groups(on, "paused").empty());
    const auto playing = groups(on, "playing");
    // Counted, not compared as a whole list, because the sound of the click on the switch may be
    // playing beside the music.
    EXPECT_EQ(std::count(playing.begin(), playing.end(), "GameMusic1"), 2);
    const nlohmann::json silent = session.dump("sound-off.json");
    EXPECT_EQ(silent["audio"]["sound"], false);
    EXPECT_FALSE(has(groups(silent, "playing"), "ButtonClick")) << "the close click is refused";

    // No switch is touched in this run. Sound was left off, music was switched off and on again,
    // and vibration was never changed, so the expected values are false, true and true.
    session.run("frames 30\ndump second.json\n");
    ASSERT_EQ(session.result.status, 0) << session.result.output;
    const nlohmann::json second = session.dump("second.json");
    EXPECT_EQ(second["audio"]["sound"], false);
    EXPECT_EQ(second["audio"]["music"], true);
    EXPECT_EQ(second["audio"]["vibration"], true);
}

// Counts occurrences of a piece of text, not whole lines, so a longer log line that contains it
// counts too. The search resumes one character after each match, so overlapping matches are
// counted: "aa" is found twice in "aaa".
std::size_t countOf(const std::string& text, const std::string& line) {
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        ++count;
    }
    return count;
}

// A stroke well away from level 1's point: judged, and missed.
constexpr const char* kMissedStroke = "down 1 0\nmove 1.5 0\nup 1.5 0\n";
// The log is where the test sees a vibration; the dumps are used for the sound and the face.
constexpr const char* kMissVibration = "Haptic: Warning";

TEST(SessionAudio, AMissedStrokeSoundsAndVibratesEachBehindItsSwitch) {
    Session session;
    // The same stroke is played twice, with both switches turned off in between. The one-second
    // wait keeps the first miss's sound apart from the second dump, and the 0.4 seconds let the
    // settings panel go, as a stroke begun on a control is not drawn.
    session.run(
        std::string("frames 30\n") + kMissedStroke + "dump missed.json\nwait 1\n" +
        "click Settings\nclick Sound Switch\nclick Vibration Switch\nclick Close Settings\nwait 0.4\n" +
        kMissedStroke + "dump quiet.json\n");
    ASSERT_EQ(session.result.status, 0) << session.result.output;
    const nlohmann::json missed = session.dump("missed.json");
    EXPECT_EQ(missed["level"]["missedStrokes"], 1);
    EXPECT_EQ(missed["level"]["character"]["face"], "disappointed");
    EXPECT_TRUE(has(groups(missed, "playing"), "StrokeMissed"))
        << kyrtest::readFile(session.file("missed.json"));

    const nlohmann::json quiet = session.dump("quiet.json");
    // The second miss has to be counted, or the silence checked below could simply mean that no
    // stroke was judged.
    EXPECT_EQ(quiet["level"]["missedStrokes"], 2);
    EXPECT_EQ(quiet["level"]["character"]["face"], "disappointed") << "the face needs no switch";
    EXPECT_FALSE(has(groups(quiet, "playing"), "StrokeMissed"));
    // The log covers both strokes. Exactly one line means that the first vibrated and the second
    // did not; two would mean that the switch was ignored.
    EXPECT_EQ(countOf(session.log(), kMissVibration), 1u) << session.log();
}

// A full-screen ad of each kind, as a player meets it: what comes before its show request (on a
// progress of six levels, where the cadence wants an interstitial after level 1), the request,
// and the log line of its failure.
struct FullScreenAd {
    const char* kind;
    std::vector<std::string> args;
    std::string before;
    std::string request;
    const char* failureLine;
};

// Skip is on the screen during play, so the rewarded ad needs no passed level. The interstitial is
// asked for by Next, which appears once level 1 is passed, hence the stroke and the wait for the
// panel.
std::vector<FullScreenAd> fullScreenAds() {
    const std::string passLevelOne = kyrtest::scriptedStroke(kyrtest::startLevelPoints(), 0.25);
    return {
        {"rewarded",
         {},
         "wait 7\nads rewarded ready\nframes 1\n",
         "click Skip\n",
         "RewardedVideoAdShowFailedEvent"},
        {"interstitial",
         {"--level", "1"},
         "wait 7\n" + passLevelOne + "wait 1\nads interstitial ready\n",
         "click Next\n",
         "InterstitialAdShowFailedEvent"},
    };
}

TEST(SessionAudio, AFullScreenAdSilencesTheWholeOutputUntilItCloses) {
    for (const FullScreenAd& ad : fullScreenAds()) {
        Session session;
        session.reach(6);
        // The frame after the request lets the ad open before the dump, and the two after the
        // close let the output come back.
        session.run(ad.before + "dump before.json\n" + ad.request +
                        "frames 1\ndump playing.json\nads close\nframes 2\ndump closed.json\n",
                    ad.args);
        ASSERT_EQ(session.result.status, 0) << ad.kind << "\n" << session.result.output;
        EXPECT_EQ(session.dump("before.json")["audio"]["muted"], false) << ad.kind;
        EXPECT_EQ(session.dump("playing.json")["audio"]["muted"], true) << ad.kind << "\n" << session.log();
        EXPECT_EQ(session.dump("closed.json")["audio"]["muted"], false) << ad.kind;
        // An unmuted output alone would not show that there is still something to hear, so the
        // music must be among the playing sources as well.
        EXPECT_TRUE(has(groups(session.dump("closed.json"), "playing"), "GameMusic1")) << ad.kind;
    }
}

TEST(SessionAudio, AFullScreenAdWhoseShowFailsLeavesTheSoundOn) {
    for (const FullScreenAd& ad : fullScreenAds()) {
        Session session;
        session.reach(6);
        // The failure is set up before the request, so the show request itself runs into it.
        session.run(ad.before + "ads fail 509 no fill\n" + ad.request + "frames 2\ndump failed.json\n",
                    ad.args);
        ASSERT_EQ(session.result.status, 0) << ad.kind << "\n" << session.result.output;
        // Without this line in the log, an unmuted output would prove nothing: it would look the
        // same if no ad had been asked for.
        ASSERT_NE(session.log().find(ad.failureLine), std::string::npos) << ad.kind << "\n" << session.log();
        EXPECT_EQ(session.dump("failed.json")["audio"]["muted"], false) << ad.kind;
    }
}

} // namespace
