#include "platform/audio/SdlMixerBackend.h"

#include "platform/engine/ProcessEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace plat {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL's ALSA driver starts a hot-plug thread that polls every 100 ms and is joined when audio
// shuts down (after a failed open too): up to 100 ms of waiting at start or exit. Without
// /dev/snd, ALSA has no card to reach (only its pulse plug-in, and SDL tries pulse first), so
// the drivers are tried without it unless the environment names them.
void leaveOutAlsaWithoutCards() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    std::error_code error;
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) == nullptr && !std::filesystem::exists("/dev/snd", error)) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire,jack,sndio,dsp");
    }
#endif
}

} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& problem) {
    leaveOutAlsaWithoutCards();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, kChannels, kBufferFrames) != 0) {
        problem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(rate, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int rate, SDL_AudioFormat format, int channels)
    : rate_(rate), format_(format), channels_(channels), limiter_(rate, channels) {
    allocatedChannels_ = Mix_AllocateChannels(-1);
    // The mixer keeps the format it was opened with (SDL converts for the device), so this holds
    // wherever SDL2_mixer runs; the check keeps integer samples from being read as floats.
    if (format_ == AUDIO_F32SYS) {
        Mix_SetPostMix(&SdlMixerBackend::limitMix, this);
    }
}

void SdlMixerBackend::limitMix(void* backend, Uint8* stream, int length) {
    static_cast<SdlMixerBackend*>(backend)->limiter_.process(
        reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
}

// At the process's end the device is not closed: closing waits for the device to play out what it
// holds (some 60 ms with this buffer), and all it holds is the instant after the sound was halted here.
// The player has asked to quit: the sound stops at once and the window goes without that wait.
SdlMixerBackend::~SdlMixerBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    const bool closing = !ProcessEnd::begun();
    if (closing) {
        // Closing stops the mixer thread before the sample buffers it reads are freed. Left open, the
        // thread mixes silence: no channel plays, and freeing a chunk waits for the mixer to let go.
        Mix_CloseAudio();
    }
    for (auto& [key, converted] : chunks_) {
        Mix_FreeChunk(converted.chunk);
    }
    if (closing) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::optional<SdlMixerBackend::Converted>
SdlMixerBackend::convert(const std::shared_ptr<ClipData>& data) const {
    if (!data->load() || data->samples().empty()) {
        return std::nullopt;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16LSB, static_cast<Uint8>(data->channels()), data->rate(), format_,
                          static_cast<Uint8>(channels_), rate_) < 0) {
        return std::nullopt;
    }
    Converted converted;
    converted.data = data;
    const int length = static_cast<int>(data->samples().size() * sizeof(std::int16_t));
    converted.bytes.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(converted.bytes.data(), data->samples().data(), static_cast<std::size_t>(length));
    cvt.len = length;
    cvt.buf = converted.bytes.data();
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        return std::nullopt;
    }
    converted.bytes.resize(static_cast<std::size_t>(cvt.needed != 0 ? cvt.len_cvt : length));
    return converted;
}

Mix_Chunk* SdlMixerBackend::chunkFor(const AudioClip& clip) {
    const std::shared_ptr<ClipData>& data = clip.data();
    if (!data) {
        return nullptr;
    }
    auto found = chunks_.find(data.get());
    if (found != chunks_.end()) {
        return found->second.chunk;
    }
    std::optional<Converted> converted = convert(data);
    if (!converted) {
        return nullptr;
    }
    // The chunk points into our buffer, which the map entry keeps for the backend's life.
    Converted& kept = chunks_.emplace(data.get(), std::move(*converted)).first->second;
    kept.chunk = Mix_QuickLoad_RAW(kept.bytes.data(), static_cast<Uint32>(kept.bytes.size()));
    return kept.chunk;
}

void SdlMixerBackend::ensureChannel(int voice) {
    if (voice >= allocatedChannels_) {
        allocatedChannels_ = Mix_AllocateChannels(std::max(voice + 1, allocatedChannels_ * 2));
    }
}

void SdlMixerBackend::start(int voice, const AudioClip& clip, bool loop) {
    ensureChannel(voice);
    Mix_HaltChannel(voice);
    if (Mix_Chunk* chunk = chunkFor(clip)) {
        Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
    }
}

void SdlMixerBackend::stop(int voice) {
    if (voice < allocatedChannels_) {
        Mix_HaltChannel(voice);
    }
}

void SdlMixerBackend::pause(int voice) {
    if (voice < allocatedChannels_) {
        Mix_Pause(voice);
    }
}

void SdlMixerBackend::resume(int voice) {
    if (voice < allocatedChannels_) {
        Mix_Resume(voice);
    }
}

void SdlMixerBackend::setVolume(int voice, float volume) {
    ensureChannel(voice);
    Mix_Volume(voice, mixerVolume(volume));
}

void SdlMixerBackend::setGlobalVolume(float volume) {
    Mix_MasterVolume(mixerVolume(volume));
}

} // namespace plat
