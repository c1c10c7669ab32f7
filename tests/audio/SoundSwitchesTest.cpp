/*
 * Checks the switches for effects, music and vibration from two sides, the shared mirrors and the
 * manager's own setters. A change made in a mirror reaches the manager, which applies it to
 * tracked sources, stores it in the prefs and announces it as an SfxNotifi. Writing the value a
 * switch already has stores it again without an announcement. The fixture listens on the event bus
 * and keeps what it hears in order, so tests can check both the content and the number of
 * announcements.
 */
#include "tests/audio/SoundWorld.h"

#include "audio/SfxNotifi.h"
#include "platform/feedback/EventBus.h"

#include <any>

namespace {

using Vyn::Audio::SfxNotifi;
using Vyn::Audio::TypeNotifySfx;

class SoundSwitches : public kyrtest::SoundWorld {
protected:
    // Subscribes before a manager exists, so anything announced while one starts is heard too.
    SoundSwitches() {
        world.require<plat::EventBus>().subscribe<SfxNotifi>(plat::HandlerKey::of(this, &SoundSwitches::hear),
                                                             [this](const SfxNotifi& n) { hear(n); });
    }
    void hear(const SfxNotifi& notification) {
        // any_cast throws when the value holds another type, so this also pins the payload to a
        // bool.
        heard.emplace_back(notification.type, std::any_cast<bool>(notification.value));
    }
    std::vector<std::pair<TypeNotifySfx, bool>> heard;
};

TEST_F(SoundSwitches, AFirstRunHasEverySwitchOnAndShowsThemInTheMirrors) {
    // No prefs are written first, so these values are the defaults.
    Manager& manager = startManager();
    EXPECT_TRUE(manager.SfxOn());
    EXPECT_TRUE(manager.MusicOn());
    EXPECT_TRUE(manager.Vibration());
    EXPECT_TRUE(sfx.value());
    EXPECT_TRUE(music.value());
    EXPECT_TRUE(vibrate.value());
}

TEST_F(SoundSwitches, OnlyAStoredOneReadsAsOn) {
    // A switch is on when the stored number is exactly 1. The nonzero 2 and -1 read as off, just
    // like 0.
    prefs().setInt("Sound", 2);
    prefs().setInt("Music", 0);
    prefs().setInt("Vibration", -1);
    Manager& manager = startManager();
    EXPECT_FALSE(manager.SfxOn());
    EXPECT_FALSE(manager.MusicOn());
    EXPECT_FALSE(manager.Vibration());
    EXPECT_FALSE(sfx.value()) << "the mirrors show the stored switches";
    EXPECT_TRUE(heard.empty()) << "reading the settings announces nothing";
}

TEST_F(SoundSwitches, FlippingTheMusicMirrorPausesTrackedMusicStoresAndAnnouncesOnce) {
    addMusic("Theme", {{element("theme")}});
    Manager& manager = startManager();
    manager.PlayMusic("Theme", false, &manager.object());
    plat::AudioSource* theme = playingSources().at(0);
    // Six frames take the clip 0.1 seconds in, so a resume can be told from a restart at 0.
    frames(6);
    const double played = theme->time();

    music.setValue(false);
    EXPECT_FALSE(manager.MusicOn());
    EXPECT_TRUE(theme->isPaused());
    // The fallback passed to getInt is the opposite of the expected value, so a key that was never
    // stored would fail the check.
    EXPECT_EQ(prefs().getInt("Music", 1), 0);
    EXPECT_EQ(heard, (std::vector<std::pair<TypeNotifySfx, bool>>{{TypeNotifySfx::TurnMusic, false}}));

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
    // Paused directly on the source, so the manager's switch still says on. Writing true is then
    // no change, yet it has to resume tracked music.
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
    manager.PlaySound("Click");
    plat::AudioSource* engine = manager.callers.at(0).dictAudios.at(0).audios.at(0).get();
    // A newly made loop source is not pooled, so the back of the pool is the click.
    plat::AudioSource* click = manager.PoolInGameAudios.back().get();
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(engine->volume, 0.5f);

    sfx.setValue(false);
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
    // Written past the manager, so that the 1 read below can come from nothing but SfxOn(true).
    prefs().setInt("Sound", 7);
    manager.SfxOn(true);
    manager.Vibration(true);
    EXPECT_EQ(prefs().getInt("Sound", 0), 1);
    EXPECT_EQ(prefs().getInt("Vibration", 0), 1);
    // Really switching effects on would set the loop to 1, so 0.5 shows that this step was
    // skipped.
    EXPECT_FLOAT_EQ(manager.callers[0].dictAudios[0].audios[0]->volume, 0.5f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SoundSwitches, HapticsFollowTheVibrationMirror) {
    Manager& manager = startManager();
    vibrate.setValue(false);
    EXPECT_FALSE(manager.Vibration());
    manager.Haptic(plat::HapticPattern::Success);
    EXPECT_TRUE(log.lines().empty()) << "nothing is triggered with the switch off";

    vibrate.setValue(true);
    manager.Haptic(plat::HapticPattern::HeavyImpact);
    // The log is where the test sees a haptic. A single line also confirms that the earlier
    // Success pattern left no trace.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Haptic: HeavyImpact (no vibration device)"}));
}

TEST_F(SoundSwitches, UnmutingRestoresTheOutputAtOnceAndAgainAtTheEndOfTheFrame) {
    Manager& manager = startManager();
    manager.MuteAll();
    EXPECT_EQ(output().globalVolume(), 0.0f);
    EXPECT_TRUE(manager.SfxOn()) << "muting leaves the switches alone";
    manager.UnMuteAll();
    EXPECT_EQ(output().globalVolume(), 1.0f);
    // Changes the output after the immediate restore but within the same frame, so the second
    // restore at the end of the frame has something to overwrite.
    output().setGlobalVolume(0.25f);
    frames(1);
    EXPECT_EQ(output().globalVolume(), 1.0f);
}

TEST_F(SoundSwitches, ConditionStatesMatchExactly) {
    Manager& manager = startManager();
    manager.states = {"Boss"};
    EXPECT_TRUE(manager.checkStateCondition("Boss"));
    EXPECT_FALSE(manager.checkStateCondition("boss"));
    EXPECT_FALSE(manager.checkStateCondition(""));
}

} // namespace
