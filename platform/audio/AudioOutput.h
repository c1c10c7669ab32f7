#pragma once
// The world's audio output (world.require<plat::AudioOutput>()): the global output volume and
// the voices of the playing sources. It keeps each source's play state on the world's real
// clock, the same for every backend, so a headless run knows exactly what is playing: once a
// frame it ends one-shot clips that have run their length and hands volume changes to the
// backend. Without a backend installed it is silent. While the app is paused (minimised) the
// backend holds every voice, as the clock does.
#include "platform/audio/AudioBackend.h"
#include "platform/engine/FrameHook.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class AudioSource;
class World;

class AudioOutput : public OnDemandService {
public:
    explicit AudioOutput(World& world);
    AudioOutput(World& world, std::unique_ptr<AudioBackend> backend);
    ~AudioOutput() override;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // A window's output: SDL2_mixer on the default device, or silence when no device opens.
    // Never fails; when it plays silently it gives the reason (also a line of the log). In the
    // browser build the device opens at the first frame after the page allows sound.
    static std::optional<std::string> installDevice(World& world);

    // Hands every voice to `backend` in its state (a playing clip starts from its beginning there,
    // a paused one waits paused): the browser build plays silently until a touch lets it open sound.
    void replaceBackend(std::unique_ptr<AudioBackend> backend);

    void setGlobalVolume(float volume);
    float globalVolume() const { return globalVolume_; }
    const AudioBackend& backend() const { return *backend_; }
    // Sources that are playing or paused.
    std::size_t voiceCount() const;

private:
    friend class AudioSource;

    void start(AudioSource& source);
    void release(AudioSource& source);
    void pause(AudioSource& source);
    void resume(AudioSource& source);
    double now() const;
    void advance();
    void update(AudioSource& source);
    void holdVoices(bool paused);
    void openOnceAllowed();

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    int pauseListener_ = 0;
    float globalVolume_ = 1.0f;
    // Index = voice.
    std::vector<Ref<AudioSource>> voices_;
    FrameHook hook_;
    // The browser build's wait for the page to allow sound; empty when not waiting.
    std::optional<FrameHook> awaitingSound_;
};

} // namespace plat
