/*
 * Exercises PlaySound and the calls that stop or clean up what it started. One-shots go to a pool
 * of sources under a common parent object and are reused once their clip ends; loops with an owner
 * are recorded in callers, by owner and then by group, so that they can be stopped later. Groups
 * and stored settings are prepared before startManager, and time moves only through frames or
 * wait. The last tests cover what remains when owners or whole scenes go away.
 */
#include "tests/audio/SoundWorld.h"

#include "audio/LoadNewSceneEvent.h"
#include "framework/ZvEventManager.h"
#include "platform/engine/Random.h"

namespace {

using Vyn::Audio::LoadNewSceneEvent;

class SoundEffects : public kyrtest::SoundWorld {
protected:
    // The parent is made by the first effect, so before that there is nothing to ask and the count
    // is 0.
    std::size_t childrenOfSound(Manager& manager) {
        return manager.parrentSound ? manager.parrentSound->childCount() : 0;
    }
};

TEST_F(SoundEffects, WeightedSetsAreDrawnFromTheWorldsSeededRandom) {
    // With weights 3 and 1 a play draws once from range(0, 4): a result below 3 picks the first
    // set, otherwise the second.
    addSound("Click", {{element("click_a")}, {element("click_b")}}, {3, 1});
    Manager& manager = startManager();
    world.random().seed(77);
    // A twin generator with the same seed predicts each pick. It stays in step only if a play
    // takes exactly one number from the world's generator; one extra draw would shift the rest.
    plat::Random expected(77);
    for (int play = 0; play < 40; ++play) {
        manager.PlaySound("Click");
        const std::string wanted = expected.range(0, 4) < 3 ? "click_a" : "click_b";
        ASSERT_EQ(playingSources().size(), 1u);
        EXPECT_EQ(playingSources()[0]->clip.name(), wanted) << "play " << play;
        frames(16); // each ends before the next, so the pool keeps one source per clip
    }
}

TEST_F(SoundEffects, WithEffectsOffNothingIsPlayedCreatedOrTracked) {
    addSound("Engine", {{element("engine", 1.0f, 0.0f, true)}});
    // The manager reads its switches when it starts, so the setting has to be stored first.
    prefs().setInt("Sound", 0);
    Manager& manager = startManager();
    manager.PlaySound("Engine", false, &world.createObject("owner"));
    // Not even the parent object for effects is made while the switch is off.
    EXPECT_FALSE(manager.parrentSound);
    EXPECT_TRUE(manager.callers.empty());
    EXPECT_EQ(output().voiceCount(), 0u);
}

TEST_F(SoundEffects, TheNewestFreePooledSourceIsReusedAndBusyOnesNever) {
    // Element volume 0.5 times group volume 0.8 gives the 0.4 expected below. The empty braces
    // leave the set weights at their default.
    addSound("Click", {{element("click", 0.5f)}}, {}, 0.8f);
    Manager& manager = startManager();
    // All three plays fall in the same frame, so each finds the earlier sources busy and a new one
    // is added.
    manager.PlaySound("Click");
    manager.PlaySound("Click");
    manager.PlaySound("Click");
    ASSERT_EQ(manager.PoolInGameAudios.size(), 3u) << "a busy source is never taken";
    EXPECT_EQ(manager.parrentSound->name(), "Sound");
    EXPECT_EQ(manager.parrentSound->child(0).name(), "click");
    EXPECT_FLOAT_EQ(manager.PoolInGameAudios[0]->volume, 0.4f) << "SfxVolume x group x element";

    wait(kToneSeconds);
    EXPECT_EQ(output().voiceCount(), 0u);
    for (const auto& pooled : manager.PoolInGameAudios) {
        EXPECT_FALSE(pooled->object().activeSelf()) << "released at the end of its clip";
    }
    manager.PlaySound("Click");
    EXPECT_EQ(childrenOfSound(manager), 3u) << "nothing new is created";
    // Three sources are free and the one at index 2, the last added, is chosen, so the pool is
    // searched from its end.
    EXPECT_TRUE(manager.PoolInGameAudios[2]->isPlaying()) << "the newest free source is taken";
    EXPECT_FALSE(manager.PoolInGameAudios[1]->object().activeSelf());
}

TEST_F(SoundEffects, DelayedElementsStartAfterTheirDelayUndelayedOnesWithinTheCall) {
    addSound("Win", {{element("jingle"), element("cheer", 1.0f, 0.25f)}});
    Manager& manager = startManager();
    manager.PlaySound("Win");
    ASSERT_EQ(playingSources().size(), 1u);
    EXPECT_EQ(playingSources()[0]->clip.name(), "jingle");
    // Fourteen frames at 60 a second are about 0.233 s, still short of the 0.25 s delay; the
    // fifteenth reaches it. The delayed element's object is created only then, so the child count
    // shows the moment.
    frames(14);
    EXPECT_EQ(childrenOfSound(manager), 1u);
    frames(1);
    EXPECT_EQ(childrenOfSound(manager), 2u) << "a quarter of a second later";
}

TEST_F(SoundEffects, OwnedLoopsAreTrackedAndStoppedByGroupWhileTheRecordStays) {
    addSound("Engine", {{element("engine", 1.0f, 0.0f, true)}});
    Manager& manager = startManager();
    plat::SceneObject& owner = world.createObject("owner");
    manager.PlaySound("Engine", false, &owner);
    ASSERT_EQ(manager.callers.size(), 1u);
    // The raw pointer outlives the record's entry, which the stop below removes, so the source can
    // still be examined afterwards.
    plat::AudioSource* engine = manager.callers[0].dictAudios.at(0).audios.at(0).get();
    wait(1.0);
    EXPECT_TRUE(engine->isPlaying()) << "a loop plays on past its clip's length";
    EXPECT_TRUE(manager.PoolInGameAudios.empty()) << "a newly made loop source is not pooled";

    // Stopping needs both the group and the owner it was played under. The group's entry goes, but
    // the owner's record stays, now empty.
    manager.StopSoundGroupName("Engine", &owner);
    EXPECT_FALSE(engine->object().activeSelf());
    EXPECT_FALSE(engine->isPlaying());
    ASSERT_EQ(manager.callers.size(), 1u) << "the owner's record stays";
    EXPECT_TRUE(manager.callers[0].dictAudios.empty());

    // The kept record makes a singleton loop play untracked...
    manager.PlaySound("Engine", true, &owner);
    EXPECT_TRUE(manager.callers[0].dictAudios.empty());
    EXPECT_EQ(playingSources().size(), 1u);
    // ...and a plain one tracked again.
    manager.PlaySound("Engine", false, &owner);
    EXPECT_EQ(manager.callers[0].dictAudios.size(), 1u);
}

TEST_F(SoundEffects, LoopsWithoutAnOwnerAndOneShotsAreNeverTracked) {
    addSound("Engine", {{element("engine", 1.0f, 0.0f, true)}});
    addSound("Click", {{element("click")}});
    Manager& manager = startManager();
    manager.PlaySound("Engine");
    // An owner alone is not enough for tracking: the sound must loop as well, just as the loop
    // above goes unrecorded for lack of an owner.
    manager.PlaySound("Click", false, &world.createObject("owner"));
    EXPECT_TRUE(manager.callers.empty());
    EXPECT_EQ(playingSources().size(), 2u);
}

TEST_F(SoundEffects, ADelayedLoopIsTrackedOnlyForAnOwnerStillThereWhenItStarts) {
    addSound("Engine", {{element("engine", 1.0f, 0.25f, true)}});
    Manager& manager = startManager();
    plat::SceneObject& kept = world.createObject("kept");
    plat::SceneObject& gone = world.createObject("gone");
    manager.PlaySound("Engine", false, &kept);
    manager.PlaySound("Engine", false, &gone);
    // The owner goes while its loop is still waiting out the delay, so the owner has to be checked
    // again when the loop starts.
    world.destroy(gone);
    wait(0.25);
    EXPECT_EQ(playingSources().size(), 2u) << "both loops start";
    ASSERT_EQ(manager.callers.size(), 1u) << "the loop of the owner gone meanwhile plays untracked";
    EXPECT_EQ(manager.callers[0].owner.get(), &kept);
    EXPECT_EQ(manager.callers[0].dictAudios.at(0).audios.size(), 1u);
}

TEST_F(SoundEffects, AConditionStateStopsTheOwnersLoopPlayedUnderIt) {
    addSound("Alarm", {{element("alarm", 1.0f, 0.0f, true)}});
    addSound("Engine", {{element("engine", 1.0f, 0.0f, true)}});
    Manager& manager = startManager();
    plat::SceneObject& owner = world.createObject("owner");
    // The last argument names a state that must be in the manager's states for the sound to play.
    // It is also kept with the loop, so that StopSoundGroupState can find it.
    manager.PlaySound("Alarm", false, &owner, "Boss");
    EXPECT_TRUE(manager.callers.empty()) << "refused while the state is not true";
    manager.states.push_back("Boss");
    manager.PlaySound("Alarm", false, &owner, "Boss");
    manager.PlaySound("Engine", false, &owner);
    ASSERT_EQ(manager.callers.at(0).dictAudios.size(), 2u);

    manager.StopSoundGroupState("", &owner);
    // The engine was played without a state; an empty name must not be taken as a match for it.
    EXPECT_EQ(playingSources().size(), 2u) << "an empty state stops nothing";
    manager.StopSoundGroupState("Boss", &owner);
    ASSERT_EQ(playingSources().size(), 1u);
    EXPECT_EQ(playingSources()[0]->clip.name(), "engine");
    EXPECT_EQ(manager.callers[0].dictAudios.at(0).groupName, "Engine");
}

TEST_F(SoundEffects, ASceneChangeDropsTheOldScenesSourcesAndTheFirstEffectMakesANewParent) {
    addSound("Click", {{element("click")}});
    addSound("Engine", {{element("engine", 1.0f, 0.0f, true)}});
    world.registerScene("A", [](plat::World&, plat::Scene&) {});
    // B sends the event while it is being built, which tells the persisting manager to drop what
    // died with A.
    world.registerScene(
        "B", [](plat::World&, plat::Scene&) { ZvEventManager::TriggerEvent(LoadNewSceneEvent{}); });
    world.loadSceneNow("A");
    Manager& manager = startManager();
    plat::SceneObject& owner = world.createObject("owner");
    manager.PlaySound("Click");
    manager.PlaySound("Engine", false, &owner);
    // The id is copied now because the parent object is destroyed along with scene A.
    const plat::SlotId oldParent = manager.parrentSound->handleId();

    world.loadSceneNow("B");
    EXPECT_TRUE(manager.PoolInGameAudios.empty()) << "destroyed pooled sources leave the pool";
    EXPECT_TRUE(manager.callers.empty()) << "records without live sources are removed";
    EXPECT_FALSE(manager.parrentSound);
    manager.PlaySound("Click");
    ASSERT_TRUE(manager.parrentSound);
    // A different id proves a new parent was made and the old one was not revived.
    EXPECT_NE(manager.parrentSound->handleId(), oldParent);
    EXPECT_EQ(manager.parrentSound->scene(), &world.activeScene());
}

TEST_F(SoundEffects, CleanAudioReleasesTheLoopsOfOwnersThatAreGone) {
    addSound("Engine", {{element("engine", 1.0f, 0.0f, true)}});
    Manager& manager = startManager();
    plat::SceneObject& gone = world.createObject("gone");
    plat::SceneObject& kept = world.createObject("kept");
    manager.PlaySound("Engine", false, &gone);
    manager.PlaySound("Engine", false, &kept);
    world.destroy(gone);
    // Called directly, without a scene change, to show that the clean-up depends only on the
    // owners being gone.
    manager.cleanAudio();
    ASSERT_EQ(manager.callers.size(), 1u);
    EXPECT_EQ(manager.callers[0].owner.get(), &kept);
    frames(1);
    EXPECT_EQ(playingSources().size(), 1u);
    // Two loops created two child objects. Both remain, although only the kept owner's source
    // still plays.
    EXPECT_EQ(childrenOfSound(manager), 2u) << "the source component goes, not its object";
}

} // namespace
