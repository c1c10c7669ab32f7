/*
 * Holds no state; each activation hook invokes its matching event.
 */
#include "framework/ui/EventBehaviour.h"

void EventBehaviour::onActivated() {
    onEnableEvent.invoke();
}

void EventBehaviour::onDeactivated() {
    onDisableEvent.invoke();
}
