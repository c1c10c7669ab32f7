#pragma once
// A music group (a playlist): the alternative music clip sets played under one name.
#include "audio/ClipGroup.h"
#include "audio/MusicElementInfos.h"

namespace Vyn::Audio {

struct MusicGroupInfo : ClipGroup<MusicElementInfos> {};

} // namespace Vyn::Audio
