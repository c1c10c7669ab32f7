/*
 * Runs the steps in order on one routine, whose handle lets play() cancel a run before starting
 * another and lets stop() and isPlaying() find it.
 */
#include "platform/feedback/FeedbackSequence.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace plat {

void FeedbackSequence::play() {
    stopRoutine(run_);
    run_ = startRoutine(run());
}

// Effects are told to stop even if the run never reached their step, so they must tolerate a stop
// without a play.
void FeedbackSequence::stop() {
    stopRoutine(run_);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].effect) {
            steps[i].effect->stop(*this, transform().position(), 1.0f);
        }
    }
}

bool FeedbackSequence::isPlaying() const {
    return run_ && world().routines().isRunning(run_);
}

Routine FeedbackSequence::run() {
    // By index: a step may add steps to the sequence it belongs to.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Without a positive delay the routine does not suspend: with delays 0.1, 0, the second
        // step follows the first at once.
        if (steps[i].delay > 0.0f) {
            co_await waitSeconds(steps[i].delay);
        }
        if (steps[i].action) {
            steps[i].action();
        }
        if (steps[i].effect) {
            steps[i].effect->play(*this, transform().position(), 1.0f);
        }
    }
}

} // namespace plat
