#pragma once
// The orthographic, portrait view of the world. The design screen shows 2 * orthographicSize
// world units of height (10 by default, so 5.625 wide at 720 x 1280) centred on the camera's
// position; the camera's rotation and scale are not used.
#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace plat {

class World;

class Camera : public Clonable<Camera> {
public:
    // Half the visible height, in world units.
    float orthographicSize = 5.0f;
    // The main camera is the one the renderer draws the world with and input converts through.
    bool main = false;

    // The first active camera marked main in the loaded scenes (tree order), or nullptr.
    static Camera* mainCamera(World& world);

    float pixelsPerUnit() const;
    glm::vec2 worldSize() const;

    // Screen points are design pixels (origin top-left, y down). The z of a screen point is the
    // world z of the plane it lies on, so depth 0 maps onto the z = 0 plane and back.
    glm::vec3 screenToWorld(const glm::vec3& screenPixels) const;
    glm::vec3 worldToScreen(const glm::vec3& world) const;
};

} // namespace plat
