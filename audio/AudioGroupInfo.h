#pragma once
// A sound-effect group: the alternative clip sets played under one name.
#include "audio/AudioElementInfos.h"

#include <string>
#include <vector>

namespace Vyn::Audio {

struct AudioGroupInfo {
    std::string groupName;
    float volume = 1.0f;
    std::vector<AudioElementInfos> clips;
};

} // namespace Vyn::Audio
