#pragma once
// Turns its object's activation changes into the scene's callbacks.
#include "platform/engine/Component.h"
#include "platform/ui/SceneEvent.h"

class EventBehaviour : public plat::Clonable<EventBehaviour> {
public:
    plat::SceneEvent<> onEnableEvent;
    plat::SceneEvent<> onDisableEvent;

protected:
    void onActivated() override;
    void onDeactivated() override;
};
