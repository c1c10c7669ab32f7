#pragma once
// Tints a set of UI graphics (images and texts) with one of a list of prepared colours.
#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/ui/UiElement.h"

#include <vector>

namespace ZelvoEngine::Core {

class GraphicColorPicker : public plat::Clonable<GraphicColorPicker> {
public:
    // Images and texts; other elements have no colour and are left alone.
    std::vector<plat::Ref<plat::UiElement>> targetGraphic;
    std::vector<plat::Color> colors;

    // An index at or beyond the number of colours changes nothing.
    void setColorIndex(int index);
    void setColorValue(bool value) { setColorIndex(value ? 1 : 0); }

    void visitRefs(plat::RefVisitor& v) override { v(targetGraphic); }
};

} // namespace ZelvoEngine::Core
