#pragma once
// One stored animation: tracks on a timeline of `_duration` seconds, a wrap mode, arrival events
// and its own playback state. It is data, not bound to an object until OnStart gives it a root,
// so one animation can be applied to any object, forwards or backwards. OnUpdate advances it by
// one frame and carries the time left over past an end into the next pass, so a short loop passes
// its ends several times in one long frame.
#include "platform/engine/FrameTime.h"
#include "platform/tween/StoredTrack.h"
#include "platform/ui/SceneEvent.h"

#include <string>
#include <vector>

namespace ZelvoEngine::Tween {

enum class TimeMode { Scaled = 0, Unscaled = 1 };
enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };
// Read as two bits: 1 stops on arrival at the end going forward, 2 at the start going back.
enum class ArrivedAction {
    KeepPlaying = 0,
    StopOnForwardArrived = 1,
    StopOnBackArrived = 2,
    StopOnEitherArrived = 3
};
enum class Direction { Forward = 0, Back = 1 };

class AnimationInfo {
public:
    std::string _id;
    float _duration = 1.0f;
    TimeMode timeMode = TimeMode::Unscaled;
    WrapMode wrapMode = WrapMode::Clamp;
    ArrivedAction arrivedAction = ArrivedAction::StopOnEitherArrived;
    Direction direction = Direction::Forward;
    plat::SceneEvent<> _onForwardArrived;
    plat::SceneEvent<> _onBackArrived;
    std::vector<plat::StoredTrack> _animations;
    float _normalizedTime = 0.0f;
    // 0 between the ends, 1 arrived at the end going forward, -1 arrived at the start going back.
    int _state = 0;

    float duration() const { return _duration; }
    void duration(float value) { _duration = value; }
    float normalizedTime() const { return _normalizedTime; }
    // Clamped to 0..1, then sampled there.
    void normalizedTime(float value);
    int animationCount() const { return static_cast<int>(_animations.size()); }

    // Poses every enabled track at `normalizedTime` (not clamped), in list order.
    void Sample(float normalizedTime);
    // Binds every track to `root` and resets it, and plays on from the current position.
    void OnStart(plat::SceneObject& root);
    void OnUpdate(const plat::FrameTime& time);

protected:
    // Only an enabled animation advances; an arrival may clear it (see arrivedAction).
    bool enabled = true;

private:
    // One pass towards the end (or the start); returns the frame time left for the next pass.
    float stepForward(float dt);
    float stepBack(float dt);
    // One end of the timeline as a pass reaches it: where it lies, the state and the stop bit of
    // arriving there, the event that tells of it, and where a ping-pong turns to.
    struct End {
        float at;
        int state;
        int stopBit;
        plat::SceneEvent<> AnimationInfo::*arrived;
        Direction bounce;
    };
    // Rests at the end, tells of a first arrival, then goes on as the wrap mode says; returns the
    // frame time left for the next pass.
    float arrive(const End& end, float leftover);
    float leftoverAfterArrival(float leftover) const;
};

} // namespace ZelvoEngine::Tween
