#include "framework/timer/TimeControlBehavior.h"

#include "framework/timer/TimeKeeper.h"
#include "platform/engine/SceneObject.h"

namespace ZelvoEngine::Timer {

TimeControllerElement& TimeControlBehavior::time() {
    if (!_time) {
        _time = object().getComponent<TimeControllerElement>();
    }
    if (!_time) {
        auto& element = object().addComponent<TimeControllerElement>();
        element._groupName = TimeKeeper::Instance()->getTimeLineIndex("Global");
        _time = element;
    }
    return *_time;
}

TimeControllerElement& TimeControlBehavior::timeRaw() {
    if (!_time) {
        _time = object().addComponent<TimeControllerElement>();
    }
    return *_time;
}

} // namespace ZelvoEngine::Timer
