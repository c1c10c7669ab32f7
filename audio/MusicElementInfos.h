#pragma once
// A clip set of a music group.
#include "audio/AudioElementInfos.h"
#include "audio/MusicPlayType.h"

namespace Vyn::Audio {

struct MusicElementInfos : AudioElementInfos {
    MusicPlayType playType = MusicPlayType::Sequence;
};

} // namespace Vyn::Audio
