#include "platform/audio/SdlMixerBackend.h"

#include "platform/engine/DebugLog.h"
#include "platform/engine/StderrCapture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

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
// /dev/snd, ALSA has no card to reach (only its pulse plug-in, and the sound server is tried
// first), so it is left out unless the environment names it.
bool hasSoundCards() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    std::error_code error;
    return std::filesystem::exists("/dev/snd", error);
#else
    return true;
#endif
}

bool builtIn(std::string_view driver) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        if (driver == SDL_GetAudioDriver(i)) {
            return true;
        }
    }
    return false;
}

// The drivers SDL_AUDIODRIVER names, in its order; or else those SDL tries by itself, in its
// order (the file and null outputs only when named).
std::vector<std::string> driversToTry() {
    std::vector<std::string> drivers;
    if (const char* named = SDL_GetHint(SDL_HINT_AUDIODRIVER); named != nullptr && *named != '\0') {
        std::string_view rest = named;
        while (!rest.empty()) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            if (comma > 0) {
                drivers.emplace_back(rest.substr(0, comma));
            }
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
        return drivers;
    }
    const bool alsa = hasSoundCards();
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string_view driver = SDL_GetAudioDriver(i);
        if (driver != "disk" && driver != "dummy" && (alsa || driver != "alsa")) {
            drivers.emplace_back(driver);
        }
    }
    return drivers;
}

// Opens the mixer on this one driver: nothing, or why it could not.
std::optional<std::string> openOn(const std::string& driver) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return std::string(SDL_GetError());
    }
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, kChannels, kBufferFrames) != 0) {
        std::string problem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return problem;
    }
    return std::nullopt;
}

// "alsa: ALSA: Couldn't open audio device", said once.
std::string namingTheDriver(const std::string& driver, const std::string& reason) {
    const bool named = reason.size() > driver.size() && reason[driver.size()] == ':' &&
                       SDL_strncasecmp(reason.c_str(), driver.c_str(), driver.size()) == 0;
    return named ? reason : driver + ": " + reason;
}

// The driver libraries' own lines (ALSA's, sndio's, JACK's) are their probing, not the player's
// business: they go to the log.
void logProbing(const std::string& printed) {
    for (std::size_t at = 0; at < printed.size();) {
        const std::size_t end = std::min(printed.find('\n', at), printed.size());
        if (end > at) {
            logLine("Audio driver: " + printed.substr(at, end - at));
        }
        at = end + 1;
    }
}

} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& problem) {
    // Each driver in turn, so a later one may still open; the reason given is the first
    // failure of a driver SDL has (a sound server that is not running), not the last one tried.
    StderrCapture probing;
    bool opened = false;
    std::optional<std::string> firstReal;
    std::optional<std::string> first;
    for (const std::string& driver : driversToTry()) {
        const std::optional<std::string> failed = openOn(driver);
        if (!failed) {
            opened = true;
            break;
        }
        const std::string reason = namingTheDriver(driver, *failed);
        if (!first) {
            first = reason;
        }
        if (!firstReal && builtIn(driver)) {
            firstReal = reason;
        }
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    logProbing(probing.take());
    if (!opened) {
        problem = firstReal.value_or(first.value_or("SDL has no audio driver"));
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
