/*
 * Scales each frame by one gain, shared by its channels, from a decaying peak envelope that
 * carries over between process() calls.
 */
#include "platform/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace plat {

// Without louder frames the envelope falls to 1/e, about 37%, in kReleaseSeconds: 6615 frames at
// 44100 Hz.
MixLimiter::MixLimiter(int rate, int channels)
    : channels_(std::max(channels, 1)),
      releasePerFrame_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(rate, 1))))) {}

float MixLimiter::gain() const {
    return envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f;
}

void MixLimiter::process(float* samples, std::size_t count) {
    const auto frameSize = static_cast<std::size_t>(channels_);
    // Samples after the last whole frame stay unchanged.
    for (std::size_t frame = 0; frame + frameSize <= count; frame += frameSize) {
        float peak = 0.0f;
        for (std::size_t c = 0; c < frameSize; ++c) {
            peak = std::max(peak, std::abs(samples[frame + c]));
        }
        // Never below this frame's peak, so the gain always suffices: an envelope of 1.78 gives
        // 0.5.
        envelope_ = std::max(peak, envelope_ * releasePerFrame_);
        const float g = gain();
        for (std::size_t c = 0; c < frameSize; ++c) {
            // The clamp only takes off what rounding may add to the loudest sample.
            samples[frame + c] = std::clamp(samples[frame + c] * g, -kCeiling, kCeiling);
        }
    }
}

} // namespace plat
