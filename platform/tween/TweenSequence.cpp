/*
 * Flattens what is appended into one list of steps. A tween with delay 0.2, duration 1 and an
 * onComplete becomes Wait 0.2, Tween 1, Callback.
 */
#include "platform/tween/TweenSequence.h"

#include <algorithm>
#include <cassert>

namespace plat {

TweenSequence& TweenSequence::append(FloatTween tween) {
    assert(tween.setter && "TweenSequence::append: a tween needs a setter");
    assert((tween.from || tween.getter) && "TweenSequence::append: a tween needs a start value or a getter");
    if (tween.delay > 0.0f) {
        appendInterval(tween.delay);
    }
    // Target and onComplete are taken out before the tween is moved into its step. The callback
    // step carries the same guard, so a destroyed target also silences the completion.
    Ref<EngineObject> guard = tween.target;
    std::function<void()> done = std::move(tween.onComplete);
    const double duration = std::max(0.0f, tween.duration);
    steps_.push_back(
        {.kind = StepKind::Tween, .duration = duration, .tween = std::move(tween), .target = guard});
    if (done) {
        steps_.push_back({.kind = StepKind::Callback, .callback = std::move(done), .target = guard});
    }
    return *this;
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
    steps_.push_back({.kind = StepKind::Wait, .duration = std::max(0.0f, seconds)});
    return *this;
}

TweenSequence& TweenSequence::appendCallback(std::function<void()> callback) {
    steps_.push_back({.kind = StepKind::Callback, .callback = std::move(callback)});
    return *this;
}

} // namespace plat
