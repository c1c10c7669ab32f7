#pragma once
// How a music clip set is meant to be played; authored and kept, not read by playback.
namespace Vyn::Audio {

enum class MusicPlayType { Sequence = 0, All = 1 };

} // namespace Vyn::Audio
