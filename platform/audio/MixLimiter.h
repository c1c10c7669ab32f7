#pragma once
// Keeps the final mix under a ceiling, so music and effects that sound together never clip. It
// looks at no sample ahead: its gain drops at once to what the loudest sample of a frame needs
// (no sample passes the ceiling) and comes back over the release time, so a click over the music
// ducks the mix for a moment instead of squaring its peaks off.
#include <cstddef>

namespace plat {

class MixLimiter {
public:
    // Just under −1 dBFS (0.8913 of full scale).
    static constexpr float kCeiling = 0.89f;
    static constexpr float kReleaseSeconds = 0.15f;

    MixLimiter(int rate, int channels);

    // Limits `count` interleaved samples in place.
    void process(float* samples, std::size_t count);
    // The gain the last frame was played at: 1 while the mix stays under the ceiling.
    float gain() const;

private:
    int channels_;
    float releasePerFrame_;
    // The peak the gain is set for: the loudest recent frame, decaying over the release time.
    float envelope_ = 0.0f;
};

} // namespace plat
