/*
 * Moves a position between 0 and 1 along the timeline, poses the tracks there and raises an event
 * on reaching an end. OnUpdate spends the frame time in passes: each step either uses it up inside
 * the timeline or returns what is left after an end. Direction and enabled are read again before
 * every pass, because an arrival can change both.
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
    _state = 0;
    enabled = true;
    for (plat::StoredTrack& track : _animations) {
        track.bind(root);
        track.reset();
    }
}

void AnimationInfo::OnUpdate(const plat::FrameTime& time) {
    float dt = frameTime(time, timeMode);
    while (enabled && dt > std::numeric_limits<float>::denorm_min()) {
        dt = direction == Direction::Forward ? stepForward(dt) : stepBack(dt);
    }
}

float AnimationInfo::stepForward(float dt) {
    if (_normalizedTime < 1.0f) {
        // Loop wraps at the start of the next pass, not on arrival, so the end pose is sampled and
        // stays visible if no time is left.
        _state = 0;
    } else if (wrapMode == WrapMode::Loop) {
        _normalizedTime = 0.0f;
        _state = 0;
    }
    // With a duration of 0.5, a position of 0.8 and dt 0.3, t is 0.7: the end is reached and 0.2
    // is left, which a loop turns into position 0.4. A zero duration never gets as far as the
    // division, since t is then dt and not below 0.
    const float t = _normalizedTime * _duration + dt;
    if (t < _duration) {
        _normalizedTime = std::clamp(t / _duration, 0.0f, 1.0f);
        Sample(_normalizedTime);
        return 0.0f;
    }
    _normalizedTime = 1.0f;
    Sample(1.0f);
    // The state lets a clamped animation that keeps playing at its end raise the event once, not
    // every frame. State and enabled are set before the call, so a handler sees the arrival
    // already recorded.
    if (_state != 1) {
        _state = 1;
        enabled = enabled && !stopsOn(arrivedAction, 1);
        _onForwardArrived.invoke();
    }
    if (wrapMode == WrapMode::Clamp) {
        return 0.0f;
    }
    if (wrapMode == WrapMode::PingPong) {
        direction = Direction::Back;
    }
    return leftoverAfterArrival(t - _duration);
}

float AnimationInfo::stepBack(float dt) {
    if (_normalizedTime > 0.0f) {
        _state = 0;
    } else if (wrapMode == WrapMode::Loop) {
        _normalizedTime = 1.0f;
        _state = 0;
    }
    // At duration 2, position 0.1 and dt 0.5, t is -0.3, so 0.3 is left for the next pass.
    const float t = _normalizedTime * _duration - dt;
    if (t > 0.0f) {
        _normalizedTime = std::clamp(t / _duration, 0.0f, 1.0f);
        Sample(_normalizedTime);
        return 0.0f;
    }
    _normalizedTime = 0.0f;
    Sample(0.0f);
    if (_state != -1) {
        _state = -1;
        enabled = enabled && !stopsOn(arrivedAction, 2);
        _onBackArrived.invoke();
    }
    if (wrapMode == WrapMode::Clamp) {
        return 0.0f;
    }
    if (wrapMode == WrapMode::PingPong) {
        direction = Direction::Forward;
    }
    return leftoverAfterArrival(-t);
}

float AnimationInfo::leftoverAfterArrival(float leftover) const {
    // A pass of no length would hand the whole frame back at every arrival, for ever: it uses the
    // frame up instead.
    return _duration > 0.0f ? leftover : 0.0f;
}

} // namespace ZelvoEngine::Tween
