#pragma once
// Scene audio without code: runs authored action lists when its object is created, activated
// (every time, or every time but the first), first runs or is deactivated, and on custom
// AudioEvents while it is active.
#include "audio/AudioController.h"
#include "audio/AudioEvent.h"
#include "platform/engine/Component.h"

#include <vector>

namespace Vyn::Audio {

class AudioBehavior : public plat::Clonable<AudioBehavior> {
public:
    std::vector<AudioController> controller;
    // Set at creation when a controller waits for a custom event.
    bool registerListenEvent = false;
    // Activations completed.
    int countEnable = 0;

    // Runs the actions in order on the sound manager; a missing list does nothing.
    void excuteActionAudio(const std::vector<AudioAction>* pActions);
    void OnAudioEvent(const AudioEvent& e);

    void visitRefs(plat::RefVisitor& visit) override;

protected:
    void onCreated() override;
    void onActivated() override;
    void onFirstFrame() override;
    void onDeactivated() override;

private:
    void runControllers(EventAudiBehaviorType type);
    void listen(bool on);
};

} // namespace Vyn::Audio
