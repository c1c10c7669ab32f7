#pragma once
// A sound step of a feedback sequence (a button's click feedback): plays its action when the
// sequence plays, and stops the action's sound-effect group when the sequence is stopped.
#include "audio/AudioAction.h"
#include "platform/feedback/FeedbackStep.h"

namespace Vyn::Audio {

class VynAudioBehaviorFeedBack : public plat::FeedbackStep {
public:
    VynAudioBehaviorFeedBack() = default;
    explicit VynAudioBehaviorFeedBack(AudioAction action) : audioAction(std::move(action)) {}

    AudioAction audioAction;

    // Neither step uses the position or the attenuation.
    void play(plat::FeedbackSequence& sequence, glm::vec3 position, float attenuation) override;
    void stop(plat::FeedbackSequence& sequence, glm::vec3 position, float attenuation) override;
};

} // namespace Vyn::Audio
