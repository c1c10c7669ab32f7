/*
 * Plays tweens and sequences through one loop, since a single tween is wrapped in a sequence of
 * its own. play() puts an Entry on the heap and its address in a slot table, whose id is the
 * caller's handle; the Animate hook then takes the entries through their steps. Ending an entry
 * only marks it dead and frees its id. The memory is released at the end of the pass, because a
 * setter or callback may kill the very entry that is running.
 */
#include "platform/tween/Tweens.h"

#include "platform/engine/World.h"

#include <algorithm>

namespace plat {

namespace {

// Frame steps are floats summed in doubles; a 0.5 s step must end in the frame that reaches
// 0.5 s, not one later by rounding.
constexpr double kTimeEpsilon = 1e-6;

// A target that was never set has no id and does not count as destroyed, so a tween without one
// plays on.
bool destroyed(const Ref<EngineObject>& target) {
    return target.id() && !target;
}

} // namespace

Tweens::Tweens(World& world)
    : world_(world), hook_(world, FramePhase::Animate, [this] { advance(world_.time()); }) {}

SlotId Tweens::play(FloatTween tween) {
    TweenSequence sequence;
    // Both are read here because append() below takes the tween by move.
    sequence.target = tween.target;
    sequence.unscaled = tween.unscaled;
    sequence.append(std::move(tween));
    return play(std::move(sequence));
}

SlotId Tweens::play(TweenSequence sequence) {
    auto owned = std::make_unique<Entry>();
    Entry& entry = *owned;
    entry.sequence = std::move(sequence);
    entry.id = table_.insert(&entry);
    entries_.push_back(std::move(owned));
    const auto& steps = entry.sequence.steps();
    if (!steps.empty() && steps.front().kind == TweenSequence::StepKind::Tween &&
        !destroyed(entry.sequence.target) && !destroyed(steps.front().target)) {
        begin(entry, steps.front());
    }
    return entry.id;
}

void Tweens::kill(SlotId id) {
    if (Entry* entry = table_.get(id)) {
        finish(*entry);
    }
}

void Tweens::finish(Entry& entry) {
    entry.dead = true;
    table_.erase(entry.id);
}

void Tweens::advance(const FrameTime& time) {
    // Tweens played during this pass (from a callback) start moving next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A callback may play another tween and make entries_ reallocate: the index stays good,
        // and this refers to the heap object, not to the vector's slot.
        Entry& entry = *entries_[i];
        if (entry.dead) {
            continue;
        }
        const float dt = entry.sequence.unscaled ? time.unscaledDeltaTime : time.deltaTime;
        // An entry killed from its own callback also returns false, but its id has been erased
        // already.
        if (!run(entry, dt) && !entry.dead) {
            finish(entry);
        }
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

bool Tweens::run(Entry& entry, double dt) {
    auto& steps = entry.sequence.steps();
    while (entry.step < steps.size()) {
        const TweenSequence::Step& step = steps[entry.step];
        if (destroyed(entry.sequence.target) || destroyed(step.target)) {
            return false;
        }
        if (!entry.begun) {
            begin(entry, step);
            if (entry.dead) {
                return false;
            }
        }
        if (step.kind == TweenSequence::StepKind::Callback) {
            step.callback();
            if (entry.dead) {
                return false;
            }
            nextStep(entry);
            continue;
        }
        const double left = step.duration - entry.elapsed;
        const bool ends = dt + kTimeEpsilon >= left;
        entry.elapsed = ends ? step.duration : entry.elapsed + dt;
        if (step.kind == TweenSequence::StepKind::Tween) {
            const FloatTween& tween = step.tween;
            const float t = step.duration > 0.0 ? static_cast<float>(entry.elapsed / step.duration) : 1.0f;
            // The last step sets `to` itself, so easing and rounding leave no remainder.
            tween.setter(ends ? tween.to : entry.start + (tween.to - entry.start) * applyEase(tween.ease, t));
            if (entry.dead) {
                return false;
            }
        }
        if (!ends) {
            return true;
        }
        // With 0.4 s of a 0.5 s wait elapsed and dt 0.25, left is 0.1 and the next step gets 0.15
        // s. The floor at 0 is for a step that the epsilon ends slightly early, where the
        // difference is negative.
        dt = std::max(0.0, dt - left);
        nextStep(entry);
    }
    if (entry.sequence.onComplete && !destroyed(entry.sequence.target)) {
        entry.sequence.onComplete();
    }
    return false;
}

void Tweens::begin(Entry& entry, const TweenSequence::Step& step) {
    entry.begun = true;
    if (step.kind != TweenSequence::StepKind::Tween) {
        return;
    }
    const FloatTween& tween = step.tween;
    // Without a `from`, the value is read when the step begins, so a later tween starts from
    // wherever the earlier steps left it.
    entry.start = tween.from ? *tween.from : tween.getter();
    tween.setter(entry.start);
}

void Tweens::nextStep(Entry& entry) {
    ++entry.step;
    entry.elapsed = 0.0;
    entry.begun = false;
}

} // namespace plat
