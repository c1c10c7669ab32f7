#pragma once
// Base of every component that draws in the world. The renderer draws the active ones each
// rendered frame through the main camera in ascending sortingOrder, ties in tree order (the order
// World::findAll visits objects: active scene, then the persistent one, depth first).
#include "platform/render/Drawable.h"

namespace plat {

class Renderable : public Drawable {};

} // namespace plat
