#include "framework/core/GraphicColorPicker.h"

#include "framework/core/GraphicColor.h"

namespace ZelvoEngine::Core {

void GraphicColorPicker::setColorIndex(int index) {
    if (static_cast<std::size_t>(index) >= colors.size()) {
        return;
    }
    for (const plat::Ref<plat::UiElement>& graphic : targetGraphic) {
        if (plat::Color* color = graphic ? graphicColor(*graphic) : nullptr) {
            *color = colors[static_cast<std::size_t>(index)];
        }
    }
}

} // namespace ZelvoEngine::Core
