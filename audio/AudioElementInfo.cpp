/*
 * Keeps the first clip read, so a later change to clip alone goes unseen.
 */
#include "audio/AudioElementInfo.h"

namespace Vyn::Audio {

const plat::AudioClip& AudioElementInfo::Clip() {
    if (cacheClip.empty()) {
        cacheClip = clip;
    }
    return cacheClip;
}

void AudioElementInfo::Clip(plat::AudioClip value) {
    cacheClip = std::move(value);
}

} // namespace Vyn::Audio
