#include "framework/timer/TimeControllerElement.h"

#include "framework/timer/ParentChain.h"
#include "framework/timer/TimeController.h"
#include "framework/timer/TimeKeeper.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <fmt/format.h>

namespace ZelvoEngine::Timer {

namespace {

const TimeControllerElement* parentOf(const TimeControllerElement& element) {
    return element.timeLineParent.get();
}

// Elapsed time is summed in double: a hundred and twenty float steps of 1/120 s make a second.
plat::Routine waitOn(plat::Ref<TimeControllerElement> element, float sec) {
    double elapsed = 0.0;
    while (elapsed < sec) {
        co_await plat::endOfFrame();
        const TimeControllerElement* alive = element.get();
        if (alive == nullptr) {
            co_return;
        }
        elapsed += alive->deltaTime();
    }
}

} // namespace

float TimeControllerElement::deltaTime() const {
    const TimeControllerElement& top = topmost();
    const TimeKeeper& keeper = *TimeKeeper::Instance();
    const TimeController* group = keeper.getTimeController(top._groupName);
    const float groupScale = group != nullptr ? group->chainScale(keeper) : 1.0f;
    return world().time().deltaTime * groupScale * top.timeScale;
}

const TimeControllerElement& TimeControllerElement::topmost() const {
    const TimeControllerElement* top = this;
    if (walkUp(*this, parentOf, [&top](const TimeControllerElement& element) { top = &element; })) {
        return *top;
    }
    const auto chain = chainBeforeRing(*this, parentOf);
    if (!ringReported_) {
        ringReported_ = true;
        plat::logLine(
            fmt::format("TimeControllerElement on \"{}\": its parent elements form a cycle; the one on "
                        "\"{}\" is taken as the top of the chain",
                        object().name(), chain.back()->object().name()));
    }
    return *chain.back();
}

int TimeControllerElement::customParent(int pValue, std::string_view /*label*/) const {
    return clampToGroupIndex(world(), pValue);
}

plat::Routine TimeControllerElement::WaitForSeconds(float sec) {
    return waitOn(plat::Ref<TimeControllerElement>(this), sec);
}

plat::Routine TimeControllerElement::WaitCustom::WaitForSeconds(float sec) const {
    return waitOn(time, sec);
}

} // namespace ZelvoEngine::Timer
