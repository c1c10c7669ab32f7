/*
 * Plays animations on numbered tracks, each with a current entry and a queue of followers.
 * advance() moves the clocks and promotes queued entries that are due; applyTo() then poses the
 * skeleton from each track's current entry. A queued entry's start time is measured on the clock
 * of the entry before it, or on the track's idle clock when nothing has played.
 */
#include "platform/skeleton/AnimationState.h"

#include "platform/engine/DebugLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace plat {

namespace {

// Frame steps are floats summed in doubles; a 1 s animation must end in the frame that
// reaches 1 s, not one later by rounding.
constexpr double kTimeEpsilon = 1e-6;

} // namespace

// Looping wraps the time, so 4 s into a 1.5 s animation shows its pose at 1 s. Otherwise the time
// stops at the end and the last pose is held.
float TrackEntry::poseTime() const {
    const double d = duration();
    if (loop) {
        return static_cast<float>(std::fmod(time, d));
    }
    return static_cast<float>(std::min(time, d));
}

const RigAnimation* AnimationState::lookUp(std::string_view name) const {
    const RigAnimation* animation = rig_->findAnimation(name);
    if (animation == nullptr) {
        logLine(
            fmt::format("AnimationState: the rig \"{}\" has no animation \"{}\"", rig_->assetName(), name));
    }
    return animation;
}

AnimationState::Track& AnimationState::track(int index) {
    assert(index >= 0 && "AnimationState: track numbers start at 0");
    if (static_cast<std::size_t>(index) >= tracks_.size()) {
        // Growing may move the tracks, so a Track reference taken earlier must not be used after
        // this.
        tracks_.resize(index + 1);
    }
    return tracks_[index];
}

bool AnimationState::setAnimation(int trackIndex, std::string_view name, bool loop) {
    // Looked up before the track is touched, so an unknown name leaves what is playing and queued
    // as it was.
    const RigAnimation* animation = lookUp(name);
    if (animation == nullptr) {
        return false;
    }
    Track& t = track(trackIndex);
    t.current = TrackEntry{.animation = animation, .loop = loop};
    t.queue.clear();
    t.idle = 0.0;
    return true;
}

// The time on the entry's own clock at which a follower may start. A loop finishes its current
// round: 5 s into a 2 s loop gives 6. A finished single play gives the present moment, so the
// follower does not start in the past.
double AnimationState::endOf(const TrackEntry& entry) {
    const double d = entry.duration();
    if (!entry.loop) {
        return std::max(d, entry.time);
    }
    return (std::floor(entry.time / d) + 1.0) * d;
}

bool AnimationState::addAnimation(int trackIndex, std::string_view name, bool loop, float delay) {
    const RigAnimation* animation = lookUp(name);
    if (animation == nullptr) {
        return false;
    }
    Track& t = track(trackIndex);
    TrackEntry entry{.animation = animation, .loop = loop};
    if (!t.queue.empty()) {
        // The entry before has not started, so its clock will begin near 0 and its end is its
        // duration; a queued loop thus plays one round before this one.
        entry.startsAt = t.queue.back().duration() + delay;
    } else if (t.current) {
        entry.startsAt = endOf(*t.current) + delay;
    } else {
        // Restarts the idle clock so that the delay counts from this call, not from when the track
        // became empty.
        t.idle = 0.0;
        entry.startsAt = delay;
    }
    t.queue.push_back(entry);
    return true;
}

void AnimationState::clearTrack(int trackIndex) {
    // A negative number turns into a huge one in the cast, so it is ignored like any track that
    // does not exist.
    if (static_cast<std::size_t>(trackIndex) < tracks_.size()) {
        tracks_[trackIndex] = Track{};
    }
}

const TrackEntry* AnimationState::current(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) {
        return nullptr;
    }
    const Track& t = tracks_[trackIndex];
    return t.current ? &*t.current : nullptr;
}

std::size_t AnimationState::queuedCount(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) {
        return 0;
    }
    return tracks_[trackIndex].queue.size();
}

void AnimationState::advance(double seconds) {
    for (Track& t : tracks_) {
        advanceTrack(t, seconds);
    }
}

// Steps the current entry's clock, or the idle clock while there is none. The loop lets a long
// step pass several entries: with 1 s animations A, B and C, A reaching 2.2 s starts B at 1.2 s,
// which at once starts C at 0.2 s.
void AnimationState::advanceTrack(Track& t, double seconds) {
    (t.current ? t.current->time : t.idle) += seconds;
    while (!t.queue.empty()) {
        const double now = t.current ? t.current->time : t.idle;
        TrackEntry& next = t.queue.front();
        if (now + kTimeEpsilon < next.startsAt) {
            return;
        }
        // Carries the overshoot into the new entry so no time is lost. The lower bound covers a
        // start that the tolerance let through slightly early.
        next.time = std::max(0.0, now - next.startsAt);
        // Copied before the pop, which destroys the element that next refers to.
        t.current = next;
        t.queue.pop_front();
    }
}

void AnimationState::applyTo(SkeletonPose& pose) const {
    // Tracks are applied in rising order, so a higher one acts on the pose that the lower ones
    // left.
    for (const Track& t : tracks_) {
        if (t.current) {
            pose.apply(*rig_, *t.current->animation, t.current->poseTime());
        }
    }
}

} // namespace plat
