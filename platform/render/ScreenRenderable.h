#pragma once
// Base of every component drawn over the world in screen space (the UI layer). Its canvas units
// are design pixels, origin top-left, y down (so positive angles turn clockwise on screen). The
// renderer draws the active ones after the world, in ascending sortingOrder, ties in tree order.
#include "platform/render/Drawable.h"

namespace plat {

class ScreenRenderable : public Drawable {};

} // namespace plat
