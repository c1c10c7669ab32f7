#pragma once
// The one registry of time groups. A group is addressed by its group index into
// getAllTimerName(): 0 is the fixed entry "Root" (no group), k >= 1 the k-th entry of timerGroup.
// The list is what the scene stored; while the game runs nothing registers by itself, so a keeper
// that Instance() has to make knows no group and every time line runs on engine time.
#include "framework/core/PersistentSingleton.h"
#include "framework/timer/TimeController.h"

#include <string>
#include <vector>

namespace ZelvoEngine::Timer {

class TimeKeeper : public plat::Clonable<TimeKeeper, Core::PersistentSingleton<TimeKeeper>> {
public:
    static constexpr const char* kRootName = "Root";

    std::vector<plat::Ref<TimeController>> timerGroup;

    std::vector<std::string> getAllTimerName() const;
    // Adding a controller already listed (or none) changes nothing.
    void addTimerGroup(TimeController* pController);
    // Removes the first occurrence; a controller not listed changes nothing.
    void removeTimerGroup(TimeController* pController);
    // The group index of the first group of that name; 1 (the first group) when none has it.
    int getTimeLineIndex(const std::string& pString) const;
    TimeController* getTimer(const std::string& pGroup) const;
    // Empty outside 1..count, and for a group whose object has been destroyed. Inline: a time
    // line calls it once for every group up its chain, every time it reads its frame time.
    TimeController* getTimeController(int pGroup) const {
        if (pGroup <= 0 || static_cast<std::size_t>(pGroup) > timerGroup.size()) {
            return nullptr;
        }
        return timerGroup[static_cast<std::size_t>(pGroup) - 1].get();
    }

    void visitRefs(plat::RefVisitor& visit) override { visit(timerGroup); }
};

} // namespace ZelvoEngine::Timer
