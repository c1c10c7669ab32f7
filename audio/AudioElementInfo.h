#pragma once
// One clip of a clip set with its own volume, start delay and loop flag. Playback reads the
// clip through Clip(), so game code can swap in another clip without touching the authored one.
#include "platform/audio/AudioClip.h"

namespace Vyn::Audio {

class AudioElementInfo {
public:
    plat::AudioClip clip;
    float volume = 1.0f;
    // Seconds between the play request and this clip's start; exactly 0 starts it within the request.
    float delay = 0.0f;
    bool isLoop = false;
    // Run-time slot of the clip actually used; empty until first read or written.
    plat::AudioClip cacheClip;

    const plat::AudioClip& Clip();
    // An empty value makes the next read fall back to the authored clip.
    void Clip(plat::AudioClip value);
};

} // namespace Vyn::Audio
