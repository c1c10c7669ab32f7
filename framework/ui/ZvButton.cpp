#include "framework/ui/ZvButton.h"

#include "framework/ui/UIElement.h"
#include "platform/engine/SceneObject.h"

namespace ZelvoEngine {

// A control on its way out must not act again: two quick taps on Next would pass two levels.
bool ZvButton::acceptsClicks() const {
    if (!UiButton::acceptsClicks()) {
        return false;
    }
    for (const plat::SceneObject* o = &object(); o != nullptr; o = o->parent()) {
        for (const UI::UIElement* panel : o->getComponents<UI::UIElement>()) {
            if (panel->isClosing()) {
                return false;
            }
        }
    }
    return true;
}

void ZvButton::click() {
    UiButton::click();
    if (plat::FeedbackSequence* feedback = OnClickFeedBack.get()) {
        feedback->play();
    }
}

} // namespace ZelvoEngine
