#pragma once
// An effect that a feedback sequence plays as one of its steps (a sound, a haptic). It is
// authored data shared by the copies of a sequence, so it keeps no state of its own: the
// sequence it plays in is passed to it, with the position and the attenuation of the play.
#include <glm/vec3.hpp>

namespace plat {

class FeedbackSequence;

class FeedbackStep {
public:
    virtual ~FeedbackStep() = default;
    virtual void play(FeedbackSequence& sequence, glm::vec3 position, float attenuation) = 0;
    // When the sequence is stopped; most effects have nothing to undo.
    virtual void stop(FeedbackSequence& /*sequence*/, glm::vec3 /*position*/, float /*attenuation*/) {}
};

} // namespace plat
