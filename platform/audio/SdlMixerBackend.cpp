#include "platform/audio/SdlMixerBackend.h"

#include "platform/engine/DebugLog.h"
#include "platform/engine/ProcessEnd.h"
#include "platform/engine/StderrCapture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>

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
    return open(problem, kConversionSlice);
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& problem, double conversionSlice) {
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
