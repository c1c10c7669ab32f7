/*
 * Looks groups up by name and hands out their one-based index, which is a position in the list and
 * not a lasting identity. Erasing an entry therefore moves every later group down by one. Searches
 * run from the front, so the earliest of two equal names wins, and they pass over entries whose
 * controller is gone.
 */
#include "framework/timer/TimeKeeper.h"

#include <algorithm>

namespace ZelvoEngine::Timer {

std::vector<std::string> TimeKeeper::getAllTimerName() const {
    std::vector<std::string> names;
    names.reserve(timerGroup.size() + 1);
    names.emplace_back(kRootName);
    for (const plat::Ref<TimeController>& group : timerGroup) {
        // A group of an unloaded scene has no name left; its entry still holds its index.
        const TimeController* controller = group.get();
        // The empty name keeps positions aligned with indices: A, a destroyed group and B give
        // Root, A, "", B, so B is still 3.
        names.push_back(controller != nullptr ? controller->nameGroup : std::string());
    }
    return names;
}

void TimeKeeper::addTimerGroup(TimeController* pController) {
    if (pController == nullptr) {
        return;
    }
    const plat::Ref<TimeController> entry(pController);
    if (std::find(timerGroup.begin(), timerGroup.end(), entry) == timerGroup.end()) {
        timerGroup.push_back(entry);
    }
}

void TimeKeeper::removeTimerGroup(TimeController* pController) {
    const plat::Ref<TimeController> entry(pController);
    if (auto it = std::find(timerGroup.begin(), timerGroup.end(), entry); it != timerGroup.end()) {
        timerGroup.erase(it);
    }
}

int TimeKeeper::getTimeLineIndex(const std::string& pString) const {
    for (std::size_t i = 0; i < timerGroup.size(); ++i) {
        const TimeController* controller = timerGroup[i].get();
        if (controller != nullptr && controller->nameGroup == pString) {
            // Index 0 belongs to the root entry, so slot 2 is returned as 3.
            return static_cast<int>(i) + 1;
        }
    }
    return 1;
}

TimeController* TimeKeeper::getTimer(const std::string& pGroup) const {
    for (const plat::Ref<TimeController>& group : timerGroup) {
        TimeController* controller = group.get();
        if (controller != nullptr && controller->nameGroup == pGroup) {
            return controller;
        }
    }
    // Unlike getTimeLineIndex, an unknown name does not fall back to the first group.
    return nullptr;
}

} // namespace ZelvoEngine::Timer
