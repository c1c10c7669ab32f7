/*
 * Computes a rotation or position from a 2D direction, pivot or coordinate and writes it back
 * through the transform's setters. The look rotations share lookRotation, the sprite rotations
 * share directionDegrees, and the single-coordinate setters share setLocalCoordinate.
 */
#include "utilities/TranformExtension.h"

#include "utilities/VectorExtension.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace {

const glm::vec3 kForward(0.0f, 0.0f, 1.0f);
const glm::vec3 kWorldUp(0.0f, 1.0f, 0.0f);

// Measured from +x towards +y, unlike the compass angles used for moves round a pivot.
float directionDegrees(const glm::vec2& direction) {
    return glm::degrees(std::atan2(direction.y, direction.x));
}

} // namespace

glm::quat TranformExtension::lookRotation(const glm::vec2& direction) {
    constexpr float kShortest = 1e-5f;
    const glm::vec3 forward(direction, 0.0f);
    // A zero direction cannot be normalized, so it yields the identity rotation (w comes first).
    if (glm::length(forward) < kShortest) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 unit = glm::normalize(forward);
    // Looking straight up or down leaves up no side to define: turn the forward axis the
    // shortest way instead.
    if (glm::length(glm::cross(kWorldUp, unit)) < kShortest) {
        return glm::rotation(kForward, unit);
    }
    return glm::quatLookAtLH(unit, kWorldUp);
}

void TranformExtension::RotationLocalDirect(plat::Transform& transform, const glm::vec2& direction) {
    transform.setLocalRotation(lookRotation(direction));
}

void TranformExtension::RotationDirect(plat::Transform& transform, const glm::vec2& direction) {
    transform.setRotation(lookRotation(direction));
}

void TranformExtension::RotationDirect2D(plat::Transform& transform, const glm::vec2& direction) {
    // The 90 degrees make up for measuring from +x while the sprite's up axis is +y: direction (0,
    // 1) gives 0, and (1, 0) gives -90, a clockwise quarter turn.
    transform.setRotation(glm::angleAxis(glm::radians(directionDegrees(direction) - 90.0f), kForward));
}

void TranformExtension::RotationDirect2D(plat::Transform& transform, const glm::vec2& direction,
                                         FacingDirection facing) {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    // Extraction and rebuilding must use the same YXZ order, or the kept yaw and pitch would come
    // back changed. The roll read here is overwritten.
    glm::extractEulerAngleYXZ(glm::mat4_cast(transform.rotation()), yaw, pitch, roll);
    // The enumerator's numeric value is used as the angle in degrees at which the sprite is drawn.
    roll = glm::radians(directionDegrees(direction) - static_cast<float>(facing));
    transform.setRotation(glm::quat_cast(glm::eulerAngleYXZ(yaw, pitch, roll)));
}

void TranformExtension::TranposeAroundLocal2D(plat::Transform& transform, const glm::vec2& pivot,
                                              float angle) {
    const glm::vec3& position = transform.localPosition();
    const float radius = glm::distance(pivot, glm::vec2(position));
    // The angle is absolute, not a step: repeating the call with the same angle leaves the
    // position where it is, apart from rounding.
    const glm::vec2 moved = VectorExtension::Rotate2DAround(glm::vec2(position), pivot, radius, angle);
    transform.setLocalPosition({moved, position.z});
}

void TranformExtension::setLocalPosition2D(plat::Transform& transform, const glm::vec2& pos) {
    transform.setLocalPosition({pos, transform.localPosition().z});
}

void TranformExtension::setLocaPosX(plat::Transform& transform, float value) {
    setLocalCoordinate(transform, 0, value);
}

void TranformExtension::setLocaPosY(plat::Transform& transform, float value) {
    setLocalCoordinate(transform, 1, value);
}

void TranformExtension::setLocaPosZ(plat::Transform& transform, float value) {
    setLocalCoordinate(transform, 2, value);
}

// Edits a copy and sets it whole, so the other two coordinates keep their values. The axis must be
// 0, 1 or 2 for x, y or z.
void TranformExtension::setLocalCoordinate(plat::Transform& transform, int axis, float value) {
    glm::vec3 position = transform.localPosition();
    position[axis] = value;
    transform.setLocalPosition(position);
}
