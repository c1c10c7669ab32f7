#pragma once
// An authored audio command (play or stop a sound-effect group, play, stop or re-level a music
// group, stop all music, preload a music group), run by a scene component or a feedback step.
#include "audio/AudioActionType.h"
#include "audio/AudioGroupSelector.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <string>

namespace Vyn::Audio {

class VynSoundManager;

struct AudioAction {
    // Non-empty: the action runs only while the manager's states hold it; also the plays' state.
    std::string conditionState;
    AudioActionType actionType = AudioActionType::PlaySoundGroup;
    float volumeChange = 0.0f;
    // How long a playlist volume change holds; <= 0 keeps it.
    float duration = 0.0f;
    AudioGroupSelector groupName;
    bool singleton = false;
    // May be empty: sound-effect actions then act for the carrier's object, music actions for
    // the manager's.
    plat::Ref<plat::SceneObject> owner;
    float smoothTime = 0.0f;
    float delay = 0.0f;

    // Carries the action out on `manager` for `carrier` (the object of the component or feedback
    // step that runs it). Playlist plays and stops wait `playlistDelay` (the carriers differ).
    void perform(VynSoundManager& manager, plat::SceneObject& carrier, float playlistDelay) const;
};

} // namespace Vyn::Audio
