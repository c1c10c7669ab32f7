#include "game/GameAudio.h"

#include "audio/AudioBehavior.h"
#include "audio/VynAudioBehaviorFeedBack.h"
#include "audio/VynSoundManager.h"
#include "framework/ui/ZvButton.h"
#include "game/AdSilence.h"
#include "platform/feedback/FeedbackSequence.h"
#include "platform/vars/SignalListener.h"

namespace Kyrron {

namespace {

using Vyn::Audio::AudioAction;
using Vyn::Audio::AudioActionType;
using Vyn::Audio::AudioBehavior;
using Vyn::Audio::EventAudiBehaviorType;
using Manager = ZelvoEngine::Core::PersistentSingleton<Vyn::Audio::VynSoundManager>;

// Long enough to hear the music come in, short enough not to wait for it.
constexpr float kMusicFadeSeconds = 1.5f;

AudioAction playSound(const char* group) {
    AudioAction action;
    action.actionType = AudioActionType::PlaySoundGroup;
    action.groupName = group;
    return action;
}

// One behaviour per object, holding every trigger the wiring gives it.
AudioBehavior& behaviourOf(plat::SceneObject& object) {
    if (auto* existing = object.getComponent<AudioBehavior>()) {
        return *existing;
    }
    return object.addComponent<AudioBehavior>();
}

void addTrigger(plat::SceneObject& object, EventAudiBehaviorType moment, AudioAction action) {
    behaviourOf(object).controller.push_back({moment, "", {std::move(action)}});
}

// Runs `use` on the manager each time the signal is raised while `object` is active. A level or
// screen built on its own (in a tool or a test) has no manager and stays silent.
void onSignal(plat::SceneObject& object, plat::GameSignal& signal,
              std::function<void(Vyn::Audio::VynSoundManager&)> use) {
    auto& listener = object.addComponent<plat::SignalListener>({.signal = signal});
    listener.responses.push_back([use = std::move(use)] {
        if (Vyn::Audio::VynSoundManager* manager = Manager::InstanceRaw()) {
            use(*manager);
        }
    });
}

} // namespace

void GameAudio::addSoundManager(plat::World& world, const GameContent& content) {
    // It loads the switches into their shared bools and hears the toggles; full-screen ads silence
    // it while they play.
    world.createObject("SoundManager", nullptr, [&content](plat::SceneObject& object) {
        auto& manager = object.addComponent<Vyn::Audio::VynSoundManager>();
        manager.database = &content.audio;
        manager.sfx = &content.sfx;
        manager.music = &content.music;
        manager.vibrate = &content.vibrate;
        object.addComponent<AdSilence>({.sound = manager});
    });
}

ZelvoEngine::ZvButton& GameAudio::withClickSound(ZelvoEngine::ZvButton& button) {
    auto& feedback = button.object().addComponent<plat::FeedbackSequence>();
    feedback.steps.push_back(
        {.effect = std::make_shared<Vyn::Audio::VynAudioBehaviorFeedBack>(playSound(kButtonClick))});
    button.OnClickFeedBack = feedback;
    return button;
}

void GameAudio::addGameMusic(plat::SceneObject& object) {
    AudioAction music;
    music.actionType = AudioActionType::Playlist;
    music.groupName = kGameMusic;
    // Coming back to the scene fades the playing music in again instead of starting a second copy.
    music.singleton = true;
    music.smoothTime = kMusicFadeSeconds;
    addTrigger(object, EventAudiBehaviorType::onEnable, music);
}

void GameAudio::soundOnEnable(plat::SceneObject& object, const char* group) {
    addTrigger(object, EventAudiBehaviorType::onEnable, playSound(group));
}

void GameAudio::soundOnDisable(plat::SceneObject& object, const char* group) {
    addTrigger(object, EventAudiBehaviorType::onDisable, playSound(group));
}

void GameAudio::soundOnSignal(plat::SceneObject& object, plat::GameSignal& signal, const char* group) {
    onSignal(object, signal, [group](Vyn::Audio::VynSoundManager& manager) { manager.PlaySound(group); });
}

void GameAudio::hapticOnSignal(plat::SceneObject& object, plat::GameSignal& signal,
                               plat::HapticPattern pattern) {
    onSignal(object, signal, [pattern](Vyn::Audio::VynSoundManager& manager) { manager.Haptic(pattern); });
}

void GameAudio::play(const char* group) {
    if (Vyn::Audio::VynSoundManager* manager = Manager::InstanceRaw()) {
        manager->PlaySound(group);
    }
}

void GameAudio::haptic(plat::HapticPattern pattern) {
    if (Vyn::Audio::VynSoundManager* manager = Manager::InstanceRaw()) {
        manager->Haptic(pattern);
    }
}

} // namespace Kyrron
