/*
 * Plays levels through the game's screen and checks what the player, the save, the ad network and
 * the analytics then see. A test first sets the levels, and the saved progress if it matters, then
 * calls startScreen(), which builds the scene from them. After that it acts by strokes and by
 * clicks on named controls, and moves time on with frames(), sixty to the second. Results come
 * back through GUIManager's elements, the content's observable values, the save and the local
 * services, so one action can be checked in several places.
 */
#include "tests/game/ScreenFixture.h"
#include "tests/support/CaseName.h"

#include "framework/ui/UIElement.h"
#include "game/BoxSelectLevel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

using kyrtest::LevelShape;

// The single point lets one press and release at (1, 1) finish the level, which passByStroke()
// relies on.
const LevelShape kOnePoint{{{1.0f, 1.0f}}};

class Screen : public kyrtest::ScreenFixture {
protected:
    void levels(int count) { loadLevels(std::vector<LevelShape>(count, kOnePoint)); }
    // Writes the keys straight into the save, so it has to run before startScreen() for the scene
    // to start from them. The calls here keep `chosen` at or below `unlocked`.
    void progress(int unlocked, int chosen) {
        save().save<int>("UnlockLevel", unlocked);
        save().save<int>("ChooseLevel", chosen);
    }
    // Works only on levels whose one point is at (1, 1). Callers check the unlock and the panel
    // straight after it, with no further frames between.
    void passByStroke() {
        down({1.0f, 1.0f});
        up({1.0f, 1.0f});
    }
    // A running total of requests, so a test compares it with a value taken just before the click
    // it is about.
    int interstitialShows() const { return ads->interstitialShowRequests(); }
};

TEST_F(Screen, TitleFollowsTheChosenLevel) {
    levels(5);
    progress(4, 3);
    auto& gui = startScreen();
    EXPECT_EQ(gui.textLevel->text, "LEVEL 3");
    // No frame runs between this and the next check: the title has to change within the call to
    // setValue().
    content->currentChooseLevel.setValue(4);
    EXPECT_EQ(gui.textLevel->text, "LEVEL 4");
}

// One pass of level `chosen`; `after` is the unlocked level expected once it is done.
struct Unlock {
    int count;
    int unlocked;
    int chosen;
    int after;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the same namespace as
// its type.
void PrintTo(const Unlock& c, std::ostream* os) {
    *os << "passing " << c.chosen << " with " << c.unlocked << " of " << c.count << " unlocked";
}

class Unlocking : public Screen, public ::testing::WithParamInterface<Unlock> {};

TEST_P(Unlocking, PassingTheNewestLevelUnlocksTheNext) {
    levels(GetParam().count);
    progress(GetParam().unlocked, GetParam().chosen);
    startScreen();
    passByStroke();
    EXPECT_EQ(content->currentUnlockLevel.value(), GetParam().after);
    // The fallback 0 matches none of the expected values, so a key that was never written fails
    // here. The value in memory and the saved one must agree without waiting for a later frame.
    EXPECT_EQ(save().load<int>("UnlockLevel", 0), GetParam().after);
    EXPECT_TRUE(screen().btnNext->object().activeSelf()) << "the end-of-level panel opens";
}

// Passing 7, the newest of 40, opens 8. Passing 3 again with 8 open leaves 8 alone. Level 10 of 10
// has no successor, so the value stays at 10 and does not run past the catalogue.
INSTANTIATE_TEST_SUITE_P(Game, Unlocking,
                         ::testing::Values(Unlock{40, 7, 7, 8}, Unlock{40, 8, 3, 8}, Unlock{10, 10, 10, 10}),
                         kyrtest::CaseName());

TEST_F(Screen, TheFirstEndOfLevelPanelSlidesInToo) {
    levels(3);
    startScreen();
    passByStroke();
    // Reads the position afresh at each call. Screen y grows downwards, so a smaller value means
    // the panel has risen.
    const auto panelY = [&] { return screen().btnNext->object().getComponent<plat::UiImage>()->position.y; };
    const float start = panelY();
    // Stops one frame short of the delay: a delay of 1.5 seconds would give 90 - 1 = 89 frames.
    // The few frames that follow cross the moment the slide begins.
    frames(static_cast<int>(content->celebration.panelDelay * 60.0f) - 1);
    EXPECT_FLOAT_EQ(panelY(), start) << "below the screen while the celebration plays";
    frames(5);
    EXPECT_LT(panelY(), start) << "rising";
    frames(20);
    EXPECT_FLOAT_EQ(panelY(), -150.0f) << "in place";
}

TEST_F(Screen, TheEndOfLevelPanelNamesThePassedLevelsPictureAndFitsALongName) {
    loadLevels(
        {{.points = {{1.0f, 1.0f}}, .name = "Fish"}, {.points = {{1.0f, 1.0f}}, .name = "Hot-air balloon"}});
    progress(2, 1);
    startScreen();
    auto* title = screen().textEndGame.get();
    ASSERT_NE(title, nullptr);
    // Taken before the first pass, because setting the title may change its size and the layout's
    // own value is the yardstick for both names.
    const float layoutSize = title->fontSize;
    passByStroke();
    EXPECT_EQ(title->text, "LEVEL 1 \u00B7 FISH");
    EXPECT_FLOAT_EQ(title->fontSize, layoutSize) << "a short name keeps the layout's size";

    ASSERT_TRUE(clicked("Next"));
    // Lets the first panel sink away before the second level is played. The title element itself
    // is kept across the change of level, so the pointer taken above still serves.
    frames(20);
    passByStroke();
    EXPECT_EQ(title->text, "LEVEL 2 \u00B7 HOT-AIR BALLOON");
    EXPECT_LT(title->fontSize, layoutSize) << "a long one is set smaller to stay on the panel";
}

TEST_F(Screen, NextAfterTheLastLevelReloadsIt) {
    levels(3);
    progress(3, 3);
    startScreen();
    passByStroke();
    // A plat::Ref turns false once its object is gone, which is how the check below tells a new
    // instance from the old one merely reset.
    plat::Ref<Kyrron::LevelManager> passed = level();
    ASSERT_TRUE(clicked("Next"));
    // There is no level 4, so the choice stays at 3 while the level is still rebuilt.
    EXPECT_EQ(content->currentChooseLevel.value(), 3);
    EXPECT_FALSE(passed) << "a fresh instance of the last level";
    EXPECT_FALSE(level()->IsEndGame);
    EXPECT_TRUE(screen().btnNext->object().activeSelf()) << "the panel sinks away first";
    frames(20);
    EXPECT_FALSE(screen().btnNext->object().activeSelf()) << "the refresh closed the panel";
}

TEST_F(Screen, ReplayThenNextMovesOnFromTheReplayedLevel) {
    levels(10);
    progress(8, 3);
    startScreen();
    ASSERT_TRUE(clicked("Replay"));
    EXPECT_EQ(content->currentChooseLevel.value(), 3);
    passByStroke();
    ASSERT_TRUE(clicked("Next"));
    // Next counts from the chosen level, 3 + 1 = 4, and not from the unlocked one, which is 8.
    EXPECT_EQ(content->currentChooseLevel.value(), 4);
}

// A kill may come at any moment: whenever the events file shows a level as completed, the unlock
// that the completion earned must already be on disk, or a restart would replay the level and
// count its completion twice.
TEST_F(Screen, ACompletionReachesTheEventsFileOnlyOnceItsUnlockIsOnDisk) {
    levels(3);
    startScreen();
    // Collects every completion found in the file ahead of its unlock, with the moment it was
    // seen, so a failure prints all of them.
    std::vector<std::string> early;
    int completionsSeen = 0;
    const auto check = [&](const std::string& when) {
        // A new SaveStore reads the directory again and so sees what a restarted game would, not
        // what the running one holds in memory. With no key saved yet, only level 1 counts as
        // unlocked.
        const int unlockedOnDisk = plat::SaveStore(dataDir.path()).load<int>("UnlockLevel", 1);
        // Each check reads the whole events file again, so the count starts over; otherwise one
        // completion would be counted once per check.
        completionsSeen = 0;
        std::ifstream in(dataDir.path() / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            if (event["name"] != "LEVEL_COMPLETE") {
                continue;
            }
            ++completionsSeen;
            // Passing level N must have put at least N + 1 on disk. For level 1, a saved 1 gives 1
            // >= 1 and is early, while a saved 2 is in order. This holds only below the last
            // level, hence the three levels loaded.
            if (std::stoi(event["params"]["level"].get<std::string>()) >= unlockedOnDisk) {
                early.push_back(when + ": " + line);
            }
        }
    };
    const plat::HandlerKey observer(&early);
    // Looks at the disk from inside the event itself, the moment when a wrong order of saving and
    // logging would show.
    content->endGameEvent.addHandler(observer, [&] { check("as the level is passed"); });
    passByStroke();
    check("after the frame of the completion");
    frames(1);
    check("a frame later");
    EXPECT_THAT(early, ::testing::IsEmpty());
    EXPECT_EQ(completionsSeen, 1) << "the completion reached the file";
    // The handler captures locals of this test by reference, so it must be gone before they are.
    content->endGameEvent.removeHandler(observer);
}

struct Cadence {
    int unlocked;
    bool interstitial;
};

void PrintTo(const Cadence& c, std::ostream* os) {
    *os << "unlocked " << c.unlocked;
}

class DefaultCadence : public Screen, public ::testing::WithParamInterface<Cadence> {};

// startScreen() is needed although WantsInterstitial() is static: it puts the remote defaults in
// place, and with no remote values given it is those defaults that decide.
TEST_P(DefaultCadence, FollowsTheUnlockedLevel) {
    levels(1);
    startScreen();
    EXPECT_EQ(Kyrron::GUIManager::WantsInterstitial(GetParam().unlocked), GetParam().interstitial);
}

// Below 100 the levels that show an ad here are multiples of 3. From 100 on that no longer
// explains them: 100 and 200 show one though 3 divides neither, and 101 does not. The cases hold
// both sides of that border.
INSTANTIATE_TEST_SUITE_P(Game, DefaultCadence,
                         ::testing::Values(Cadence{2, false}, Cadence{3, true}, Cadence{4, false},
                                           Cadence{5, false}, Cadence{30, true}, Cadence{99, true},
                                           Cadence{100, true}, Cadence{101, false}, Cadence{198, true},
                                           Cadence{200, true}, Cadence{201, true}),
                         kyrtest::CaseName());

TEST_F(Screen, NextShowsTheInterstitialAndAdvancesWhateverItAnswers) {
    levels(40);
    // Passing level 10 leaves the unlocked level at 30, and it is 30 that decides about the ad:
    // neither 10 nor 11 is a multiple of 3.
    progress(30, 10);
    startScreen();
    passByStroke();
    const int before = interstitialShows();
    ASSERT_TRUE(clicked("Next"));
    EXPECT_EQ(interstitialShows(), before + 1) << "30 is a multiple of 3";
    // Checked while the ad is still open: the choice moves on without waiting for it to close.
    EXPECT_EQ(content->currentChooseLevel.value(), 11);

    // Emptied before the ad is closed, so none is ready at the second Next. The unlocked level is
    // still 30, so an interstitial is wanted there but cannot be had.
    ads->emptyInterstitials();
    ads->closeShowingAd();
    frames(2);
    passByStroke();
    ASSERT_TRUE(clicked("Next"));
    EXPECT_EQ(content->currentChooseLevel.value(), 12) << "no interstitial ready: the game goes on";
}

TEST_F(Screen, NonNumericStartInterCountsAsZero) {
    levels(1);
    // Only the starting level is unreadable; the interval beside it is a proper number. Level 3
    // must still show an ad, and level 1 must not, so the bad value neither switches ads off nor
    // forces them on.
    startScreen({{"StartInter", "two"}, {"LEVEL_SHOW_INTERS_3", "100"}});
    EXPECT_TRUE(Kyrron::GUIManager::WantsInterstitial(3));
    EXPECT_FALSE(Kyrron::GUIManager::WantsInterstitial(1));
}

TEST_F(Screen, HintControlAppearsSixSecondsAfterTheRefreshOnceAVideoIsReady) {
    levels(3);
    startScreen();
    passByStroke();               // hides the control
    ASSERT_TRUE(clicked("Next")); // refresh now, with a rewarded video ready
    // 359 frames, one short of six seconds; the 360th must bring the control. The count starts at
    // the refresh that Next causes, not at the start of the screen.
    frames(6 * 60 - 1);
    EXPECT_FALSE(hintVisible());
    frames(1);
    EXPECT_TRUE(hintVisible());
}

TEST_F(Screen, HintControlWaitsForALateVideoAndAppearsWithinASecondOfIt) {
    levels(3);
    startScreen();
    // Taken away before the refresh, so the six seconds run out with no video to offer.
    ads->setRewardedAvailable(false);
    passByStroke(); // hides the control
    ASSERT_TRUE(clicked("Next"));
    frames(10 * 60);
    EXPECT_FALSE(hintVisible());
    ads->setRewardedAvailable(true);
    // One second is the longest gap between two questions of the routine, so a video that arrives
    // right after one is noticed by the next.
    frames(60);
    EXPECT_TRUE(hintVisible()) << "the routine keeps asking once a second";
}

TEST_F(Screen, GrantedHintShowsTheGuideAndHidesTheControlForTheLevel) {
    levels(3);
    startScreen();
    frames(7 * 60);
    ASSERT_TRUE(hintVisible());
    ASSERT_TRUE(clicked("Hint"));
    ads->grantReward();
    ads->closeShowingAd();
    frames(2);
    EXPECT_FALSE(hintVisible());
    // The level has one point, and the guide puts down one dot.
    EXPECT_EQ(level()->dots.size(), 1u);
    const auto names = eventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "WATCH_AD_HINT"), names.end());
    // Longer than the six seconds after which a routine still running would bring the control
    // back.
    frames(10 * 60);
    EXPECT_FALSE(hintVisible()) << "the routine was stopped";
}

TEST_F(Screen, HintWhileTheRoutineWaitsStopsIt) {
    levels(3);
    startScreen();
    ASSERT_TRUE(clicked("Replay"));
    // Called directly, so the test does not depend on the control being there to click while the
    // routine is waiting.
    screen().ShowGuide();
    ads->grantReward();
    ads->closeShowingAd();
    frames(10 * 60);
    EXPECT_FALSE(hintVisible());
}

TEST_F(Screen, SkipPassesTheLevelThroughARewardedVideo) {
    levels(3);
    startScreen();
    ASSERT_TRUE(clicked("Skip"));
    EXPECT_FALSE(level()->IsEndGame) << "nothing before the reward";
    // The video is not closed here: the reward alone must pass the level, at the latest a frame
    // later. It unlocks level 2 just as a stroke would.
    ads->grantReward();
    frames(1);
    EXPECT_TRUE(level()->IsEndGame);
    EXPECT_EQ(content->currentUnlockLevel.value(), 2);
}

TEST_F(Screen, WithoutARewardedVideoHintAndSkipDoNothing) {
    levels(3);
    startScreen();
    ads->setRewardedAvailable(false);
    frames(1);
    // The control still takes the click; it is the request behind it that must come to nothing,
    // without logging a watched video.
    ASSERT_TRUE(clicked("Skip"));
    screen().ShowGuide();
    frames(2);
    EXPECT_FALSE(level()->IsEndGame);
    const auto names = eventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "WATCH_AD_SKIP_LEVEL"), 0);
}

// Holds the request as a pointer to member, so that one test body covers both ways of asking for a
// rewarded video.
struct RewardedRequest {
    void (Kyrron::GUIManager::*request)();
    const char* event;
};

void PrintTo(const RewardedRequest& c, std::ostream* os) {
    *os << c.event;
}

class RewardedRequests : public Screen, public ::testing::WithParamInterface<RewardedRequest> {
protected:
    // Gives the number of lines when `line` is not in the log, so an absent line sorts after every
    // present one. The log is held in a local so that both iterators belong to the same vector.
    long logIndex(const std::string& line) const {
        const auto lines = logLines();
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    }
};

TEST_P(RewardedRequests, LogTheChosenLevelBeforeTheVideoShows) {
    levels(5);
    progress(5, 3);
    startScreen();
    const int shows = ads->rewardedShowRequests();
    (screen().*GetParam().request)();
    EXPECT_EQ(ads->rewardedShowRequests(), shows + 1);
    const auto& events = analytics->events();
    const auto logged =
        std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == GetParam().event; });
    ASSERT_NE(logged, events.end());
    // Compares the whole list: exactly one parameter, carrying the chosen level 3 and not the
    // unlocked 5.
    EXPECT_EQ(logged->parameters, (std::vector<plat::AnalyticsParameter>{{"level", "3"}}));
    const long shown = logIndex("Show Ads Real MODE");
    // Without this, a missing ad line would get the index past the end, and the order check below
    // would pass for the wrong reason.
    ASSERT_LT(shown, static_cast<long>(logLines().size()));
    EXPECT_LT(logIndex(std::string("Log event : ") + GetParam().event), shown);
}

INSTANTIATE_TEST_SUITE_P(Game, RewardedRequests,
                         ::testing::Values(RewardedRequest{&Kyrron::GUIManager::ShowGuide, "WATCH_AD_HINT"},
                                           RewardedRequest{&Kyrron::GUIManager::SkipLevel,
                                                           "WATCH_AD_SKIP_LEVEL"}),
                         kyrtest::CaseName());

struct InternetSwitch {
    const char* value;
    bool panelOpensOffline;
};

void PrintTo(const InternetSwitch& c, std::ostream* os) {
    *os << "value " << c.value;
}

class InternetCheck : public Screen, public ::testing::WithParamInterface<InternetSwitch> {};

// The switch is read when the screen is created, which is before the remote values arrive
// in a cold start; here the values are already active when the screen is built again.
TEST_P(InternetCheck, OnlyTheValueOneWatchesTheNetwork) {
    levels(2);
    startScreen({{"ONLY_PLAY_WITH_INTERNET", GetParam().value}});
    // Builds a new screen, so the one startScreen() returned is not used again; screen() is asked
    // afresh below.
    world.loadScene("Game");
    frames(2);
    world.settings().reachability = plat::Reachability::NotReachable;
    // One frame more than a second, so the check that runs once a second has had its turn.
    frames(61);
    EXPECT_EQ(screen().popUpRequireInternet->object().activeSelf(), GetParam().panelOpensOffline);
    world.settings().reachability = plat::Reachability::ViaLocalAreaNetwork;
    frames(61);
    EXPECT_FALSE(screen().popUpRequireInternet->object().activeSelf());
}

// "2" and "yes" show that neither a non-zero number nor a word switches the check on.
INSTANTIATE_TEST_SUITE_P(Game, InternetCheck,
                         ::testing::Values(InternetSwitch{"1", true}, InternetSwitch{"0", false},
                                           InternetSwitch{"2", false}, InternetSwitch{"yes", false}),
                         kyrtest::CaseName());

// The panel fades in when it opens, and stays still while the screen's check asks it to open
// again every second; it closes as soon as the network is back.
TEST_F(Screen, TheNoInternetPanelFadesInOnceAndClosesAtOnce) {
    levels(2);
    startScreen();
    plat::SceneObject& panel = screen().popUpRequireInternet->object();
    const plat::UiImage& shade = *panel.getComponent<plat::UiImage>();
    world.settings().reachability = plat::Reachability::NotReachable;
    int waited = 0;
    // Goes frame by frame to stop as soon as the panel opens, while its shade is still faint. The
    // limit of 61 frames covers one turn of the check and keeps a panel that never opens from
    // hanging the test.
    while (!panel.activeSelf() && waited++ < 61) {
        frames(1);
    }
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_LT(shade.color.a, 0.5f) << "it has only begun to fade in";
    frames(30);
    EXPECT_EQ(shade.color.a, 1.0f);
    // Three steps of 20 frames span a full second, so at least one repeated request to open falls
    // among them.
    for (int second = 0; second < 3; ++second) {
        frames(20);
        EXPECT_EQ(shade.color.a, 1.0f) << "asked to open again, it does not fade in afresh";
    }
    world.settings().reachability = plat::Reachability::ViaLocalAreaNetwork;
    frames(61);
    EXPECT_FALSE(panel.activeSelf());
}

// `name` is the panel's scene object; the other two are the controls a click names.
struct EasedPanel {
    const char* name;
    const char* opener;
    const char* closer;
};

void PrintTo(const EasedPanel& c, std::ostream* os) {
    *os << c.name;
}

class EasedPanels : public Screen, public ::testing::WithParamInterface<EasedPanel> {};

// The panel slides up into place over the game it dims, and back down; while it goes its own
// controls take no clicks and it still covers the screen's.
TEST_P(EasedPanels, SlideInAndOutOverTheDimmedGame) {
    levels(3);
    startScreen();
    plat::SceneObject* panel = nullptr;
    plat::SceneObject* dim = nullptr;
    // The search includes inactive objects, since the panel is still closed. Its dim is a separate
    // object with the panel's name followed by " Dim".
    for (plat::UiImage* image : world.findAll<plat::UiImage>(true)) {
        plat::SceneObject& o = image->object();
        panel = o.name() == GetParam().name ? &o : panel;
        dim = o.name() == std::string(GetParam().name) + " Dim" ? &o : dim;
    }
    ASSERT_TRUE(panel != nullptr && dim != nullptr);
    const plat::UiImage& frame = *panel->getComponent<plat::UiImage>();
    const plat::UiImage& shade = *dim->getComponent<plat::UiImage>();
    // A closed panel rests at its layout position, so this is also where the slide must end.
    const float placed = frame.position.y;

    ASSERT_TRUE(clicked(GetParam().opener));
    frames(2);
    EXPECT_GT(frame.position.y, placed) << "rising";
    EXPECT_TRUE(dim->activeInHierarchy());
    EXPECT_GT(shade.color.a, 0.0f);
    EXPECT_LT(shade.color.a, 0.5f) << "darkening";
    frames(20);
    EXPECT_FLOAT_EQ(frame.position.y, placed);
    EXPECT_FLOAT_EQ(shade.color.a, 0.5f);

    ASSERT_TRUE(clicked(GetParam().closer));
    frames(2);
    EXPECT_TRUE(panel->activeSelf()) << "sinking";
    EXPECT_FALSE(clicked(GetParam().closer)) << "a closing panel's control takes no clicks";
    // The dim is still up while the panel sinks, so the click does not reach the game's control
    // beneath it.
    EXPECT_FALSE(clicked("Replay")) << "nor does what it still covers";
    frames(20);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(dim->activeInHierarchy());
    EXPECT_TRUE(clicked("Replay"));
}

// Named by the opener because GoogleTest allows only letters, digits and underscores in a case
// name, and "Level Select" has a space.
INSTANTIATE_TEST_SUITE_P(Game, EasedPanels,
                         ::testing::Values(EasedPanel{"SettingsPanel", "Settings", "Close Settings"},
                                           EasedPanel{"Level Select", "Levels", "Close Levels"}),
                         [](const auto& info) { return std::string(info.param.opener); });

class LevelSelectOnScreen : public Screen {
protected:
    // Looks among inactive objects too, then asks for activity in the hierarchy, since a closed
    // parent hides the list as well. With no list at all the answer is false.
    bool listOpen() {
        const auto* list = world.findFirst<Kyrron::BoxSelectLevel>(true);
        return list != nullptr && list->object().activeInHierarchy();
    }
};

TEST_F(LevelSelectOnScreen, OpensFromItsControlAndGivesWayToTheChosenLevel) {
    levels(5);
    progress(3, 3);
    startScreen();
    EXPECT_FALSE(listOpen());
    ASSERT_TRUE(clicked("Levels"));
    frames(30);
    EXPECT_TRUE(listOpen());
    ASSERT_TRUE(clicked("Level 2"));
    frames(30);
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(content->currentChooseLevel.value(), 2);
    EXPECT_EQ(screen().textLevel->text, "LEVEL 2");
}

TEST_F(LevelSelectOnScreen, ALockedLevelKeepsTheListOpenAndCloseClosesIt) {
    levels(5);
    progress(3, 3);
    startScreen();
    ASSERT_TRUE(clicked("Levels"));
    frames(2);
    // The result is left unchecked: whether the locked row takes the click does not matter, only
    // that the list stays open and the choice stays at 3.
    clicked("Level 5");
    frames(2);
    EXPECT_TRUE(listOpen());
    EXPECT_EQ(content->currentChooseLevel.value(), 3);
    ASSERT_TRUE(clicked("Close Levels"));
    frames(1);
    EXPECT_TRUE(listOpen()) << "it slides out first";
    frames(20);
    EXPECT_FALSE(listOpen());
}

} // namespace
