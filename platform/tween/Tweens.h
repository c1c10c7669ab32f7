#pragma once
// The world's tween runner (world.require<plat::Tweens>()): plays float tweens and sequences
// and advances them once per frame in FramePhase::Animate, by the frame's scaled delta (or the
// real one for an `unscaled` tween). Handles are generation-checked ids, so a handle kept
// after its tween ended or was killed simply finds nothing.
//
// Timing rules:
// - Inside play() only the start value of a leading tween is applied (setter called with
//   `from`, or with the getter's value). Callbacks, completion and every later value happen
//   in the frame loop; so a tween of duration 0 sets its end value at the next advance.
// - A step that ends part-way through a frame hands the rest of that frame's time to the next
//   step, so a sequence keeps exact time however its steps fall on frames.
#include "platform/engine/FrameHook.h"
#include "platform/engine/SlotMap.h"
#include "platform/engine/WorldService.h"
#include "platform/tween/FloatTween.h"
#include "platform/tween/TweenSequence.h"

#include <memory>
#include <vector>

namespace plat {

class World;
struct FrameTime;

class Tweens : public OnDemandService {
public:
    explicit Tweens(World& world);

    SlotId play(FloatTween tween);
    SlotId play(TweenSequence sequence);
    // Ends the tween or sequence where it stands, without calling anything; a stale or empty
    // id is ignored.
    void kill(SlotId id);
    bool isPlaying(SlotId id) const { return table_.get(id) != nullptr; }
    std::size_t playingCount() const { return table_.size(); }

private:
    struct Entry {
        SlotId id;
        TweenSequence sequence;
        std::size_t step = 0;
        double elapsed = 0.0;
        bool begun = false;
        float start = 0.0f;
        bool dead = false;
    };

    void advance(const FrameTime& time);
    // Runs the entry for dt seconds; false once it has finished or ended.
    bool run(Entry& entry, double dt);
    void begin(Entry& entry, const TweenSequence::Step& step);
    void nextStep(Entry& entry);
    void finish(Entry& entry);

    World& world_;
    SlotMap<Entry> table_;
    std::vector<std::unique_ptr<Entry>> entries_;
    FrameHook hook_;
};

} // namespace plat
