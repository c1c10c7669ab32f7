#pragma once
// The scene-bindable event whose callbacks take one object of any type (an item's data, the
// item itself); data-bound lists hand these to their items.
#include "platform/ui/SceneEvent.h"

#include <any>

namespace ZelvoEngine::UI {

class ObjectEvent : public plat::SceneEvent<const std::any&> {};

} // namespace ZelvoEngine::UI
