#pragma once
// What a component that draws has, in the world or over it: its drawing and its place in the
// drawing order of its layer (Renderable, ScreenRenderable), ascending, ties in tree order.
#include "platform/engine/Component.h"
#include "platform/render/Canvas.h"

namespace plat {

class Drawable : public Component {
public:
    int sortingOrder = 0;
    virtual void draw(Canvas& canvas) const = 0;
};

} // namespace plat
