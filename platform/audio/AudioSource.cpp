/*
 * Checks a source's state before handing requests to the world's AudioOutput, which does the voice
 * work, and derives the playing position from the world's unscaled time. State is read here but
 * not changed.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioOutput.h"
#include "platform/engine/World.h"

#include <cmath>

namespace plat {

void AudioSource::play() {
    if (!isActive()) {
        return;
    }
    world().require<AudioOutput>().start(*this);
}

void AudioSource::stop() {
    if (state_ != State::Stopped) {
        world().require<AudioOutput>().release(*this);
    }
}

void AudioSource::pause() {
    if (state_ == State::Playing) {
        world().require<AudioOutput>().pause(*this);
    }
}

void AudioSource::resume() {
    if (state_ == State::Paused) {
        world().require<AudioOutput>().resume(*this);
    }
}

double AudioSource::elapsed() const {
    switch (state_) {
    case State::Playing:
        return world().time().unscaledTime - origin_;
    case State::Paused:
        return pausedAt_;
    case State::Stopped:
        break;
    }
    return 0.0;
}

double AudioSource::time() const {
    const double played = elapsed();
    const double length = clip.length();
    if (loop && length > 0.0) {
        // With 5 s played of a 2 s clip, this gives 1.0 and the line below 2.0; a zero length
        // would make fmod return NaN.
        return std::fmod(played, length);
    }
    return std::min(played, length);
}

} // namespace plat
