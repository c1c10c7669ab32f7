#pragma once
// A music group (a playlist): the alternative music clip sets played under one name.
#include "audio/MusicElementInfos.h"

#include <string>
#include <vector>

namespace Vyn::Audio {

struct MusicGroupInfo {
    std::string groupName;
    float volume = 1.0f;
    std::vector<MusicElementInfos> clips;
};

} // namespace Vyn::Audio
