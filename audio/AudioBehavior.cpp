/*
 * Ties moments in a scene object's life to authored audio actions. Each lifecycle hook names its
 * moment to runControllers, which hands the matching controllers' lists, in authored order, to
 * excuteActionAudio; custom events reach the same method through OnAudioEvent, matched by eventID
 * as well. onCreated works out registerListenEvent, and the activation hooks read it to join or
 * leave the event bus, so creation has to come first.
 */
#include "audio/AudioBehavior.h"

#include "audio/VynSoundManager.h"
#include "platform/feedback/EventBus.h"

namespace Vyn::Audio {

using Manager = ZelvoEngine::Core::PersistentSingleton<VynSoundManager>;

void AudioBehavior::visitRefs(plat::RefVisitor& visit) {
    for (AudioController& each : controller) {
        for (AudioAction& action : each.action) {
            visit(action.owner);
        }
    }
}

void AudioBehavior::runControllers(EventAudiBehaviorType type) {
    for (const AudioController& each : controller) {
        if (each.eventType == type) {
            excuteActionAudio(&each.action);
        }
    }
}

void AudioBehavior::listen(bool on) {
    auto& bus = world().require<plat::EventBus>();
    if (on) {
        bus.subscribe(this, &AudioBehavior::OnAudioEvent);
    } else {
        bus.unsubscribe(this, &AudioBehavior::OnAudioEvent);
    }
}

void AudioBehavior::onCreated() {
    runControllers(EventAudiBehaviorType::onAwake);
    for (const AudioController& each : controller) {
        if (each.eventType == EventAudiBehaviorType::onCustomEvent) {
            registerListenEvent = true;
        }
    }
    if (registerListenEvent) {
        listen(true);
    }
}

void AudioBehavior::onActivated() {
    if (registerListenEvent) {
        listen(true);
    }
    runControllers(EventAudiBehaviorType::onEnable);
    // countEnable still counts only the earlier activations here: it is 0 on the first, so just
    // onEnable runs, and 1 on the second, so onEnableFromSecond runs after onEnable.
    if (countEnable >= 1) {
        runControllers(EventAudiBehaviorType::onEnableFromSecond);
    }
    ++countEnable;
}

void AudioBehavior::onFirstFrame() {
    runControllers(EventAudiBehaviorType::onStart);
}

void AudioBehavior::onDeactivated() {
    if (registerListenEvent) {
        listen(false);
    }
    runControllers(EventAudiBehaviorType::onDisable);
}

void AudioBehavior::OnAudioEvent(const AudioEvent& e) {
    plat::SceneObject* target = e.target.get();
    if (target != nullptr && target != &object()) {
        return;
    }
    for (const AudioController& each : controller) {
        if (each.eventType == EventAudiBehaviorType::onCustomEvent && each.eventID == e.eventID) {
            excuteActionAudio(&each.action);
        }
    }
}

void AudioBehavior::excuteActionAudio(const std::vector<AudioAction>* pActions) {
    if (pActions == nullptr) {
        return;
    }
    const plat::Ref<VynSoundManager> manager(Manager::Instance());
    for (const AudioAction& action : *pActions) {
        // An action may end the manager (a scene change); the rest then have nowhere to go.
        VynSoundManager* alive = manager.get();
        if (alive == nullptr) {
            return;
        }
        // Tested afresh for each action, so a state changed by an earlier action counts for the
        // later ones; a failed test skips this action alone.
        if (!action.conditionState.empty() && !alive->checkStateCondition(action.conditionState)) {
            continue;
        }
        action.perform(*alive, object(), action.delay);
    }
}

} // namespace Vyn::Audio
