#pragma once
// Base of every component drawn over the world in screen space (the UI layer). Its canvas units
// are design pixels, origin top-left, y down (so positive angles turn clockwise on screen). The
// renderer draws the active ones after the world, in ascending sortingOrder, ties in tree order.
#include "platform/engine/Component.h"
#include "platform/render/Canvas.h"

namespace plat {

class ScreenRenderable : public Component {
public:
    int sortingOrder = 0;
    virtual void draw(Canvas& canvas) const = 0;
};

} // namespace plat
