#pragma once
// A sound-effect group: the alternative clip sets played under one name.
#include "audio/AudioElementInfos.h"
#include "audio/ClipGroup.h"

namespace Vyn::Audio {

struct AudioGroupInfo : ClipGroup<AudioElementInfos> {};

} // namespace Vyn::Audio
