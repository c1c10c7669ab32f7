#pragma once
// Free guidance on the first levels: until the player first draws there, a hand draws the
// level's stroke in a loop with a one-line caption, without any hint. Taps on the controls and
// the panels leave it be (a new player may look at the settings or the level list first). It
// gives way at once when the hint's own hand shows or the level is passed (a skip passes it
// without a touch).
#include "platform/engine/Component.h"

namespace Kyrron {

class LevelManager;

class FirstStrokeGuide : public plat::Clonable<FirstStrokeGuide> {
public:
    // The last level number that shows the guide.
    static constexpr int kLastGuidedLevel = 3;
    static constexpr const char* kCaption = "Draw one line through every dot";

    plat::Ref<LevelManager> level;
    // The hand and the caption, shown while the guide runs.
    plat::Ref<plat::SceneObject> guide;

    bool showing() const;

    void visitRefs(plat::RefVisitor& v) override;

protected:
    void onFirstFrame() override;
    void onStep() override;

private:
    bool givesWay(const LevelManager& controller) const;
};

} // namespace Kyrron
