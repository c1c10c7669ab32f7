#pragma once
// Plays the sources through SDL2_mixer on the default audio device, one mixer channel per voice.
// Each clip's decoded samples are converted to the mixer's format once, on its first play. The
// mixer works in floating point, so a sum of voices louder than full scale reaches the limiter
// on the final mix whole instead of clipped, and leaves it under −1 dBFS.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixLimiter.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class SdlMixerBackend : public AudioBackend {
public:
    // The device opened on the first audio driver that works (those SDL_AUDIODRIVER names, or
    // else SDL's own), or the reason none could be: the first failure of a driver SDL has. What
    // the drivers' libraries print while they are tried goes to the debug log.
    static std::unique_ptr<SdlMixerBackend> open(std::string& problem);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string_view name() const override { return "SDL2_mixer"; }
    void start(int voice, const AudioClip& clip, bool loop) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    void setGlobalVolume(float volume) override;

    // The mixer's sample rate, format and channel count.
    int rate() const { return rate_; }
    SDL_AudioFormat format() const { return format_; }
    int channels() const { return channels_; }

private:
    SdlMixerBackend(int rate, SDL_AudioFormat format, int channels);

    struct Converted {
        std::shared_ptr<const ClipData> data;
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* chunkFor(const AudioClip& clip);
    std::optional<Converted> convert(const std::shared_ptr<ClipData>& data) const;
    void ensureChannel(int voice);
    static void limitMix(void* backend, Uint8* stream, int length);

    int rate_;
    SDL_AudioFormat format_;
    int channels_;
    int allocatedChannels_ = 0;
    // Runs on the mixer's thread, on every buffer of the final mix.
    MixLimiter limiter_;
    std::map<const ClipData*, Converted> chunks_;
};

} // namespace plat
