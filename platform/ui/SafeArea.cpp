/*
 * Clamps each request between the strip's present size and the room the other leaves, so strips
 * only grow: with 100 reserved, reserveTop(60) keeps 100.
 */
#include "platform/ui/SafeArea.h"

#include "platform/render/DesignResolution.h"

#include <algorithm>

namespace plat {

UiRect SafeArea::rect() const {
    return {{0.0f, top_}, {kDesignResolution.x, kDesignResolution.y - top_ - bottom_}};
}

void SafeArea::reserveTop(float height) {
    top_ = std::clamp(height, top_, kDesignResolution.y - bottom_);
}

void SafeArea::reserveBottom(float height) {
    bottom_ = std::clamp(height, bottom_, kDesignResolution.y - top_);
}

} // namespace plat
