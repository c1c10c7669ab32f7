#pragma once
// One named time group: its frame time is its parent group's frame time times its own scale
// (the engine's frame time at the top), so slowing a group slows every group and time line under
// it. Parent links are group indices into TimeKeeper::getAllTimerName().
#include "platform/engine/Component.h"

#include <string>
#include <string_view>

namespace ZelvoEngine::Timer {

class TimeKeeper;

class TimeController : public plat::Clonable<TimeController> {
public:
    std::string nameGroup;
    // Group index of the parent group; 0 = no parent.
    int _parent = 0;
    float timScale = 1.0f;

    float TimScale() const { return timScale; }
    void TimScale(float value) { timScale = value; }

    // The group's frame time. Parent links that come back to a group already in the chain end the
    // chain there (reported once in the debug log).
    float getDeltaTime() const;
    // The engine's frame time, not scaled by the group.
    float deltaTime() const;
    // The product of the scales from this group up its chain of parents in `keeper`.
    float chainScale(const TimeKeeper& keeper) const;

    // The value check of the parent field: at most the last group index of the keeper in the
    // loaded scenes; no lower bound. `label` is the editor's display label and is not read.
    int customParent(int pValue, std::string_view label) const;

private:
    float ringScale(const TimeKeeper& keeper) const;

    mutable bool ringReported_ = false;
};

// The clamp shared by groups and time lines: below the length of the name list of the keeper in
// the loaded scenes (a scene without one has only the root entry).
int clampToGroupIndex(plat::World& world, int pValue);

} // namespace ZelvoEngine::Timer
