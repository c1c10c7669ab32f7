#include "framework/timer/TimeController.h"

#include "framework/timer/ParentChain.h"
#include "framework/timer/TimeKeeper.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"

#include <fmt/format.h>

namespace ZelvoEngine::Timer {

float TimeController::getDeltaTime() const {
    return deltaTime() * chainScale(*TimeKeeper::Instance());
}

float TimeController::chainScale(const TimeKeeper& keeper) const {
    // Without a ring a chain holds each listed group at most once: one parent more means a ring.
    const std::size_t mostParents = keeper.timerGroup.size();
    float scale = timScale;
    std::size_t parents = 0;
    for (const TimeController* group = this; (group = keeper.getTimeController(group->_parent)) != nullptr;
         ++parents) {
        if (parents == mostParents) {
            return ringScale(keeper);
        }
        scale *= group->timScale;
    }
    return scale;
}

float TimeController::deltaTime() const {
    return world().time().deltaTime;
}

float TimeController::ringScale(const TimeKeeper& keeper) const {
    const auto chain = chainBeforeRing(
        *this, [&keeper](const TimeController& group) { return keeper.getTimeController(group._parent); });
    if (!ringReported_) {
        ringReported_ = true;
        plat::logLine(
            fmt::format("TimeController \"{}\": its parent groups form a cycle; \"{}\" is taken as the top "
                        "of the chain",
                        nameGroup, chain.back()->nameGroup));
    }
    float scale = 1.0f;
    for (const TimeController* group : chain) {
        scale *= group->timScale;
    }
    return scale;
}

int TimeController::customParent(int pValue, std::string_view /*label*/) const {
    return clampToGroupIndex(world(), pValue);
}

int clampToGroupIndex(plat::World& world, int pValue) {
    const TimeKeeper* keeper = world.findFirst<TimeKeeper>();
    const int count = keeper != nullptr ? static_cast<int>(keeper->getAllTimerName().size()) : 1;
    return pValue < count ? pValue : count - 1;
}

} // namespace ZelvoEngine::Timer
