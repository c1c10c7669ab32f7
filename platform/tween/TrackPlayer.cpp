#include "platform/tween/TrackPlayer.h"

#include "platform/engine/World.h"
#include "platform/tween/TrackPlayers.h"

#include <algorithm>
#include <limits>

namespace plat {

namespace {

// Frame steps are floats: sixty steps of 1/60 s must end a one-second run in the sixtieth frame.
constexpr double kTimeEpsilon = 1e-6;

float firstStart(const std::vector<TweenTrack>& tracks) {
    float first = std::numeric_limits<float>::max();
    for (const TweenTrack& track : tracks) {
        first = std::min(first, track.start);
    }
    return first;
}

float lastEnd(const std::vector<TweenTrack>& tracks) {
    float last = std::numeric_limits<float>::lowest();
    for (const TweenTrack& track : tracks) {
        last = std::max(last, track.end());
    }
    return last;
}

} // namespace

TrackPlayer::TrackPlayer(const TrackPlayer& other)
    : Clonable<TrackPlayer>(other), tracks(other.tracks), startDelay(other.startDelay),
      direction_(other.direction_), time_(other.time_), running_(other.running_), waitLeft_(other.waitLeft_) {
}

void TrackPlayer::setNormalizedTime(float time) {
    time_ = std::clamp(time, 0.0f, 1.0f);
}

float TrackPlayer::length() const {
    return tracks.empty() ? 0.0f : lastEnd(tracks) - firstStart(tracks);
}

void TrackPlayer::play() {
    // On an inactive object nothing would advance the run, and a run left waiting there would
    // turn the next opening of a panel into a jump to its end.
    if (!running_ && object().activeInHierarchy()) {
        time_ = direction_ == Direction::Forward ? 0.0 : 1.0;
        running_ = true;
        waitLeft_ = direction_ == Direction::Forward ? startDelay : 0.0f;
    }
}

void TrackPlayer::stop() {
    running_ = false;
    waitLeft_ = 0.0f;
    sample(1.0f);
    time_ = 0.0;
}

void TrackPlayer::sample(float time) {
    if (tracks.empty()) {
        return;
    }
    const float seconds = firstStart(tracks) + std::clamp(time, 0.0f, 1.0f) * length();
    for (const TweenTrack& track : tracks) {
        SceneObject* target = track.target.id() ? track.target.get() : &object();
        if (target != nullptr) {
            track.sample(*target, seconds);
        }
    }
}

void TrackPlayer::advance(float deltaTime) {
    if (!running_) {
        return;
    }
    if (waitLeft_ > 0.0f && direction_ == Direction::Forward) {
        waitLeft_ -= deltaTime;
        if (waitLeft_ > kTimeEpsilon) {
            sample(static_cast<float>(time_));
            return;
        }
        // What the last step has left over after the wait already moves the tracks.
        deltaTime = -waitLeft_;
    }
    waitLeft_ = 0.0f;
    const float total = length();
    const double step = total > 0.0f ? deltaTime / total : 1.0;
    if (direction_ == Direction::Forward) {
        time_ += step;
        if (time_ + kTimeEpsilon >= 1.0) {
            arrive(1.0, arrivedForward_);
            return;
        }
    } else {
        time_ -= step;
        if (time_ - kTimeEpsilon <= 0.0) {
            arrive(0.0, arrivedBack_);
            return;
        }
    }
    sample(static_cast<float>(time_));
}

void TrackPlayer::arrive(double end, ListenerList<>& arrived) {
    time_ = end;
    running_ = false;
    sample(static_cast<float>(end));
    arrived.raise();
}

void TrackPlayer::visitRefs(RefVisitor& visit) {
    for (TweenTrack& track : tracks) {
        visit(track.target);
    }
}

void TrackPlayer::onActivated() {
    world().require<TrackPlayers>().add(*this);
}

void TrackPlayer::onDeactivated() {
    world().require<TrackPlayers>().remove(*this);
}

} // namespace plat
