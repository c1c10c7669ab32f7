/*
 * Subtracts the largest bottom strip reserved so far from the design height.
 */
#include "platform/ui/SafeArea.h"

#include "platform/render/DesignResolution.h"

#include <algorithm>

namespace plat {

UiRect SafeArea::rect() const {
    return {{0.0f, 0.0f}, {kDesignResolution.x, kDesignResolution.y - bottom_}};
}

void SafeArea::reserveBottom(float height) {
    // With 90 reserved, asking for 50 leaves 90.
    bottom_ = std::clamp(height, bottom_, kDesignResolution.y);
}

} // namespace plat
