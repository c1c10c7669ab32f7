#pragma once
// A component that plays a list of tween tracks on a shared timeline, by normalised time:
// 0 is the start of the earliest track, 1 the end of the latest. A run goes forwards (towards 1)
// or backwards (towards 0) on scaled game time, advanced in the frame's animation step while the
// player is active, and ends at its end with arrivedForward() or arrivedBack():
//     auto& player = panel.addComponent<plat::TrackPlayer>();
//     player.tracks.push_back({.channel = plat::TweenTrack::Channel::LocalScale,
//                              .from = glm::vec3(0.8f), .to = glm::vec3(1.0f), .duration = 0.25f});
//     player.setDirection(plat::TrackPlayer::Direction::Forward);
//     player.play();
#include "platform/engine/Component.h"
#include "platform/engine/ListenerList.h"
#include "platform/tween/TweenTrack.h"

#include <vector>

namespace plat {

template <class T> class FrameAdvancer;

class TrackPlayer : public Clonable<TrackPlayer> {
public:
    enum class Direction { Forward, Backward };

    std::vector<TweenTrack> tracks;
    // Seconds a forward run started from 0 holds the start pose before the tracks move (a panel
    // that lets an effect play first). Backward runs, and a run turned back while it waits, do
    // not wait.
    float startDelay = 0.0f;

    TrackPlayer() = default;
    // The copy keeps tracks, direction, time and running flag, but none of the arrival handlers:
    // those belong to whoever registered them on the original.
    TrackPlayer(const TrackPlayer& other);

    Direction direction() const { return direction_; }
    void setDirection(Direction direction) { direction_ = direction; }
    float normalizedTime() const { return static_cast<float>(time_); }
    // Moves the clock only (clamped to 0..1); the tracks keep their pose until the next sample.
    void setNormalizedTime(float time);
    bool isRunning() const { return running_; }
    // Seconds from the start of the earliest track to the end of the latest.
    float length() const;

    // Starts a run in the current direction from its far end (0 forwards, 1 backwards). A run
    // already going keeps its time, so turning the direction and playing reverses it smoothly.
    // A player whose object is inactive does not start.
    void play();
    // Ends the run: not running, the tracks left in their final state (time 1), the clock back at
    // 0. Raises no arrival.
    void stop();
    // Poses every track at `time` without moving the clock.
    void sample(float time);

    ListenerList<>& arrivedForward() { return arrivedForward_; }
    ListenerList<>& arrivedBack() { return arrivedBack_; }

    void visitRefs(RefVisitor& visit) override;

protected:
    void onActivated() override;
    void onDeactivated() override;

private:
    friend class FrameAdvancer<TrackPlayer>;

    void advance(float deltaTime);
    void arrive(double end, ListenerList<>& arrived);

    Direction direction_ = Direction::Forward;
    double time_ = 0.0;
    bool running_ = false;
    float waitLeft_ = 0.0f;
    ListenerList<> arrivedForward_;
    ListenerList<> arrivedBack_;
};

} // namespace plat
