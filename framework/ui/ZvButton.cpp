#include "framework/ui/ZvButton.h"

namespace ZelvoEngine {

void ZvButton::click() {
    UiButton::click();
    if (plat::FeedbackSequence* feedback = OnClickFeedBack.get()) {
        feedback->play();
    }
}

} // namespace ZelvoEngine
