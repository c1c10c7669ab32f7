#include "platform/audio/AudioOutput.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace plat {

namespace {

// Game-time waits use the same tolerance: 60 steps of 1/60 s make one second.
constexpr double kTimeTolerance = 1e-7;

void logPlayingSilently(const std::string& problem) {
    DebugLog::instance().line("Audio: no sound device (" + problem + "); the game plays on silently");
}

} // namespace

AudioOutput::AudioOutput(World& world) : AudioOutput(world, std::make_unique<SilentAudioBackend>()) {}

AudioOutput::AudioOutput(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)), hook_(world, FramePhase::Animate, [this] { advance(); }) {
    pauseListener_ = world_.addPauseListener([this](bool paused) { holdVoices(paused); });
}

AudioOutput::~AudioOutput() {
    world_.removePauseListener(pauseListener_);
}

void AudioOutput::holdVoices(bool paused) {
    // Only what the game itself plays: a source it paused stays paused on resume.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (const AudioSource* source = voices_[i].get(); source != nullptr && source->isPlaying()) {
            const int voice = static_cast<int>(i);
            paused ? backend_->pause(voice) : backend_->resume(voice);
        }
    }
}

std::optional<std::string> AudioOutput::installDevice(World& world) {
#ifdef __EMSCRIPTEN__
    // A page may start sound only from the player's touch, click or key, and making its audio
    // context holds the page's one thread for a long moment, which start-up cannot spare: the page
    // makes the context in the first such handler (web/shell.html) and the game plays silently until
    // then. The output then moves onto the device, each voice as it stands.
    AudioOutput& output = world.installService(std::make_unique<AudioOutput>(world));
    output.awaitingSound_.emplace(world, FramePhase::Events, [&output] { output.openOnceAllowed(); });
    return std::nullopt;
#else
    std::string problem;
    std::unique_ptr<AudioBackend> backend = SdlMixerBackend::open(problem);
    std::optional<std::string> silent;
    if (!backend) {
        logPlayingSilently(problem);
        backend = std::make_unique<SilentAudioBackend>();
        silent = std::move(problem);
    }
    world.installService(std::make_unique<AudioOutput>(world, std::move(backend)));
    return silent;
#endif
}

void AudioOutput::openOnceAllowed() {
#ifdef __EMSCRIPTEN__
    if (EM_ASM_INT({ return Module.SDL2 && Module.SDL2.audioContext ? 1 : 0; }) == 0) {
        return;
    }
    awaitingSound_.reset();
    std::string problem;
    if (std::unique_ptr<AudioBackend> device = SdlMixerBackend::open(problem)) {
        replaceBackend(std::move(device));
    } else {
        logPlayingSilently(problem);
    }
#endif
}

void AudioOutput::replaceBackend(std::unique_ptr<AudioBackend> backend) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i]) {
            backend_->stop(static_cast<int>(i));
        }
    }
    backend_ = std::move(backend);
    backend_->setGlobalVolume(globalVolume_);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (const AudioSource* source = voices_[i].get()) {
            const int voice = static_cast<int>(i);
            backend_->setVolume(voice, source->heardVolume_);
            backend_->start(voice, source->clip, source->loop);
            if (!source->isPlaying() || world_.appPaused()) {
                backend_->pause(voice);
            }
        }
    }
}

void AudioOutput::setGlobalVolume(float volume) {
    globalVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setGlobalVolume(globalVolume_);
}

std::size_t AudioOutput::voiceCount() const {
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(),
                                                  [](const Ref<AudioSource>& voice) { return bool(voice); }));
}

double AudioOutput::now() const {
    return world_.time().unscaledTime;
}

void AudioOutput::start(AudioSource& source) {
    // A source that already has a voice restarts on it. Otherwise the first empty slot is reused:
    // with slots 0 and 2 taken, the source gets voice 1. Slots are never erased, as that would
    // shift the indexes other sources hold.
    if (source.voice_ < 0) {
        auto free =
            std::find_if(voices_.begin(), voices_.end(), [](const Ref<AudioSource>& v) { return !v; });
        if (free == voices_.end()) {
            free = voices_.insert(voices_.end(), Ref<AudioSource>());
        }
        *free = &source;
        source.voice_ = static_cast<int>(free - voices_.begin());
    }
    source.state_ = AudioSource::State::Playing;
    source.origin_ = now();
    source.pausedAt_ = 0.0;
    // Set before the start, so the first samples come at the right level.
    source.heardVolume_ = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
    backend_->setVolume(source.voice_, source.heardVolume_);
    backend_->start(source.voice_, source.clip, source.loop);
}

void AudioOutput::release(AudioSource& source) {
    // The backend needs the voice number, so it is stopped before voice_ goes back to -1.
    backend_->stop(source.voice_);
    voices_[static_cast<std::size_t>(source.voice_)] = nullptr;
    source.voice_ = -1;
    source.state_ = AudioSource::State::Stopped;
}

void AudioOutput::pause(AudioSource& source) {
    source.pausedAt_ = now() - source.origin_;
    source.state_ = AudioSource::State::Paused;
    backend_->pause(source.voice_);
}

void AudioOutput::resume(AudioSource& source) {
    // Moves the origin forward by the time spent paused. Started at 10 and paused at 12.5,
    // pausedAt_ is 2.5; resumed at 20, the origin becomes 17.5, so the clip goes on from 2.5.
    source.origin_ = now() - source.pausedAt_;
    source.state_ = AudioSource::State::Playing;
    backend_->resume(source.voice_);
}

void AudioOutput::update(AudioSource& source) {
    const float heard = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
    if (heard != source.heardVolume_) {
        source.heardVolume_ = heard;
        backend_->setVolume(source.voice_, heard);
    }
    // Paused and looping sources do not end here. The tolerance covers rounding: 60 steps of 1/60
    // s may add up to just under 1, and a one-second clip still ends on that frame.
    if (source.isPlaying() && !source.loop && source.elapsed() + kTimeTolerance >= source.clip.length()) {
        release(source);
    }
}

void AudioOutput::advance() {
    backend_->update();
    // By index: ending a voice only empties its slot.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (AudioSource* source = voices_[i].get()) {
            update(*source);
        }
    }
}

} // namespace plat
