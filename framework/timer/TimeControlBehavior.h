#pragma once
// The base of components that run on their object's time line: `time` finds the object's element
// or adds one in the group named "Global".
#include "framework/timer/TimeControllerElement.h"
#include "platform/engine/Component.h"

namespace ZelvoEngine::Timer {

class TimeControlBehavior : public plat::Component {
public:
    // The cached element, else the element already on the object, else a new one in the group
    // that TimeKeeper::getTimeLineIndex gives for "Global" (the first group when none has that name).
    TimeControllerElement& time();
    // The cached element, else a new one with no group; it does not look for one on the object.
    TimeControllerElement& timeRaw();

    void visitRefs(plat::RefVisitor& visit) override { visit(_time); }

private:
    plat::Ref<TimeControllerElement> _time;
};

} // namespace ZelvoEngine::Timer
