#pragma once
// The tint colour of a UI graphic (an image or a text); other elements have none.
#include "platform/render/Color.h"
#include "platform/ui/UiElement.h"

namespace ZelvoEngine::Core {

// The element's colour field, or nullptr when it has none.
plat::Color* graphicColor(plat::UiElement& graphic);

} // namespace ZelvoEngine::Core
