#pragma once
// Answers a stroke that did not pass the level: a soft miss sound and a short vibration, each
// behind its switch in the sound manager. It compares the level's count of missed strokes in the
// late step, after the frame's stroke work, with the count it saw last.
#include "platform/engine/Component.h"

namespace Kyrron {

class LevelManager;

class MissFeedback : public plat::Clonable<MissFeedback> {
public:
    plat::Ref<LevelManager> level;

    void visitRefs(plat::RefVisitor& v) override { v(level); }

protected:
    void onLateStep() override;

private:
    int seenMisses_ = 0;
};

} // namespace Kyrron
