/*
 * Follows sounds from the things that trigger them to the manager that plays them. An
 * AudioBehavior holds controllers, each tying a life moment or a custom event to a list of
 * actions, while a VynAudioBehaviorFeedBack carries one action as a step of a feedback sequence.
 * Both end in calls on the shared manager, so the tests count pooled one-shots, look up the music
 * source or read the tracked loops. The two routes differ in how they treat an action's delay and
 * condition, and several tests compare them.
 */
#include "tests/audio/SoundWorld.h"

#include "audio/AudioBehavior.h"
#include "audio/VynAudioBehaviorFeedBack.h"
#include "framework/ZvEventManager.h"
#include "platform/feedback/FeedbackSequence.h"

namespace {

using Vyn::Audio::AudioAction;
using Vyn::Audio::AudioActionType;
using Vyn::Audio::AudioBehavior;
using Vyn::Audio::AudioController;
using Vyn::Audio::AudioEvent;
using Vyn::Audio::EventAudiBehaviorType;

// Fields not set here, such as delay, owner and conditionState, keep their defaults; tests change
// them on the returned copy.
AudioAction action(AudioActionType type, const std::string& group) {
    AudioAction made;
    made.actionType = type;
    made.groupName = group;
    return made;
}

// The event name matters for onCustomEvent; the life moments leave it empty.
AudioController when(EventAudiBehaviorType type, std::vector<AudioAction> actions, std::string eventID = "") {
    return AudioController{type, std::move(eventID), std::move(actions)};
}

// Sound and music groups are registered in the constructor, but no manager is started there, which
// lets a test check what happens when a trigger finds none.
class AudioTriggers : public kyrtest::SoundWorld {
protected:
    AudioTriggers() {
        addSound("Click", {{element("click")}});
        addSound("Pop", {{element("pop")}});
        // The element's arguments are clip, volume, delay and loop flag, so this is an endless
        // sound at full volume without delay.
        addSound("Engine", {{element("engine", 1.0f, 0.0f, true)}});
        addMusic("Theme", {{element("melody")}});
    }

    // A behaviour on its own object, wired before the object wakes.
    AudioBehavior& behaviour(const std::string& name, std::vector<AudioController> controllers,
                             bool active = true) {
        // Filled in by the callback, which createObject runs before it returns. Adding the
        // controllers any later would miss the awake and first enable moments.
        AudioBehavior* made = nullptr;
        world.createObject(name, nullptr, [&](plat::SceneObject& object) {
            made = &object.addComponent<AudioBehavior>();
            made->controller = std::move(controllers);
            // With active false the object is never enabled, so its component does not start
            // listening for events.
            object.setActive(active);
        });
        return *made;
    }

    // One-shot plays in the same frame never share a source, so this counts them.
    std::size_t plays(const std::string& clip) {
        std::size_t count = 0;
        for (const auto& pooled : Manager::PoolInGameAudios) {
            // The conditional applies to the whole && expression, so an empty pool handle counts
            // as 0 and is never dereferenced.
            count += pooled && pooled->clip.name() == clip ? 1 : 0;
        }
        return count;
    }

    // Music sources sit on children of the manager's object named after their clip. Returns
    // nullptr if that child or its source does not exist, so callers can assert on it.
    plat::AudioSource* melody(Manager& manager) {
        plat::SceneObject* object = manager.object().findChild("melody");
        return object != nullptr ? object->getComponent<plat::AudioSource>() : nullptr;
    }
};

TEST_F(AudioTriggers, EachLifeMomentRunsItsListsAtItsTime) {
    startManager();
    AudioBehavior& life = behaviour(
        "life",
        {when(EventAudiBehaviorType::onAwake, {action(AudioActionType::PlaySoundGroup, "Pop")}),
         when(EventAudiBehaviorType::onEnable, {action(AudioActionType::PlaySoundGroup, "Click")}),
         when(EventAudiBehaviorType::onEnableFromSecond, {action(AudioActionType::PlaySoundGroup, "Click")}),
         when(EventAudiBehaviorType::onStart, {action(AudioActionType::PlaySoundGroup, "Pop")})});
    EXPECT_EQ(plays("pop"), 1u) << "created";
    EXPECT_EQ(plays("click"), 1u) << "the first activation runs onEnable only";
    // The start list runs with the first frame, not during creation, which is why the pop count
    // was still 1 above.
    frames(1);
    EXPECT_EQ(plays("pop"), 2u) << "the first frame";
    // Each round runs onEnable and onEnableFromSecond, two clicks. With the one click from
    // creation that makes 1 + 2 x 2 = 5, and countEnable reaches 1 + 2 = 3.
    for (int again = 0; again < 2; ++again) {
        life.object().setActive(false);
        life.object().setActive(true);
    }
    EXPECT_EQ(plays("click"), 5u) << "later activations run both lists";
    EXPECT_EQ(life.countEnable, 3);
    frames(1);
    EXPECT_EQ(plays("pop"), 2u) << "creation and first frame happen once";
}

// A trigger asks the manager through its Instance, which makes one where there is none (a level
// or screen built without the game's start scene). That one has no wiring, and still has to play
// the loaded catalogue under the switches the player stored.
TEST_F(AudioTriggers, ATriggerWithoutAManagerMakesOneThatPlaysUnderTheStoredSwitches) {
    catalogue.onFieldsRead();
    // Stored before the behaviour is created, because its enable action makes the manager on the
    // spot and that manager takes its switches from the store.
    prefs().setInt("Music", 0);
    // InstanceRaw only looks and creates nothing; asking through Instance here would make the
    // manager too early.
    ASSERT_EQ(Manager::InstanceRaw(), nullptr);
    behaviour("life",
              {when(EventAudiBehaviorType::onEnable, {action(AudioActionType::PlaySoundGroup, "Click")})});
    const Manager* made = Manager::InstanceRaw();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(plays("click"), 1u);
    EXPECT_TRUE(made->SfxOn());
    EXPECT_FALSE(made->MusicOn()) << "the stored music switch";
    // The manager made on demand lives in the persistent scene rather than in the active one.
    EXPECT_EQ(made->object().scene(), &world.persistentScene());
}

TEST_F(AudioTriggers, CustomEventsReachActiveListenersAndATargetNarrowsThem) {
    startManager();
    auto listener = [](const char* id) {
        return std::vector<AudioController>{when(EventAudiBehaviorType::onCustomEvent,
                                                 {action(AudioActionType::PlaySoundGroup, "Click")}, id)};
    };
    AudioBehavior& first = behaviour("first", listener("Win"));
    AudioBehavior& second = behaviour("second", listener("Win"));
    behaviour("other", listener("Lose"));
    behaviour("asleep", listener("Win"), false);
    EXPECT_TRUE(first.registerListenEvent);

    // Without a target the event reaches first and second. The third behaviour waits for another
    // name and the fourth was never enabled, so two clicks play.
    ZvEventManager::TriggerEvent(AudioEvent("Win"));
    EXPECT_EQ(plays("click"), 2u);
    // The target limits the event to second, though first listens for the same name: 2 + 1 = 3.
    ZvEventManager::TriggerEvent(AudioEvent("Win", &second.object()));
    EXPECT_EQ(plays("click"), 3u);
    first.object().setActive(false);
    // Naming a deactivated object as target does not wake its listener, and the next event shows
    // that names are compared with case.
    ZvEventManager::TriggerEvent(AudioEvent("Win", &first.object()));
    ZvEventManager::TriggerEvent(AudioEvent("win"));
    EXPECT_EQ(plays("click"), 3u) << "deactivated components and other names hear nothing";
}

TEST_F(AudioTriggers, APlaylistFadesInAfterItsDelayFromAComponentAndAtOnceFromAFeedbackStep) {
    Manager& manager = startManager();
    AudioAction playlist = action(AudioActionType::Playlist, "Theme");
    // Sixty frames make one second, so from the component the volume stays 0 for frames 1 to 60,
    // rises over the next 120 and is full at 180. The feedback step skips the delay and is full
    // after 120.
    playlist.delay = 1.0f;
    playlist.smoothTime = 2.0f;

    behaviour("music", {when(EventAudiBehaviorType::onEnable, {playlist})});
    plat::AudioSource* fromComponent = melody(manager);
    ASSERT_NE(fromComponent, nullptr);
    // The source already exists while the delay runs; it is just silent.
    EXPECT_EQ(fromComponent->volume, 0.0f);
    frames(60);
    EXPECT_EQ(fromComponent->volume, 0.0f) << "the fade waits the action's delay";
    frames(60);
    EXPECT_GT(fromComponent->volume, 0.0f);
    frames(60);
    EXPECT_FLOAT_EQ(fromComponent->volume, 1.0f);

    manager.StopAllMusic();
    frames(1);
    auto& feedback = world.createObject("button").addComponent<plat::FeedbackSequence>();
    // The same action is used, its delay of one second still set, so the earlier fade below comes
    // from the feedback route alone.
    feedback.steps.push_back({.effect = std::make_shared<Vyn::Audio::VynAudioBehaviorFeedBack>(playlist)});
    feedback.play();
    plat::AudioSource* fromFeedback = melody(manager);
    ASSERT_EQ(fromFeedback, fromComponent) << "the stopped object is reused";
    frames(60);
    EXPECT_GT(fromFeedback->volume, 0.0f) << "no delay from a feedback step";
    frames(60);
    EXPECT_FLOAT_EQ(fromFeedback->volume, 1.0f);
}

TEST_F(AudioTriggers, MusicWithoutAnOwnerIsSharedBetweenComponents) {
    Manager& manager = startManager();
    // Neither action names an owner, which is what lets the second component stop music the first
    // one started.
    behaviour("starter",
              {when(EventAudiBehaviorType::onEnable, {action(AudioActionType::Playlist, "Theme")})});
    ASSERT_TRUE(melody(manager)->isPlaying());
    behaviour("stopper",
              {when(EventAudiBehaviorType::onEnable, {action(AudioActionType::StopPlaylist, "Theme")})});
    frames(1);
    EXPECT_FALSE(melody(manager)->object().activeSelf());
}

TEST_F(AudioTriggers, AnUnmetConditionSkipsTheComponentsActionButNotTheFeedbackStepsStop) {
    Manager& manager = startManager();
    AudioAction engine = action(AudioActionType::PlaySoundGroup, "Engine");
    engine.conditionState = "Boss";
    AudioBehavior& carrier = behaviour("carrier", {when(EventAudiBehaviorType::onEnable, {engine})});
    // No record of the loop exists, so the enable action was skipped while the state was missing.
    EXPECT_TRUE(manager.callers.empty());

    manager.states.push_back("Boss");
    auto& feedback = carrier.object().addComponent<plat::FeedbackSequence>();
    // Loops are tracked only under an owner; without this line there would be no record to look at
    // below.
    engine.owner = &carrier.object();
    feedback.steps.push_back({.effect = std::make_shared<Vyn::Audio::VynAudioBehaviorFeedBack>(engine)});
    feedback.play();
    ASSERT_EQ(manager.callers.size(), 1u) << "the loop is tracked under the feedback step's object";
    // The pointer is fetched now because stopping the group removes its entry from the record.
    plat::AudioSource* loop = manager.callers[0].dictAudios.at(0).audios.at(0).get();
    // The condition is made false again before the stop, so a stop that checked it would leave the
    // loop running.
    manager.states.clear();
    feedback.stop();
    EXPECT_FALSE(loop->object().activeSelf()) << "stopping the sequence stops the group";
}

TEST_F(AudioTriggers, ChangingASoundGroupsVolumeDoesNothing) {
    Manager& manager = startManager();
    AudioAction change = action(AudioActionType::ChangeVolumeSoundGroup, "Click");
    // Far enough from the group's volume of 1 that any effect of the change would show below.
    change.volumeChange = 0.1f;
    // The list runs in order, so the click is already playing when the volume change is carried
    // out.
    behaviour("changer", {when(EventAudiBehaviorType::onEnable,
                               {action(AudioActionType::PlaySoundGroup, "Click"), change})});
    ASSERT_EQ(plays("click"), 1u);
    frames(1);
    EXPECT_FLOAT_EQ(Manager::PoolInGameAudios[0]->volume, 1.0f);
    EXPECT_TRUE(manager.callers.empty());
}

} // namespace
