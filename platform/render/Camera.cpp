/*
 * Converts between design pixels and world units and finds the camera in use. Both conversions
 * measure from the screen centre, share one scale and flip y, so each undoes the other.
 * orthographicSize is a divisor and must not be zero.
 */
#include "platform/render/Camera.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/DesignResolution.h"

namespace plat {

Camera* Camera::mainCamera(World& world) {
    for (Camera* camera : world.findAll<Camera>()) {
        if (camera->main && camera->isActive()) {
            return camera;
        }
    }
    return nullptr;
}

float Camera::pixelsPerUnit() const {
    return kDesignResolution.y / (2.0f * orthographicSize);
}

glm::vec2 Camera::worldSize() const {
    return kDesignResolution / pixelsPerUnit();
}

glm::vec3 Camera::screenToWorld(const glm::vec3& screenPixels) const {
    // At the default size a unit is 1280 / 10 = 128 pixels, so with the camera at the origin pixel
    // (488, 512) is world (1, 1).
    const glm::vec2 fromCentre = (glm::vec2(screenPixels) - kDesignResolution * 0.5f) / pixelsPerUnit();
    const glm::vec2 centre = transform().position2D();
    return {centre.x + fromCentre.x, centre.y - fromCentre.y, screenPixels.z};
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world) const {
    const glm::vec2 fromCentre = (glm::vec2(world) - transform().position2D()) * pixelsPerUnit();
    const glm::vec2 screenCentre = kDesignResolution * 0.5f;
    return {screenCentre.x + fromCentre.x, screenCentre.y - fromCentre.y, world.z};
}

} // namespace plat
