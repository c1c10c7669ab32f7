/*
 * Starts routines, files them in a list by the kind of wait, and resumes them when it is due.
 * Control enters a coroutine only through resume(), and comes back when the coroutine parks itself
 * or its root ends. Ids in the wait lists are looked up again before use, so finish() need not
 * search those lists.
 */
#include "platform/engine/RoutineScheduler.h"

#include "platform/engine/Component.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace plat {

namespace {
// Game time is a sum of float steps; a wait of exactly 1 s must not miss the frame that
// reaches it by rounding.
constexpr double kTimeEpsilon = 1e-7;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    // Ids go first, so a lookup made while the coroutine frames are being destroyed finds nothing.
    for (auto& state : states_) {
        table_.erase(state->id);
    }
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    // Creation hooks may start routines: the component is not activated yet, but its object is
    // active, and the routine stops with the object like any other.
    if (!routine || owner.isDoomed() || !owner.isCreated() || !owner.object().activeInHierarchy()) {
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.root = std::move(routine);
    s.owner = &owner;
    s.scheduler = this;
    s.root.handle().promise().state = &s;
    s.leaf = s.root.handle();
    s.id = table_.insert(&s);
    s.slot = states_.size();
    states_.push_back(std::move(state));

    auto& own = owner.routines_;
    // Drops the ids of routines that have ended, so the owner's list does not grow with each
    // start.
    std::erase_if(own, [this](SlotId id) { return table_.get(id) == nullptr; });
    own.push_back(s.id);

    // Copied because resume() may finish the routine and free its record, after which s must not
    // be used.
    const SlotId id = s.id;
    resume(id);
    return isRunning({id}) ? RoutineHandle{id} : RoutineHandle{};
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    const RoutineState* state = table_.get(handle.id);
    return state != nullptr && !state->stopped;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    RoutineState* state = table_.get(handle.id);
    if (state == nullptr) {
        return;
    }
    state->stopped = true;
    // A routine that stops itself (or its own object) is torn down once it has suspended.
    if (!state->running) {
        finish(*state);
    }
}

void RoutineScheduler::stopAllOf(Component& owner) {
    std::vector<SlotId> ids;
    // The list is emptied before stopping, so changes to the owner's list during the loop do not
    // disturb it.
    ids.swap(owner.routines_);
    for (SlotId id : ids) {
        stop({id});
    }
}

void RoutineScheduler::park(RoutineState& state, RoutineWait wait) {
    state.wait = wait.kind;
    // Together with the frame checks, this makes even a wait of zero seconds last until a later
    // frame.
    state.waitingSinceFrame = time_.frameCount;
    switch (wait.kind) {
    case WaitKind::NextFrame:
        nextFrame_.push_back(state.id);
        break;
    case WaitKind::GameSeconds:
        state.wakeAt = time_.time + wait.seconds;
        gameTimed_.push_back(state.id);
        break;
    case WaitKind::RealSeconds:
        state.wakeAt = time_.unscaledTime + wait.seconds;
        realTimed_.push_back(state.id);
        break;
    case WaitKind::EndOfFrame:
        endOfFrame_.push_back(state.id);
        break;
    case WaitKind::None:
        break;
    }
}

void RoutineScheduler::resume(SlotId id) {
    RoutineState* state = table_.get(id);
    if (state == nullptr) {
        return;
    }
    state->wait = WaitKind::None;
    // While this is set, stop() only marks the record, because destroying a coroutine frame that
    // is executing would be undefined behaviour.
    state->running = true;
    state->leaf.resume();
    state->running = false;
    if (state->stopped || !state->leaf) {
        finish(*state);
    }
}

void RoutineScheduler::finish(RoutineState& state) {
    table_.erase(state.id);
    // Read before the assignment below, which can free the finished record. The last record fills
    // the gap: finishing slot 1 of 4 moves the record from slot 3 into slot 1 and updates its
    // slot.
    const std::size_t slot = state.slot;
    if (slot + 1 != states_.size()) {
        states_[slot] = std::move(states_.back());
        states_[slot]->slot = slot;
    }
    // Destroys the coroutine frames, nested ones included.
    states_.pop_back();
}

void RoutineScheduler::resumeFrameWaits() {
    scratch_.clear();
    // Swapping leaves the wait list empty, so a routine that parks again during the pass joins the
    // new list and is not visited twice.
    scratch_.swap(nextFrame_);
    for (SlotId id : scratch_) {
        const RoutineState* state = table_.get(id);
        if (state != nullptr && state->waitingSinceFrame < time_.frameCount) {
            resume(id);
        } else if (state != nullptr) {
            nextFrame_.push_back(id);
        }
    }
    resumeDueTimed(gameTimed_, true);
    resumeDueTimed(realTimed_, false);
}

void RoutineScheduler::resumeDueTimed(std::vector<SlotId>& list, bool gameTime) {
    const double now = gameTime ? time_.time : time_.unscaledTime;
    scratch_.clear();
    scratch_.swap(list);
    for (SlotId id : scratch_) {
        const RoutineState* state = table_.get(id);
        if (state == nullptr) {
            continue;
        }
        // With wakeAt at 1.0 and now at 0.99999995, adding the tolerance gives 1.00000005 and the
        // routine resumes in this frame.
        if (state->waitingSinceFrame < time_.frameCount && now + kTimeEpsilon >= state->wakeAt) {
            resume(id);
        } else {
            list.push_back(id);
        }
    }
}

// There is no frame check here: a routine that parked earlier in the same frame resumes now, and
// one that parks again during the pass waits for the next call.
void RoutineScheduler::resumeEndOfFrameWaits() {
    scratch_.clear();
    scratch_.swap(endOfFrame_);
    for (SlotId id : scratch_) {
        resume(id);
    }
}

} // namespace plat
