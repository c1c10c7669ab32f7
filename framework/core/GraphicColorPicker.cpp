#include "framework/core/GraphicColorPicker.h"

#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ZelvoEngine::Core {

namespace {

void tint(plat::UiElement& graphic, plat::Color color) {
    if (auto* image = dynamic_cast<plat::UiImage*>(&graphic)) {
        image->color = color;
    } else if (auto* text = dynamic_cast<plat::UiText*>(&graphic)) {
        text->color = color;
    }
}

} // namespace

void GraphicColorPicker::setColorIndex(int index) {
    if (static_cast<std::size_t>(index) >= colors.size()) {
        return;
    }
    for (const plat::Ref<plat::UiElement>& graphic : targetGraphic) {
        if (plat::UiElement* target = graphic.get()) {
            tint(*target, colors[static_cast<std::size_t>(index)]);
        }
    }
}

} // namespace ZelvoEngine::Core
