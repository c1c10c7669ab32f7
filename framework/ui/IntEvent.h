#pragma once
// The scene-bindable event whose callbacks take one integer (a chosen tab's index).
#include "platform/ui/SceneEvent.h"

namespace ZelvoEngine::UI {

class IntEvent : public plat::SceneEvent<int> {};

} // namespace ZelvoEngine::UI
