#pragma once
// Runs every timed routine of a world. Each started routine gets a state record that its
// whole nest of coroutines shares; the wait lists hold generation-checked ids, so a routine
// stopped while it waits is simply not found when its turn comes.
#include "platform/engine/Routine.h"
#include "platform/engine/SlotMap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

class Component;
struct FrameTime;

struct RoutineHandle {
    SlotId id;
    explicit operator bool() const { return static_cast<bool>(id); }
};

struct RoutineState {
    Routine root;
    co::coroutine_handle<> leaf;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    SlotId id;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;
    std::uint64_t waitingSinceFrame = 0;
    bool running = false;
    bool stopped = false;
    std::size_t slot = 0;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait. An empty handle if it ended there.
    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    bool isRunning(RoutineHandle handle) const;
    void stopAllOf(Component& owner);

    // Frame steps: next-frame and timed waits, then (later in the frame) end-of-frame waits.
    void resumeFrameWaits();
    void resumeEndOfFrameWaits();

    std::size_t count() const { return states_.size(); }

    // Called by the awaitables.
    void park(RoutineState& state, RoutineWait wait);

private:
    void resume(SlotId id);
    void finish(RoutineState& state);
    void resumeDueTimed(std::vector<SlotId>& list, bool gameTime);

    const FrameTime& time_;
    SlotMap<RoutineState> table_;
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::vector<SlotId> nextFrame_;
    std::vector<SlotId> gameTimed_;
    std::vector<SlotId> realTimed_;
    std::vector<SlotId> endOfFrame_;
    std::vector<SlotId> scratch_;
};

} // namespace plat
