#pragma once
// The part of the design screen that the game's own controls may use: the whole screen less the
// strips that something outside the game covers (the ad network's banner along the bottom, a
// phone's notch along the top and its home indicator along the bottom).
// Screens read it when they are laid out, so a control never lies where a tap would reach the
// banner instead. The strips are reserved whether or not the banner is drawn yet, so the layout
// is the same in a window and headless, before and after the banner loads.
#include "platform/engine/WorldService.h"
#include "platform/ui/UiRect.h"

namespace plat {

class World;

class SafeArea : public OnDemandService {
public:
    explicit SafeArea(World&) {}

    UiRect rect() const;
    // Each keeps the larger of what is reserved already along its edge and `height` (design
    // pixels); the two edges together never take more than the screen.
    void reserveTop(float height);
    void reserveBottom(float height);

private:
    float top_ = 0.0f;
    float bottom_ = 0.0f;
};

} // namespace plat
