#pragma once
// Placement of a scene object relative to its parent: position, rotation and scale in 3D,
// with 2D helpers for the game's plane (z = 0). World values are composed up the parent chain.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace plat {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    // The object this transform places (layouts sort transforms by their objects' names).
    SceneObject& owner() const { return *owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        invalidate();
    }
    void setLocalRotation(const glm::quat& r) {
        localRotation_ = r;
        invalidate();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        invalidate();
    }

    glm::mat4 localMatrix() const;
    // Cached until this transform or one above it changes, so reading world positions every
    // frame (the stroke controller reads every target point) costs a lookup, not a product.
    const glm::mat4& worldMatrix() const;

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    // Product of the scales up the chain (exact while no parent is rotated).
    glm::vec3 lossyScale() const;

    glm::vec2 position2D() const { return glm::vec2(position()); }
    void setPosition2D(const glm::vec2& world) { setPosition({world.x, world.y, position().z}); }
    // Rotation about the z axis, in degrees.
    float angle2D() const;
    void setAngle2D(float degrees);

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    void copyValuesFrom(const Transform& other);
    // Called when the parent changes: the cached world matrix of this subtree is stale.
    void invalidate();

private:
    const Transform* parentTransform() const;

    SceneObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldStale_ = true;
};

} // namespace plat
