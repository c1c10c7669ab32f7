#pragma once
// The time line of one scene object: it runs in a group (a group index, 0 = none) at its own
// scale, or, with a parent element, exactly on its parent's time. Waits measured in this time are
// timed routines:
//     co_await element.WaitForSeconds(1.0f);   // two seconds of engine time in a group at 0.5
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <string_view>

namespace ZelvoEngine::Timer {

class TimeControllerElement : public plat::Clonable<TimeControllerElement> {
public:
    // Group index of the element's group; 0 = no group.
    int _groupName = 0;
    plat::Ref<TimeControllerElement> timeLineParent;
    float timeScale = 1.0f;

    float TimeScale() const { return timeScale; }
    void TimeScale(float value) { timeScale = value; }

    // The frame time of the topmost element of the parent chain: its group's frame time (the
    // engine's without a group) times its own scale. A chain that comes back to an element already
    // in it ends there (reported once in the debug log).
    float deltaTime() const;

    // The value check of the group field (see TimeController::customParent).
    int customParent(int pValue, std::string_view label) const;

    // Finishes once `sec` seconds of this element's time have passed, read at the end of every
    // frame; at once for 0 or less. A wait whose element is destroyed ends, as there is no time
    // line left to measure.
    plat::Routine WaitForSeconds(float sec);

    // The same wait for the element it holds.
    class WaitCustom {
    public:
        plat::Ref<TimeControllerElement> time;

        plat::Routine WaitForSeconds(float sec) const;
    };

    void visitRefs(plat::RefVisitor& visit) override { visit(timeLineParent); }

private:
    const TimeControllerElement& topmost() const;

    mutable bool ringReported_ = false;
};

} // namespace ZelvoEngine::Timer
