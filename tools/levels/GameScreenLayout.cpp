/*
 * Turns the game screen's buttons and the banner strip into world-space rectangles for a level to
 * keep clear. Reading needs a main camera and a GUIManager in the world, or it throws, so building
 * adds both before it reads. Every rectangle passes through that camera, so its view decides the
 * result.
 */
#include "tools/levels/GameScreenLayout.h"

#include "game/GUIManager.h"
#include "game/GameScenes.h"
#include "game/GameScreenBuilder.h"

#include "platform/ads/AdPlaceholders.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DesignResolution.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"

#include <stdexcept>

namespace Kyrron {

namespace {

// The vertical bounds swap, so the first corner is the lower left in world units: for the whole
// 720 x 1280 screen it comes from pixel (0, 1280), the second from (720, 0).
ScreenArea toWorld(const plat::Camera& camera, const std::string& name, glm::vec2 minPixels,
                   glm::vec2 maxPixels) {
    // Pixels run down the screen, world units up it.
    const glm::vec3 a = camera.screenToWorld({minPixels.x, maxPixels.y, 0.0f});
    const glm::vec3 b = camera.screenToWorld({maxPixels.x, minPixels.y, 0.0f});
    return {name, {a.x, a.y}, {b.x, b.y}};
}

} // namespace

ScreenLayout GameScreenLayout::read(plat::World& world) {
    const plat::Camera* camera = plat::Camera::mainCamera(world);
    const GUIManager* gui = world.findFirst<GUIManager>(true);
    if (camera == nullptr || gui == nullptr) {
        throw std::logic_error("GameScreenLayout::read: the world holds no game screen with a main camera");
    }
    ScreenLayout layout;
    layout.screen = toWorld(*camera, "screen", glm::vec2(0.0f), plat::kDesignResolution);
    // The controls that sit on the screen itself; those inside panels only show over a level
    // that has stopped taking strokes.
    for (const auto& child : gui->object().children()) {
        const auto* element = child->getComponent<plat::UiElement>();
        // Only direct children count, and one without a UiElement has no rectangle to read.
        if (child->getComponent<plat::UiButton>() != nullptr && element != nullptr) {
            const plat::UiRect rect = element->screenRect();
            layout.keepClear.push_back(toWorld(*camera, child->name(), rect.min, rect.max()));
        }
    }
    // Full width, from the banner's height above the bottom edge down to it; added even when no
    // button is found.
    const glm::vec2 bannerTop{0.0f, plat::kDesignResolution.y - plat::AdPlaceholders::kBannerHeight};
    layout.keepClear.push_back(toWorld(*camera, ScreenLayout::kBanner, bannerTop, plat::kDesignResolution));
    return layout;
}

ScreenLayout GameScreenLayout::build(plat::World& world, const GameContent& content) {
    GameScenes::addCamera(world);
    GameScreenBuilder::build(world, content);
    return read(world);
}

} // namespace Kyrron
