#pragma once
// Plays the sources through SDL2_mixer on the default audio device, one mixer channel per voice.
// Each clip's decoded samples are converted to the mixer's format once, from its first play: whole
// at once, or a slice each update(), the voices started on it meanwhile waiting for the end. The
// mixer works in floating point, so a sum of voices louder than full scale reaches the limiter
// on the final mix whole instead of clipped, and leaves it under −1 dBFS.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipConversion.h"
#include "platform/audio/MixLimiter.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class SdlMixerBackend : public AudioBackend {
public:
    // The device opened on the first audio driver that works (those SDL_AUDIODRIVER names, or
    // else SDL's own), or the reason none could be: the first failure of a driver SDL has. What
    // the drivers' libraries print while they are tried goes to the debug log. Clips are converted
    // in slices of `conversionSlice` seconds of audio (ClipConversion::kWhole: whole, on their first
    // play); by default whole, but in the browser build, whose page has a single thread, a second a
    // frame.
    static std::unique_ptr<SdlMixerBackend> open(std::string& problem);
    static std::unique_ptr<SdlMixerBackend> open(std::string& problem, double conversionSlice);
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
    // Converts one slice of the clip played first among those not yet converted.
    void update() override;

    // The mixer's sample rate, format and channel count.
    int rate() const { return rate_; }
    SDL_AudioFormat format() const { return format_; }
    int channels() const { return channels_; }

private:
    SdlMixerBackend(int rate, SDL_AudioFormat format, int channels, double conversionSlice);

    struct Converted {
        Converted(std::shared_ptr<ClipData> data, ClipConversion::Format to)
            : conversion(std::move(data), to) {}
        ClipConversion conversion;
        // Points into the conversion's bytes; null until it succeeded.
        Mix_Chunk* chunk = nullptr;
    };
    // A voice started on a clip still being converted.
    struct Waiting {
        const ClipData* clip;
        bool loop;
        bool paused;
    };

    // The clip's chunk once it is converted; null while its conversion goes on, and for a clip that
    // cannot be converted.
    Mix_Chunk* chunkFor(const AudioClip& clip);
    bool advance(Converted& converted, double seconds);
    void startWaiting(const ClipData* clip, Mix_Chunk* chunk);
    void ensureChannel(int voice);
    static void limitMix(void* backend, Uint8* stream, int length);

    int rate_;
    SDL_AudioFormat format_;
    int channels_;
    int allocatedChannels_ = 0;
    // Runs on the mixer's thread, on every buffer of the final mix.
    MixLimiter limiter_;
    double conversionSlice_;
    std::map<const ClipData*, Converted> chunks_;
    // The clips still being converted, in the order of their first plays.
    std::vector<const ClipData*> converting_;
    std::map<int, Waiting> waiting_;
};

} // namespace plat
