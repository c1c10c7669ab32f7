#include "framework/core/GraphicColor.h"

#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ZelvoEngine::Core {

plat::Color* graphicColor(plat::UiElement& graphic) {
    if (auto* image = dynamic_cast<plat::UiImage*>(&graphic)) {
        return &image->color;
    }
    if (auto* text = dynamic_cast<plat::UiText*>(&graphic)) {
        return &text->color;
    }
    return nullptr;
}

} // namespace ZelvoEngine::Core
