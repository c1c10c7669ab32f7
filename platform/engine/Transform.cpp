/*
 * Computes world-space values from local position, rotation and scale by walking up the owner's
 * parents. The world matrix is cached: reading it refreshes stale ancestors first, and
 * invalidate() marks a whole subtree stale. World setters convert into the parent's space and
 * store only local values.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace plat {

const Transform* Transform::parentTransform() const {
    SceneObject* parent = owner_->parent();
    return parent != nullptr ? &parent->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    // Applied to a point, the order is scale, then rotation, then translation.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

const glm::mat4& Transform::worldMatrix() const {
    if (worldStale_) {
        const Transform* parent = parentTransform();
        world_ = parent != nullptr ? parent->worldMatrix() * localMatrix() : localMatrix();
        worldStale_ = false;
    }
    return world_;
}

// Relies on the rule that nothing below a stale transform is fresh. Code that changes a local
// value or the parent must call this, or the old matrix stays in use.
void Transform::invalidate() {
    if (worldStale_) {
        return; // everything below is stale already: a fresh child is computed from us
    }
    worldStale_ = true;
    for (const auto& child : owner_->children()) {
        child->transform().invalidate();
    }
}

glm::vec3 Transform::position() const {
    return glm::vec3(worldMatrix()[3]);
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* parent = parentTransform();
    // With an unrotated parent at (10,0,0) scaled by 2, world (14,0,0) is stored as local (2,0,0).
    setLocalPosition(parent != nullptr ? parent->inverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent != nullptr ? parent->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* parent = parentTransform();
    setLocalRotation(parent != nullptr ? glm::inverse(parent->rotation()) * world : world);
}

glm::vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    // Multiplies the scales per axis and ignores rotations between them, so skew is not
    // represented.
    return parent != nullptr ? parent->lossyScale() * localScale_ : localScale_;
}

float Transform::angle2D() const {
    const glm::vec3 r = right();
    // atan2 keeps the result between -180 and 180: an angle set as 270 reads back as about -90.
    return glm::degrees(std::atan2(r.y, r.x));
}

void Transform::setAngle2D(float degrees) {
    // Replaces the whole world rotation, so any tilt about x or y is lost.
    setRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::copyValuesFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    // The parent link and cached matrix are not copied, so the cache must be rebuilt from the new
    // values.
    invalidate();
}

} // namespace plat
