#pragma once
// Which animations of a rig play, on numbered tracks (applied in track order, a later track
// overriding the bones it keys). Each track has a current entry and a queue:
// - setAnimation replaces the current entry at once and drops the queue;
// - addAnimation queues an entry that starts `delay` seconds after the one before it ends.
//   A non-looping entry ends after its duration (or now, if it has already ended); a looping
//   current entry ends at the end of the loop cycle it is in when the entry is queued; a
//   looping entry that is itself still queued plays one cycle. On an empty track the entry
//   starts `delay` seconds from now.
// A non-looping entry with nothing after it stays current, holding its last pose. Switches
// are instant (no cross-fade) and carry the time left over within the frame.
#include "platform/skeleton/SkeletonPose.h"
#include "platform/skeleton/SkeletonRig.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct TrackEntry {
    const RigAnimation* animation = nullptr;
    bool loop = false;
    // Seconds since the entry became current.
    double time = 0.0;
    // For a queued entry: when it becomes current, on the clock of the entry before it.
    double startsAt = 0.0;

    const std::string& name() const { return animation->name; }
    float duration() const { return animation->duration; }
    // The time to pose at: wrapped when looping, held at the end otherwise.
    float poseTime() const;
};

class AnimationState {
public:
    explicit AnimationState(const SkeletonRig& rig) : rig_(&rig) {}

    // False (with a log line, the track unchanged) for a name the rig does not have.
    bool setAnimation(int track, std::string_view name, bool loop);
    bool addAnimation(int track, std::string_view name, bool loop, float delay);
    void clearTrack(int track);

    // Null when the track plays nothing.
    const TrackEntry* current(int track) const;
    std::size_t queuedCount(int track) const;

    void advance(double seconds);
    void applyTo(SkeletonPose& pose) const;

private:
    struct Track {
        std::optional<TrackEntry> current;
        std::deque<TrackEntry> queue;
        // Time waited on a track with nothing current, for its first queued entry.
        double idle = 0.0;
    };

    const RigAnimation* lookUp(std::string_view name) const;
    Track& track(int index);
    static void advanceTrack(Track& track, double seconds);
    static double endOf(const TrackEntry& entry);

    const SkeletonRig* rig_;
    std::vector<Track> tracks_;
};

} // namespace plat
