#pragma once
// Where the sound of the sources goes. The output keeps the play state of every source on the
// world's clock; a backend only renders it, one voice per playing source.
#include "platform/audio/AudioClip.h"

#include <string_view>

namespace plat {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // Starts `clip` from its beginning on `voice` (a small index the output hands out).
    virtual void start(int voice, const AudioClip& clip, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    // 0..1, already including the source's mute.
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setGlobalVolume(float volume) = 0;
    // Once a frame, before the frame's volume changes: what a backend spreads over frames.
    virtual void update() {}
};

} // namespace plat
