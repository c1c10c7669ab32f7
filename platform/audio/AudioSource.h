#pragma once
// A sound source: plays one clip at a time on its scene object. Switching the object off, or
// destroying it, stops the source. A source plays in real time: the time scale does not bend it.
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace plat {

class AudioOutput;

class AudioSource : public Clonable<AudioSource> {
public:
    AudioClip clip;
    // 0..1; changes are heard from the next frame's audio step.
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;

    AudioSource() = default;
    // A copy has the settings, not the playback.
    AudioSource(const AudioSource& other)
        : Clonable<AudioSource>(other), clip(other.clip), volume(other.volume), loop(other.loop),
          mute(other.mute) {}

    // From the start of the clip; nothing on a source whose object is not active.
    void play();
    void stop();
    // Only a playing source pauses, and only a paused one resumes, from where it was.
    void pause();
    void resume();

    // Playing and not paused (a paused source is neither playing nor stopped).
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip (within the loop for a looping one).
    double time() const;

protected:
    void onDeactivated() override { stop(); }
    void onDestroyed() override { stop(); }

private:
    friend class AudioOutput;
    enum class State { Stopped, Playing, Paused };

    double elapsed() const;

    State state_ = State::Stopped;
    // World real time at which the clip would have started had it never paused.
    double origin_ = 0.0;
    // Seconds played when paused.
    double pausedAt_ = 0.0;
    int voice_ = -1;
    float heardVolume_ = -1.0f;
};

} // namespace plat
