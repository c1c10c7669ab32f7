/*
 * Advances a stored animation by one frame and poses its tracks. OnUpdate picks scaled or unscaled
 * frame time and spends it in passes, each moving towards one end through stepForward or stepBack.
 * A pass that reaches an end goes through arrive, which settles the state, raises the event and
 * hands back unspent time. OnStart must come first, as it binds the tracks that Sample poses.
 */
#include "framework/tween/AnimationInfo.h"

#include "platform/engine/World.h"

#include <algorithm>
#include <limits>

namespace ZelvoEngine::Tween {

namespace {

bool stopsOn(ArrivedAction action, int bit) {
    return (static_cast<int>(action) & bit) != 0;
}

float frameTime(const plat::FrameTime& time, TimeMode mode) {
    return mode == TimeMode::Scaled ? time.deltaTime : time.unscaledDeltaTime;
}

} // namespace

void AnimationInfo::normalizedTime(float value) {
    _normalizedTime = std::clamp(value, 0.0f, 1.0f);
    Sample(_normalizedTime);
}

void AnimationInfo::Sample(float normalizedTime) {
    for (plat::StoredTrack& track : _animations) {
        if (track.enabled) {
            track.sample(normalizedTime);
        }
    }
}

void AnimationInfo::OnStart(plat::SceneObject& root) {
    // Clearing the state lets an animation already resting at its end announce that arrival again;
    // the position is kept.
    _state = 0;
    enabled = true;
    for (plat::StoredTrack& track : _animations) {
        track.bind(root);
        track.reset();
    }
}

void AnimationInfo::OnUpdate(const plat::FrameTime& time) {
    float dt = frameTime(time, timeMode);
    // With Loop, one second long, at 0.75 and dt 0.5, the first pass arrives with 0.25 left and
    // the second wraps to 0 and ends at 0.25. An arrival that clears enabled ends the loop with
    // time unspent.
    while (enabled && dt > std::numeric_limits<float>::denorm_min()) {
        dt = direction == Direction::Forward ? stepForward(dt) : stepBack(dt);
    }
}

float AnimationInfo::stepForward(float dt) {
    if (_normalizedTime < 1.0f) {
        _state = 0;
    } else if (wrapMode == WrapMode::Loop) {
        // The jump waits for the next pass, so the end pose stays when an arrival uses up the
        // frame.
        _normalizedTime = 0.0f;
        _state = 0;
    }
    const float t = _normalizedTime * _duration + dt;
    // A zero duration fails this test, so the division is never reached.
    if (t < _duration) {
        normalizedTime(t / _duration);
        return 0.0f;
    }
    return arrive({.at = 1.0f,
                   .state = 1,
                   .stopBit = static_cast<int>(ArrivedAction::StopOnForwardArrived),
                   .arrived = &AnimationInfo::_onForwardArrived,
                   .bounce = Direction::Back},
                  t - _duration);
}

float AnimationInfo::stepBack(float dt) {
    if (_normalizedTime > 0.0f) {
        _state = 0;
    } else if (wrapMode == WrapMode::Loop) {
        _normalizedTime = 1.0f;
        _state = 0;
    }
    const float t = _normalizedTime * _duration - dt;
    if (t > 0.0f) {
        normalizedTime(t / _duration);
        return 0.0f;
    }
    return arrive({.at = 0.0f,
                   .state = -1,
                   .stopBit = static_cast<int>(ArrivedAction::StopOnBackArrived),
                   .arrived = &AnimationInfo::_onBackArrived,
                   .bounce = Direction::Forward},
                  -t);
}

float AnimationInfo::arrive(const End& end, float leftover) {
    _normalizedTime = end.at;
    Sample(end.at);
    // Resting at an end, a later pass arrives there again without telling anyone.
    if (_state != end.state) {
        _state = end.state;
        // Settled before the event, so a handler calling OnStart can enable playback again.
        enabled = enabled && !stopsOn(arrivedAction, end.stopBit);
        (this->*end.arrived).invoke();
    }
    if (wrapMode == WrapMode::Clamp) {
        return 0.0f;
    }
    if (wrapMode == WrapMode::PingPong) {
        direction = end.bounce;
    }
    return leftoverAfterArrival(leftover);
}

float AnimationInfo::leftoverAfterArrival(float leftover) const {
    // A pass of no length would hand the whole frame back at every arrival, for ever: it uses the
    // frame up instead.
    return _duration > 0.0f ? leftover : 0.0f;
}

} // namespace ZelvoEngine::Tween
