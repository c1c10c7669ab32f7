/*
 * Covers the sound, music and vibration switches, each of which exists as manager state, as a
 * shared bool, as toggles bound to that bool and as a stored number. The fixture builds the
 * toggles and records SfxNotifi messages before a manager starts, so anything announced during
 * start-up would be noticed. The first tests pin down single rules, such as which stored values
 * count as on. The parameterised ones then turn each switch through several paths, with the
 * manager awake or asleep, and check that all places agree and that the governed output follows.
 */
#include "tests/audio/SoundWorld.h"

#include "audio/SfxNotifi.h"
#include "framework/ui/ZvToggle.h"
#include "platform/feedback/EventBus.h"

#include <algorithm>
#include <any>
#include <array>
#include <functional>

namespace {

using Vyn::Audio::SfxNotifi;
using Vyn::Audio::TypeNotifySfx;

using Manager = Vyn::Audio::VynSoundManager;
using Heard = std::vector<std::pair<TypeNotifySfx, bool>>;

// The settings panel's three toggles stand beside the manager from the start, as a screen that
// shows the switches would.
class SoundSwitches : public kyrtest::SoundWorld {
protected:
    SoundSwitches() {
        // Subscribed before any test starts the manager, which is what gives the checks for an
        // empty heard list their meaning.
        world.require<plat::EventBus>().subscribe<SfxNotifi>(plat::HandlerKey::of(this, &SoundSwitches::hear),
                                                             [this](const SfxNotifi& n) { hear(n); });
        // The order sfx, music, vibrate is relied on later: SwitchUnderTest::index picks from
        // toggles and from valueOf by this position.
        for (plat::SharedBool* value : {&sfx, &music, &vibrate}) {
            toggles.push_back(&addToggle(*value));
        }
    }
    void hear(const SfxNotifi& notification) {
        // The cast throws if the notification carries anything but a bool, so the payload's type
        // is checked along with its value.
        heard.emplace_back(notification.type, std::any_cast<bool>(notification.value));
    }
    // Bound as the settings panel binds its switches, before it wakes: a click runs Toggle.
    ZelvoEngine::ZvToggle& addToggle(plat::SharedBool& value) {
        ZelvoEngine::ZvToggle* made = nullptr;
        world.createObject("Switch", nullptr, [&](plat::SceneObject& control) {
            made = &control.addComponent<ZelvoEngine::ZvToggle>();
            // The shared bool and the mark are set inside the callback because the toggle needs
            // both when it wakes.
            made->keySave.attach(&value);
            made->targetMark = &control.createChild("on");
        });
        return *made;
    }
    // Static, so that it can be handed to the standard algorithms as a plain function. The mark's
    // own active flag is what tells on from off.
    static bool showsOn(const ZelvoEngine::ZvToggle* toggle) { return toggle->targetMark->activeSelf(); }

    // Notifications in the order they arrived, which lets tests compare the whole sequence and
    // catch doubled ones.
    Heard heard;
    std::vector<ZelvoEngine::ZvToggle*> toggles;
};

TEST_F(SoundSwitches, AFirstRunHasEverySwitchOnAndShowsThemInTheMirrors) {
    Manager& manager = startManager();
    EXPECT_TRUE(manager.SfxOn());
    EXPECT_TRUE(manager.MusicOn());
    EXPECT_TRUE(manager.Vibration());
    EXPECT_TRUE(sfx.value());
    EXPECT_TRUE(music.value());
    EXPECT_TRUE(vibrate.value());
    EXPECT_TRUE(std::all_of(toggles.begin(), toggles.end(), showsOn));
    // Switches missing from the store read as on, but those defaults must not be written back.
    EXPECT_EQ(prefs().unsavedCount(), 0u) << "reading the settings stores nothing";
}

TEST_F(SoundSwitches, OnlyAStoredOneReadsAsOn) {
    // Neither 2 nor -1 counts as on, so the stored number is compared with 1 and not merely tested
    // for being nonzero.
    prefs().setInt("Sound", 2);
    prefs().setInt("Music", 0);
    prefs().setInt("Vibration", -1);
    Manager& manager = startManager();
    EXPECT_FALSE(manager.SfxOn());
    EXPECT_FALSE(manager.MusicOn());
    EXPECT_FALSE(manager.Vibration());
    EXPECT_FALSE(sfx.value()) << "the shared bools hold the stored switches";
    EXPECT_TRUE(std::none_of(toggles.begin(), toggles.end(), showsOn)) << "and the toggles shown show them";
    EXPECT_TRUE(heard.empty()) << "reading the settings announces nothing";
}

TEST_F(SoundSwitches, FlippingTheMusicMirrorPausesTrackedMusicStoresAndAnnouncesOnce) {
    addMusic("Theme", {{element("theme")}});
    Manager& manager = startManager();
    // The manager's own object serves as owner, so the music is tracked and the switch can find
    // it.
    manager.PlayMusic("Theme", false, &manager.object());
    plat::AudioSource* theme = playingSources().at(0);
    // Lets the theme advance, so that resuming can be told apart from starting again at 0.
    frames(6);
    const double played = theme->time();

    music.setValue(false);
    EXPECT_FALSE(manager.MusicOn());
    EXPECT_TRUE(theme->isPaused());
    // The fallback of 1 is the opposite of the expected value, so a key that was never stored
    // fails the check.
    EXPECT_EQ(prefs().getInt("Music", 1), 0);
    EXPECT_EQ(heard, (std::vector<std::pair<TypeNotifySfx, bool>>{{TypeNotifySfx::TurnMusic, false}}));

    // Time passes while the music is paused; the position compared below must not have moved.
    frames(10);
    music.setValue(true);
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_DOUBLE_EQ(theme->time(), played) << "resumed from where it was paused";
    EXPECT_EQ(prefs().getInt("Music", 0), 1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SoundSwitches, WritingMusicOnAgainAnnouncesNothingButResumesPausedMusic) {
    addMusic("Theme", {{element("theme")}});
    Manager& manager = startManager();
    manager.PlayMusic("Theme", false, &manager.object());
    plat::AudioSource* theme = playingSources().at(0);
    // Paused behind the manager's back, so the switch is still on and the next write changes no
    // value.
    theme->pause();
    manager.MusicOn(true);
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_TRUE(heard.empty());
}

TEST_F(SoundSwitches, EffectsOffSilencesTrackedLoopsAndOnRestoresThemToFullVolume) {
    addSound("Engine", {{element("engine", 0.5f, 0.0f, true)}});
    addSound("Click", {{element("click", 0.7f)}});
    Manager& manager = startManager();
    plat::SceneObject& owner = world.createObject("owner");
    manager.PlaySound("Engine", false, &owner);
    // Played without an owner and not looping, so it sits in the pool and has no record in
    // callers, the list the switch works through.
    manager.PlaySound("Click");
    plat::AudioSource* engine = manager.callers.at(0).dictAudios.at(0).audios.at(0).get();
    plat::AudioSource* click = manager.PoolInGameAudios.back().get();
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(engine->volume, 0.5f);

    sfx.setValue(false);
    // The loop is silenced by its volume and not stopped, so it is still running when effects come
    // back on.
    EXPECT_EQ(engine->volume, 0.0f);
    EXPECT_TRUE(engine->isPlaying()) << "a silenced loop keeps playing";
    EXPECT_FLOAT_EQ(click->volume, 0.7f) << "one-shots are left alone";
    EXPECT_EQ(prefs().getInt("Sound", 1), 0);

    sfx.setValue(true);
    EXPECT_EQ(engine->volume, 1.0f) << "back at exactly 1, not at the volume it started with";
    EXPECT_EQ(heard, (std::vector<std::pair<TypeNotifySfx, bool>>{{TypeNotifySfx::TurnSound, false},
                                                                  {TypeNotifySfx::TurnSound, true}}));
}

TEST_F(SoundSwitches, WritingAnUnchangedSwitchOnlyStoresIt) {
    addSound("Engine", {{element("engine", 0.5f, 0.0f, true)}});
    Manager& manager = startManager();
    plat::SceneObject& owner = world.createObject("owner");
    manager.PlaySound("Engine", false, &owner);
    // Changed in the store after the manager has read it, so the switch in memory is still on.
    // Writing on again is then no change, but must still replace the 7 with 1.
    prefs().setInt("Sound", 7);
    manager.SfxOn(true);
    manager.Vibration(true);
    EXPECT_EQ(prefs().getInt("Sound", 0), 1);
    EXPECT_EQ(prefs().getInt("Vibration", 0), 1);
    // Turning effects from off to on would have set the loop to 1, so 0.5 shows that the unchanged
    // write did not touch it.
    EXPECT_FLOAT_EQ(manager.callers[0].dictAudios[0].audios[0]->volume, 0.5f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SoundSwitches, HapticsFollowTheVibrationMirror) {
    Manager& manager = startManager();
    vibrate.setValue(false);
    EXPECT_FALSE(manager.Vibration());
    manager.Haptic(plat::HapticPattern::Success);
    // Haptics are observed through the log, which gains a line for each pattern that gets through.
    EXPECT_TRUE(log.lines().empty()) << "nothing is triggered with the switch off";

    vibrate.setValue(true);
    manager.Haptic(plat::HapticPattern::HeavyImpact);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Haptic: HeavyImpact (no vibration device)"}));
}

TEST_F(SoundSwitches, UnmutingRestoresTheOutputAtOnceAndAgainAtTheEndOfTheFrame) {
    Manager& manager = startManager();
    manager.MuteAll();
    EXPECT_EQ(output().globalVolume(), 0.0f);
    EXPECT_TRUE(manager.SfxOn()) << "muting leaves the switches alone";
    manager.UnMuteAll();
    EXPECT_EQ(output().globalVolume(), 1.0f);
    // Another volume is set after the immediate restore, so that only a second restore at the end
    // of the frame can bring back 1.
    output().setGlobalVolume(0.25f);
    frames(1);
    EXPECT_EQ(output().globalVolume(), 1.0f);
}

TEST_F(SoundSwitches, ConditionStatesMatchExactly) {
    Manager& manager = startManager();
    // Matching is by the exact text: other letter case fails, and so does an empty name.
    manager.states = {"Boss"};
    EXPECT_TRUE(manager.checkStateCondition("Boss"));
    EXPECT_FALSE(manager.checkStateCondition("boss"));
    EXPECT_FALSE(manager.checkStateCondition(""));
}

// One switch, as each party reaches it.
struct SwitchUnderTest {
    // Becomes the first half of the generated test name.
    const char* name;
    std::size_t index; // of the shared bools and toggles: sfx, music, vibrate
    // The key under which the switch is kept in the stored settings.
    const char* key;
    TypeNotifySfx notification;
    // Getter and setter share one name on the manager; the types of these two members decide which
    // overload is stored.
    bool (Manager::*read)() const;
    void (Manager::*write)(bool);
};

// Each manager function appears twice in its row, first taken as the const getter and then as the
// setter with a bool. The index has to match the order in which the fixture lists bools and
// toggles.
const SwitchUnderTest kSwitches[] = {
    {"Sound", 0, "Sound", TypeNotifySfx::TurnSound, &Manager::SfxOn, &Manager::SfxOn},
    {"Music", 1, "Music", TypeNotifySfx::TurnMusic, &Manager::MusicOn, &Manager::MusicOn},
    {"Vibration", 2, "Vibration", TypeNotifySfx::TurnVibration, &Manager::Vibration, &Manager::Vibration},
};

// What a path may turn the switch through.
struct Parties {
    // These are references to a running test's objects, so a Parties value must not outlive that
    // test.
    Manager& manager;
    plat::SharedBool& value;
    ZelvoEngine::ZvToggle& toggle;
    const SwitchUnderTest& which;
};

// A way of turning a switch on or off.
struct SwitchPath {
    const char* name;
    // Takes the wanted state, though a path that can only flip may ignore it and rely on being
    // called with alternating values.
    std::function<void(const Parties&, bool on)> turn;
};

// Runs the change between switching the manager's object off and on again. Checks made afterwards
// see a woken manager, so they hold whether it took the change at once or caught up on waking.
void asleep(Manager& manager, const std::function<void()>& change) {
    manager.object().setActive(false);
    change();
    manager.object().setActive(true);
}

// Toggle can only flip, so the first path compares the current state before clicking; without that
// a repeated request would turn the switch the wrong way. The other two set the value directly.
const SwitchPath kAwakePaths[] = {
    {"SettingsToggle",
     [](const Parties& p, bool on) {
         if (p.toggle.IsOn() != on) {
             p.toggle.Toggle();
         }
     }},
    {"Property", [](const Parties& p, bool on) { (p.manager.*p.which.write)(on); }},
    {"SharedBool", [](const Parties& p, bool on) { p.value.setValue(on); }},
};

// Turned while the manager's object is switched off, which also stops the music under it.
const SwitchPath kSleepingPaths[] = {
    {"PropertyWhileTheManagerSleeps",
     [](const Parties& p, bool on) { asleep(p.manager, [&] { (p.manager.*p.which.write)(on); }); }},
    {"ToggleWhileTheManagerSleeps",
     [](const Parties& p, bool) { asleep(p.manager, [&] { p.toggle.Toggle(); }); }},
};

// Inherits the fixture with its toggles and adds a parameter: one switch paired with one path, so
// each combination becomes a test of its own.
class SwitchPaths : public SoundSwitches,
                    public ::testing::WithParamInterface<std::tuple<SwitchUnderTest, SwitchPath>> {
protected:
    // The manager with a tracked theme playing.
    Manager& startWithMusic() {
        addMusic("Theme", {{element("theme")}});
        Manager& manager = startManager();
        // Owned by the manager's own object, so the theme is tracked and the music switch can
        // pause it.
        manager.PlayMusic("Theme", false, &manager.object());
        return manager;
    }
    plat::SharedBool& valueOf(const SwitchUnderTest& which) {
        // Must list the bools in the same order as the constructor does, or a switch would be
        // checked against another one's value.
        return *std::array{&sfx, &music, &vibrate}[which.index];
    }
};

// Whichever way a switch is turned, the manager, the shared bool, every toggle bound to it and the
// store all say the same, and the change is applied and announced once.
TEST_P(SwitchPaths, AChangeFromAnyPathReachesEveryOther) {
    const auto& [which, path] = GetParam();
    Manager& manager = startWithMusic();
    plat::SharedBool& value = valueOf(which);
    ZelvoEngine::ZvToggle& panel = *toggles[which.index];
    // A second toggle on the same bool, added after the manager started. No path touches it
    // directly, so it can only follow through the shared bool.
    ZelvoEngine::ZvToggle& otherScreen = addToggle(value);

    // Off comes first because the switches start on; that makes both steps real changes and suits
    // the path that merely flips.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "turned on" : "turned off");
        path.turn({manager, value, panel, which}, on);
        EXPECT_EQ((manager.*which.read)(), on);
        EXPECT_EQ(value.value(), on);
        EXPECT_EQ(showsOn(&panel), on);
        EXPECT_EQ(showsOn(&otherScreen), on);
        // The fallback of -1 differs from both valid results, so a missing key fails in either
        // round.
        EXPECT_EQ(prefs().getInt(which.key, -1), on ? 1 : 0);
    }
    // Exactly two entries, off and then on: a path that announced twice, or another switch that
    // joined in, would make the list longer.
    EXPECT_EQ(heard, (Heard{{which.notification, false}, {which.notification, true}}));
    EXPECT_TRUE(manager.SfxOn() && manager.MusicOn() && manager.Vibration()) << "the others untouched";
}

// A type of its own, so that these tests can be instantiated with a different set of switches than
// the SwitchPaths tests.
class SwitchEffects : public SwitchPaths {};

// What the switch governs follows it, whichever path turned it.
TEST_P(SwitchEffects, WhatASwitchGovernsFollowsIt) {
    const auto& [which, path] = GetParam();
    Manager& manager = startWithMusic();
    plat::SharedBool& value = valueOf(which);
    // One probe per switch, in index order. Effects count as on if playing a clip at a position
    // returns a source, music if the theme is the one source playing, and vibration if a haptic
    // adds a line to the log.
    const std::function<bool()> governed[] = {
        [&] { return manager.PlaySound(clip("click"), glm::vec3(0.0f)) != nullptr; },
        [&] { return playingSources().size() == 1; },
        [&] {
            const std::size_t before = log.lines().size();
            // Comparing line counts before and after makes the probe independent of what earlier
            // haptics logged.
            manager.Haptic(plat::HapticPattern::Success);
            return log.lines().size() > before;
        },
    };
    const Parties parties{manager, value, *toggles[which.index], which};
    // Off is checked before on, so the second result shows that the output really comes back and
    // was not simply left running.
    path.turn(parties, false);
    EXPECT_FALSE(governed[which.index]());
    path.turn(parties, true);
    EXPECT_TRUE(governed[which.index]());
}

std::string caseName(const ::testing::TestParamInfo<SwitchPaths::ParamType>& info) {
    // Joins the two names, for example SoundBySettingsToggle. GoogleTest needs names that are
    // unique within an instantiation and free of spaces and punctuation, so entries in the tables
    // must keep to that.
    return std::string(std::get<0>(info.param).name) + "By" + std::get<1>(info.param).name;
}

// Three switches times three paths give nine tests.
INSTANTIATE_TEST_SUITE_P(Awake, SwitchPaths,
                         ::testing::Combine(::testing::ValuesIn(kSwitches), ::testing::ValuesIn(kAwakePaths)),
                         caseName);
// Three switches times two paths give six tests. Music is included because agreement between the
// switch's holders can be checked even though the theme itself has stopped.
INSTANTIATE_TEST_SUITE_P(Asleep, SwitchPaths,
                         ::testing::Combine(::testing::ValuesIn(kSwitches),
                                            ::testing::ValuesIn(kSleepingPaths)),
                         caseName);

// With the manager awake all three outputs can be observed, so no switch is left out.
INSTANTIATE_TEST_SUITE_P(Awake, SwitchEffects,
                         ::testing::Combine(::testing::ValuesIn(kSwitches), ::testing::ValuesIn(kAwakePaths)),
                         caseName);
// The music under a sleeping manager's object is stopped, so only the other two are seen there.
INSTANTIATE_TEST_SUITE_P(Asleep, SwitchEffects,
                         ::testing::Combine(::testing::Values(kSwitches[0], kSwitches[2]),
                                            ::testing::ValuesIn(kSleepingPaths)),
                         caseName);

} // namespace
