#pragma once
// One tracking entry: the sound sources started for one group under one condition state.
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Vyn::Audio {

struct SoundInfoFromCaller {
    std::string groupName;
    // May be empty: the play carried no condition.
    std::string conditionstate;
    // Weak: the sources belong to the scene and read empty once destroyed.
    std::vector<plat::Ref<plat::AudioSource>> audios;
};

} // namespace Vyn::Audio
