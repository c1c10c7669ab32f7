#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace plat {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// The browser build's page has one thread, which converting the music's eight seconds whole on its
// first play would hold for a long moment; there a second of a clip is converted each frame.
// Elsewhere a clip sounds the moment it is first played.
#ifdef __EMSCRIPTEN__
constexpr double kConversionSlice = 1.0;
#else
constexpr double kConversionSlice = ClipConversion::kWhole;
#endif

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
    return open(problem, kConversionSlice);
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& problem, double conversionSlice) {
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
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(rate, format, channels, conversionSlice));
}

SdlMixerBackend::SdlMixerBackend(int rate, SDL_AudioFormat format, int channels, double conversionSlice)
    : rate_(rate), format_(format), channels_(channels), limiter_(rate, channels),
      conversionSlice_(conversionSlice) {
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

SdlMixerBackend::~SdlMixerBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    // Closing stops the mixer thread before the sample buffers it reads are freed.
    Mix_CloseAudio();
    for (auto& [key, converted] : chunks_) {
        Mix_FreeChunk(converted.chunk);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const AudioClip& clip) {
    const std::shared_ptr<ClipData>& data = clip.data();
    if (!data) {
        return nullptr;
    }
    auto [found, added] =
        chunks_.try_emplace(data.get(), data, ClipConversion::Format{format_, channels_, rate_});
    if (added && conversionSlice_ == ClipConversion::kWhole) {
        advance(found->second, ClipConversion::kWhole);
    } else if (added) {
        converting_.push_back(data.get());
    }
    return found->second.chunk;
}

bool SdlMixerBackend::advance(Converted& converted, double seconds) {
    if (!converted.conversion.advance(seconds)) {
        return false;
    }
    if (converted.conversion.succeeded()) {
        // The mixer only reads the samples, which stay where they are for the backend's life.
        const std::vector<Uint8>& bytes = converted.conversion.bytes();
        converted.chunk =
            Mix_QuickLoad_RAW(const_cast<Uint8*>(bytes.data()), static_cast<Uint32>(bytes.size()));
    }
    return true;
}

void SdlMixerBackend::update() {
    if (converting_.empty()) {
        return;
    }
    const ClipData* clip = converting_.front();
    Converted& converted = chunks_.at(clip);
    if (advance(converted, conversionSlice_)) {
        converting_.erase(converting_.begin());
        startWaiting(clip, converted.chunk);
    }
}

// A clip that could not be converted leaves its voices silent, as a clip that cannot be decoded does.
void SdlMixerBackend::startWaiting(const ClipData* clip, Mix_Chunk* chunk) {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        const auto& [voice, waiting] = *it;
        if (waiting.clip != clip) {
            ++it;
            continue;
        }
        if (chunk != nullptr) {
            Mix_PlayChannel(voice, chunk, waiting.loop ? -1 : 0);
            if (waiting.paused) {
                Mix_Pause(voice);
            }
        }
        it = waiting_.erase(it);
    }
}

void SdlMixerBackend::ensureChannel(int voice) {
    if (voice >= allocatedChannels_) {
        allocatedChannels_ = Mix_AllocateChannels(std::max(voice + 1, allocatedChannels_ * 2));
    }
}

void SdlMixerBackend::start(int voice, const AudioClip& clip, bool loop) {
    ensureChannel(voice);
    Mix_HaltChannel(voice);
    waiting_.erase(voice);
    if (Mix_Chunk* chunk = chunkFor(clip)) {
        Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
    } else if (clip.data() && !chunks_.at(clip.data().get()).conversion.finished()) {
        waiting_.insert_or_assign(voice, Waiting{clip.data().get(), loop, false});
    }
}

void SdlMixerBackend::stop(int voice) {
    waiting_.erase(voice);
    if (voice < allocatedChannels_) {
        Mix_HaltChannel(voice);
    }
}

void SdlMixerBackend::pause(int voice) {
    if (auto found = waiting_.find(voice); found != waiting_.end()) {
        found->second.paused = true;
    } else if (voice < allocatedChannels_) {
        Mix_Pause(voice);
    }
}

void SdlMixerBackend::resume(int voice) {
    if (auto found = waiting_.find(voice); found != waiting_.end()) {
        found->second.paused = false;
    } else if (voice < allocatedChannels_) {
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
