#pragma once
// A playable action whose play and stop requests are the scene's callbacks (a style of
// VariantStyleObject plays one). It sits on a time line like every TimeControlBehavior, but its
// callbacks run at once.
#include "framework/timer/TimeControlBehavior.h"
#include "platform/ui/SceneEvent.h"

namespace ZelvoEngine::Core {

class FeedBackAction : public plat::Clonable<FeedBackAction, Timer::TimeControlBehavior> {
public:
    plat::SceneEvent<> onPlayEvent;
    plat::SceneEvent<> onStopEvent;

    void Play() { onPlayEvent.invoke(); }
    void Stop() { onStopEvent.invoke(); }
};

} // namespace ZelvoEngine::Core
