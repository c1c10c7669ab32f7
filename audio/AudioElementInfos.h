#pragma once
// One clip set: the clips that sound together when this alternative of a group is chosen.
#include "audio/AudioElementInfo.h"

#include <vector>

namespace Vyn::Audio {

struct AudioElementInfos {
    std::vector<AudioElementInfo> elements;
    // Relative chance in the weighted choice; 0 is never chosen.
    int weight = 1;
};

} // namespace Vyn::Audio
