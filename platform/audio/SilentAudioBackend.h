#pragma once
// The backend of headless runs and of machines without a sound device: nothing is heard, while
// the output still keeps every source's exact play state on the world's clock.
#include "platform/audio/AudioBackend.h"

namespace plat {

class SilentAudioBackend : public AudioBackend {
public:
    std::string_view name() const override { return "silent"; }
    void start(int, const AudioClip&, bool) override {}
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void setVolume(int, float) override {}
    void setGlobalVolume(float) override {}
};

} // namespace plat
