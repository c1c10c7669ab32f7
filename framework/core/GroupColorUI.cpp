#include "framework/core/GroupColorUI.h"

#include "framework/core/GraphicColor.h"

#include <algorithm>

namespace ZelvoEngine::Core {

void GroupColorUI::Color(plat::Color value) {
    color = value;
    apply();
}

void GroupColorUI::apply() {
    for (const plat::Ref<plat::UiElement>& ref : graphics) {
        plat::UiElement* graphic = ref.get();
        plat::Color* tint = graphic != nullptr ? graphicColor(*graphic) : nullptr;
        if (tint == nullptr) {
            continue;
        }
        if (!mul) {
            *tint = color;
            continue;
        }
        const plat::Color own = firstSeen(*graphic, *tint);
        *tint = {own.r * color.r, own.g * color.g, own.b * color.b, own.a * color.a};
    }
}

plat::Color GroupColorUI::firstSeen(plat::UiElement& graphic, plat::Color current) {
    auto it = std::find_if(cacheColor.begin(), cacheColor.end(), [&graphic](const CacheGraphicColor& entry) {
        return entry.key.get() == &graphic;
    });
    if (it == cacheColor.end()) {
        cacheColor.push_back({plat::Ref<plat::UiElement>(graphic), current});
        return current;
    }
    return it->color;
}

void GroupColorUI::visitRefs(plat::RefVisitor& visit) {
    visit(graphics);
    for (CacheGraphicColor& entry : cacheColor) {
        visit(entry.key);
    }
}

} // namespace ZelvoEngine::Core
