#include "audio/VynAudioBehaviorFeedBack.h"

#include "audio/VynSoundManager.h"
#include "platform/feedback/FeedbackSequence.h"

namespace Vyn::Audio {

using Manager = ZelvoEngine::Core::PersistentSingleton<VynSoundManager>;

void VynAudioBehaviorFeedBack::play(plat::FeedbackSequence& sequence, glm::vec3, float) {
    // No condition check of its own: the manager's plays still check theirs. Playlists start
    // and stop at once; the sequence's own step delay is the wait.
    audioAction.perform(*Manager::Instance(), sequence.object(), 0.0f);
}

void VynAudioBehaviorFeedBack::stop(plat::FeedbackSequence& sequence, glm::vec3 position, float attenuation) {
    plat::FeedbackStep::stop(sequence, position, attenuation);
    // The owner exactly as authored: an empty one matches only records of owners that are gone.
    Manager::Instance()->StopSoundGroupName(audioAction.groupName.groupName, audioAction.owner.get());
}

} // namespace Vyn::Audio
