/*
 * Turns one authored action into at most one call on the sound manager. The owner is settled
 * first, since plays and stops are made in its name: an authored owner serves both effects and
 * music, and without one the two fall back to different objects. The action type then picks the
 * call; conditionState is passed along with plays but not tested here.
 */
#include "audio/AudioAction.h"

#include "audio/VynSoundManager.h"

namespace Vyn::Audio {

void AudioAction::perform(VynSoundManager& manager, plat::SceneObject& carrier, float playlistDelay) const {
    const std::string& group = groupName.groupName;
    plat::SceneObject* authored = owner.get();
    plat::SceneObject* effectOwner = authored != nullptr ? authored : &carrier;
    // Untouched music is tracked under the manager's object, so one carrier can start a
    // playlist and another stop it.
    plat::SceneObject* musicOwner = authored != nullptr ? authored : &manager.object();
    switch (actionType) {
    case AudioActionType::PlaySoundGroup:
        manager.PlaySound(group, singleton, effectOwner, conditionState);
        break;
    case AudioActionType::Playlist:
        manager.PlayMusic(group, singleton, musicOwner, conditionState, smoothTime, playlistDelay);
        break;
    case AudioActionType::StopSoundGroup:
        manager.StopSoundGroupName(group, effectOwner);
        break;
    case AudioActionType::StopPlaylist:
        manager.StopMusicGroupName(group, musicOwner, smoothTime, playlistDelay);
        break;
    case AudioActionType::ChangeVolumeSoundGroup:
        break;
    case AudioActionType::ChangeVolumePLaylist:
        // Uses the action's own delay, not playlistDelay, and passes the authored owner as it
        // stands, null when none is set.
        manager.ChangeVolumePlayList(group, volumeChange, duration, authored, smoothTime, delay);
        break;
    case AudioActionType::StopAllPlaylist:
        manager.StopAllMusic(smoothTime, 0.0f);
        break;
    case AudioActionType::PreloadMusicGroup:
        manager.Preload(group);
        break;
    }
}

} // namespace Vyn::Audio
