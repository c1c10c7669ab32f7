#pragma once
// Turns and places a scene object's transform in the game's plane: look rotations along a 2D
// direction, z rotations towards it for sprites drawn facing one way, moves round a pivot, and
// edits of one coordinate of the local position. Angles are in degrees; a compass angle is
// measured from +y towards +x.
#include "platform/engine/Transform.h"
#include "utilities/FacingDirection.h"

#include <glm/vec2.hpp>

class TranformExtension {
public:
    using FacingDirectionRotate = FacingDirection;

    // Local rotation that points the forward axis (+z) along (direction, 0) with world up as up.
    static void RotationLocalDirect(plat::Transform& transform, const glm::vec2& direction);
    // The same look rotation as the world rotation.
    static void RotationDirect(plat::Transform& transform, const glm::vec2& direction);
    // World rotation about z that turns the up axis (+y) towards the direction.
    static void RotationDirect2D(plat::Transform& transform, const glm::vec2& direction);
    // Turns a sprite drawn facing `facing` towards the direction about z, keeping the x and y
    // Euler angles of its world rotation (Euler angles turn about z first, then x, then y).
    static void RotationDirect2D(plat::Transform& transform, const glm::vec2& direction,
                                 FacingDirection facing);
    // Moves the local position round `pivot`, keeping its distance, to the compass angle `angle`.
    static void TranposeAroundLocal2D(plat::Transform& transform, const glm::vec2& pivot, float angle);
    static void setLocalPosition2D(plat::Transform& transform, const glm::vec2& pos);
    static void setLocaPosX(plat::Transform& transform, float value);
    static void setLocaPosY(plat::Transform& transform, float value);
    static void setLocaPosZ(plat::Transform& transform, float value);

private:
    static glm::quat lookRotation(const glm::vec2& direction);
    static void setLocalCoordinate(plat::Transform& transform, int axis, float value);
};
