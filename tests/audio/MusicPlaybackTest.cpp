/*
 * Drives the manager's music operations on the fixed clock and checks the sources they make, their
 * volume over time and the records in musicCallers. PlayMusic puts its sources on children of the
 * manager's object, where musicSources collects them, and tracks them under the owner it was
 * given, where entryOf looks them up. The tests follow those sources through delays, fades, stops,
 * pauses and preloading. A recording subclass then shows that group playback goes through the
 * overridable operations.
 */
#include "tests/audio/SoundWorld.h"

namespace {

class MusicPlayback : public kyrtest::SoundWorld {
protected:
    // The sources under the manager's object, in child order.
    std::vector<plat::AudioSource*> musicSources(Manager& manager) {
        std::vector<plat::AudioSource*> sources;
        // Switched-off objects are still children, so a stopped source is counted too. That is how
        // the tests tell a reused object from a new one.
        for (const auto& child : manager.object().children()) {
            if (auto* source = child->getComponent<plat::AudioSource>()) {
                sources.push_back(source);
            }
        }
        return sources;
    }
    // Throws through at() when nothing was tracked. The reference points into vectors that grow as
    // music is played, so fetch it again after each play.
    const Vyn::Audio::SoundInfoFromCaller& entryOf(Manager& manager, std::size_t index = 0) {
        return manager.musicCallers.at(0).dictAudios.at(index);
    }
};

TEST_F(MusicPlayback, ElementsStartAtTheirDelaysAndAllLoop) {
    addMusic("Theme", {{element("melody"), element("bass", 1.0f, 2.0f)}}, {}, 0.5f);
    Manager& manager = startManager();
    manager.PlayMusic("Theme", false, &manager.object());
    ASSERT_EQ(musicSources(manager).size(), 1u) << "the undelayed clip starts within the call";
    plat::AudioSource* melody = musicSources(manager)[0];
    EXPECT_EQ(melody->object().name(), "melody");
    EXPECT_TRUE(melody->loop);
    EXPECT_FLOAT_EQ(melody->volume, 0.5f) << "SfxVolume x group x element";
    // The clock runs at 60 frames a second, so 119 frames stop just short of the bass's delay of 2
    // seconds.
    frames(119);
    EXPECT_EQ(musicSources(manager).size(), 1u);
    frames(1); // two seconds
    ASSERT_EQ(musicSources(manager).size(), 2u);
    EXPECT_TRUE(musicSources(manager)[1]->loop);
    EXPECT_TRUE(melody->isPlaying()) << "still looping after eight lengths of its clip";
    EXPECT_EQ(entryOf(manager).audios.size(), 2u);
}

TEST_F(MusicPlayback, ASingletonReplayFadesThePlayingSourceInAgainAndTracksNothingNew) {
    addMusic("Theme", {{element("melody")}});
    Manager& manager = startManager();
    manager.PlayMusic("Theme", true, &manager.object());
    plat::AudioSource* melody = musicSources(manager).at(0);
    wait(0.5);
    // The last argument is the fade-in time: the volume drops to 0 at once and is back at 1 after
    // one second, so halfway it must lie strictly between the two.
    manager.PlayMusic("Theme", true, &manager.object(), "", 1.0f);
    EXPECT_EQ(musicSources(manager).size(), 1u);
    EXPECT_EQ(melody->volume, 0.0f);
    EXPECT_EQ(entryOf(manager).audios.size(), 1u);
    wait(0.5);
    EXPECT_GT(melody->volume, 0.0f);
    EXPECT_LT(melody->volume, 1.0f);
    wait(0.5);
    EXPECT_FLOAT_EQ(melody->volume, 1.0f);
}

TEST_F(MusicPlayback, WithoutSingletonTheSameClipPlaysTwiceAndBothAreTracked) {
    addMusic("Theme", {{element("melody")}});
    Manager& manager = startManager();
    manager.PlayMusic("Theme", false, &manager.object());
    manager.PlayMusic("Theme", false, &manager.object());
    ASSERT_EQ(musicSources(manager).size(), 2u);
    EXPECT_TRUE(musicSources(manager)[0]->isPlaying());
    EXPECT_TRUE(musicSources(manager)[1]->isPlaying());
    EXPECT_EQ(entryOf(manager).audios.size(), 2u);
}

TEST_F(MusicPlayback, MusicStartedWhileMusicIsOffWaitsPausedForTheSwitch) {
    addMusic("Theme", {{element("melody")}});
    addMusic("Jingle", {{element("jingle")}});
    // Stored before startManager, so that the manager finds music switched off from the start.
    prefs().setInt("Music", 0);
    Manager& manager = startManager();
    manager.PlayMusic("Theme", false, &manager.object());
    manager.PlayMusic("Jingle");
    ASSERT_EQ(musicSources(manager).size(), 2u);
    EXPECT_TRUE(musicSources(manager)[0]->isPaused());
    EXPECT_TRUE(musicSources(manager)[1]->isPaused());
    // Switching on resumes the sources recorded in musicCallers. The jingle was played without an
    // owner, has no record there and so stays paused.
    music.setValue(true);
    EXPECT_TRUE(musicSources(manager)[0]->isPlaying());
    EXPECT_TRUE(musicSources(manager)[1]->isPaused()) << "music without an owner is not tracked";
}

TEST_F(MusicPlayback, AStopWaitsItsDelayFadesOutThenSwitchesTheObjectOff) {
    addMusic("Theme", {{element("melody")}});
    Manager& manager = startManager();
    manager.PlayMusic("Theme", false, &manager.object());
    plat::AudioSource* melody = musicSources(manager).at(0);
    // The fade lasts 1.5 seconds and follows a delay of 0.5. The volume holds at 1 until 0.5, is
    // falling at 0.6, is still above 0 at 1.9 and reaches 0 by 2.0. The null owner still reaches
    // the entry played under the manager's object.
    manager.StopMusicGroupName("Theme", nullptr, 1.5f, 0.5f);
    EXPECT_TRUE(manager.musicCallers.at(0).dictAudios.empty()) << "the entry goes at once";
    wait(0.5);
    EXPECT_FLOAT_EQ(melody->volume, 1.0f);
    wait(0.1);
    EXPECT_LT(melody->volume, 1.0f);
    wait(1.3);
    EXPECT_GT(melody->volume, 0.0f);
    EXPECT_TRUE(melody->object().activeSelf());
    wait(0.1);
    EXPECT_EQ(melody->volume, 0.0f);
    EXPECT_FALSE(melody->object().activeSelf());
    EXPECT_FALSE(melody->isPlaying());

    // The fade left this source at volume 0 on an inactive object, so reuse has to restore the
    // volume and the active state as well as start the clip.
    manager.PlayMusic("Theme", false, &manager.object());
    EXPECT_EQ(musicSources(manager).size(), 1u) << "the switched-off object is reused";
    EXPECT_TRUE(melody->isPlaying());
    EXPECT_FLOAT_EQ(melody->volume, 1.0f);
}

TEST_F(MusicPlayback, AVolumeChangeHoldsForItsDurationThenStepsBack) {
    addMusic("Theme", {{element("melody", 0.8f)}});
    Manager& manager = startManager();
    manager.PlayMusic("Theme", false, &manager.object());
    plat::AudioSource* melody = musicSources(manager).at(0);
    // The target is 0.2, the hold 3 seconds and the last argument a delay of 0.5 seconds. At 60
    // frames a second the change lands on frame 30 and the step back to 0.8 on frame 210.
    manager.ChangeVolumePlayList("Theme", 0.2f, 3.0f, nullptr, 0.0f, 0.5f);
    frames(29);
    EXPECT_FLOAT_EQ(melody->volume, 0.8f);
    frames(1); // half a second
    EXPECT_FLOAT_EQ(melody->volume, 0.2f) << "an absolute volume, no factors";
    frames(179);
    EXPECT_FLOAT_EQ(melody->volume, 0.2f);
    frames(1); // three seconds more
    EXPECT_FLOAT_EQ(melody->volume, 0.8f);
}

TEST_F(MusicPlayback, APreloadedSetIsPlayedOnceThenTheChoiceIsFreeAgain) {
    addMusic("Theme", {{element("calm")}, {element("lively")}});
    Manager& manager = startManager();
    manager.Preload("Theme");
    ASSERT_EQ(manager.preloadCache.count("Theme"), 1u);
    // Which set was drawn is not fixed by the test, so the expected clip name is worked out from
    // the cached index.
    const int preloaded = manager.preloadCache["Theme"];
    const std::string expected = preloaded == 0 ? "calm" : "lively";
    EXPECT_TRUE(catalogue.musics[0].clips[static_cast<std::size_t>(preloaded)].elements[0].Clip().isLoaded());
    for (int play = 0; play < 8; ++play) {
        if (play == 0) {
            manager.PlayMusic("Theme", false, &manager.object());
            EXPECT_EQ(musicSources(manager).back()->clip.name(), expected);
            EXPECT_TRUE(manager.preloadCache.empty());
        } else {
            manager.PlayMusic("Theme", false, &manager.object());
        }
    }
    // The first play used up the cached index and the other seven drew freely. Independent even
    // draws would all repeat the first set with a chance of 1 in 128, so two names show that the
    // cache no longer decides.
    std::set<std::string> played;
    for (plat::AudioSource* source : musicSources(manager)) {
        played.insert(source->clip.name());
    }
    EXPECT_EQ(played.size(), 2u) << "later plays choose afresh";
}

TEST_F(MusicPlayback, StopAllMusicEmptiesEveryEntryButKeepsTheOwners) {
    addMusic("Theme", {{element("melody")}});
    addMusic("Drums", {{element("drums")}});
    Manager& manager = startManager();
    plat::SceneObject& other = world.createObject("other");
    manager.PlayMusic("Theme", false, &manager.object());
    manager.PlayMusic("Drums", false, &manager.object());
    manager.PlayMusic("Theme", false, &other);
    manager.StopAllMusic();
    // Two owners were used, the manager's object with two groups and the other object with one.
    // Their records remain while the entries inside them are gone as soon as the call returns.
    ASSERT_EQ(manager.musicCallers.size(), 2u);
    EXPECT_TRUE(manager.musicCallers[0].dictAudios.empty());
    EXPECT_TRUE(manager.musicCallers[1].dictAudios.empty());
    // The objects are looked at after a frame has run, unlike the entries, which are checked
    // straight after the call.
    frames(1);
    for (plat::AudioSource* source : musicSources(manager)) {
        EXPECT_FALSE(source->object().activeSelf());
    }
}

} // namespace

namespace {

// Replaces two of the overridable operations and records what reaches them.
class RecordingManager : public Vyn::Audio::VynSoundManager {
public:
    // One line per call in call order, made of a kind and the clip's name, such as "effect click".
    std::vector<std::string> heard;

    // Returning null tells PlayMusic that no source was started, which leaves it nothing to track.
    plat::AudioSource* PlayBackgroundMusic(const plat::AudioClip& Music, bool, float, float, float) override {
        heard.push_back("music " + Music.name());
        return nullptr;
    }
    // Declaring this override hides the inherited PlaySound overloads, among them the one that
    // takes a group name. The using-declaration below brings them back, and
    // manager.PlaySound("Click") would not compile without it.
    plat::AudioSource* PlaySound(const plat::AudioClip& sfx, glm::vec3, bool, float) override {
        heard.push_back("effect " + sfx.name());
        return nullptr;
    }
    using VynSoundManager::PlaySound;
};

class OverriddenManager : public kyrtest::SoundWorld {};

TEST_F(OverriddenManager, ASubclassThatReplacesAnOperationChangesItsCallers) {
    addMusic("Theme", {{element("melody")}});
    addSound("Click", {{element("click")}});
    // startManager would add a plain manager, so the catalogue is prepared by hand and the
    // subclass added directly, with no mirrors or database assigned.
    catalogue.onFieldsRead();
    auto& manager = world.createObject("SoundManager").addComponent<RecordingManager>();
    manager.PlayMusic("Theme", false, &manager.object());
    manager.PlaySound("Click");
    EXPECT_EQ(manager.heard, (std::vector<std::string>{"music melody", "effect click"}));
    EXPECT_EQ(manager.object().childCount(), 0u) << "the replaced operations made nothing";
    EXPECT_TRUE(manager.musicCallers.empty()) << "nothing returned, nothing tracked";
}

TEST_F(MusicPlayback, TheBackgroundSourcePlaysAtTheMusicVolumeAndIgnoresTheSameClip) {
    Manager& manager = startManager();
    // Without the stated return type the lambda would deduce a value instead of a reference to the
    // component living in the world.
    auto source = [&](const std::string& name) -> plat::AudioSource& {
        auto& made = world.createObject(name).addComponent<plat::AudioSource>();
        made.clip = clip(name);
        return made;
    };
    plat::AudioSource& first = source("calm");
    manager.PlayBackgroundMusic(first);
    EXPECT_TRUE(first.isPlaying());
    // The test gives the source nothing but a clip, so the looping and the volume of 0.3 are the
    // manager's doing.
    EXPECT_TRUE(first.loop);
    EXPECT_FLOAT_EQ(first.volume, 0.3f);
    plat::AudioSource& again = source("calm");
    manager.PlayBackgroundMusic(again);
    EXPECT_FALSE(again.isPlaying()) << "a clip of the same name is already the background";
    plat::AudioSource& other = source("lively");
    manager.PlayBackgroundMusic(other);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(other.isPlaying());
    EXPECT_EQ(manager._backgroundMusic.get(), &other);
}

} // namespace
