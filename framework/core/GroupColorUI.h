#pragma once
// Tints a group of UI graphics with one colour, again each time it is activated. In multiply mode
// each graphic gets the colour it had when the group first tinted it, times the group colour, so
// tinting with several colours in turn never compounds.
#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/ui/UiElement.h"

#include <vector>

namespace ZelvoEngine::Core {

// A graphic's colour as the group first saw it.
struct CacheGraphicColor {
    plat::Ref<plat::UiElement> key;
    plat::Color color;
};

class GroupColorUI : public plat::Clonable<GroupColorUI> {
public:
    std::vector<plat::Ref<plat::UiElement>> graphics;
    bool mul = false;

private:
    plat::Color color;

public:
    std::vector<CacheGraphicColor> cacheColor;

    plat::Color Color() const { return color; }
    void Color(plat::Color value);

    void visitRefs(plat::RefVisitor& visit) override;

protected:
    void onActivated() override { apply(); }

private:
    void apply();
    plat::Color firstSeen(plat::UiElement& graphic, plat::Color current);
};

} // namespace ZelvoEngine::Core
