#pragma once
// A button that also plays its click feedback (a sequence of effects) on every click, and that
// takes no clicks while a panel it is on is closing.
#include "platform/engine/Ref.h"
#include "platform/feedback/FeedbackSequence.h"
#include "platform/ui/UiButton.h"

namespace ZelvoEngine {

class ZvButton : public plat::Clonable<ZvButton, plat::UiButton> {
public:
    plat::Ref<plat::FeedbackSequence> OnClickFeedBack;

    bool acceptsClicks() const override;
    void click() override;

    void visitRefs(plat::RefVisitor& visit) override { visit(OnClickFeedBack); }
};

} // namespace ZelvoEngine
