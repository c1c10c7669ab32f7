#pragma once
// A component holding an ordered list of feedback steps (a flash, a shake, later a sound) that
// play() runs on a timed routine: each step waits its delay in game time after the previous one,
// then runs. Playing again restarts from the first step. Like every routine, a run stops when
// the sequence's object is deactivated, and a sequence on an inactive object does not play.
//     auto& feedback = button.addComponent<plat::FeedbackSequence>();
//     feedback.steps.push_back({.action = [] { /* at once */ }});
//     feedback.steps.push_back({.delay = 0.1f, .action = [] { /* 0.1 s later */ }});
// A step may instead (or as well) carry an effect object, which also hears the sequence stop.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/feedback/FeedbackStep.h"

#include <functional>
#include <memory>
#include <vector>

namespace plat {

class FeedbackSequence : public Clonable<FeedbackSequence> {
public:
    struct Step {
        float delay = 0.0f;
        std::function<void()> action{};
        std::shared_ptr<FeedbackStep> effect{};
    };

    std::vector<Step> steps;

    FeedbackSequence() = default;
    // A copy has the steps, not a run in progress.
    FeedbackSequence(const FeedbackSequence& other) : Clonable<FeedbackSequence>(other), steps(other.steps) {}

    void play();
    // Ends a run in progress, then lets every step's effect undo what it started.
    void stop();
    bool isPlaying() const;

private:
    Routine run();

    RoutineHandle run_;
};

} // namespace plat
