#pragma once
// A rotation's four components as a vector, for code that stores or blends them as plain numbers.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

class QuaternionExtensions {
public:
    static glm::vec4 ToVector4(const glm::quat& rotation) {
        return {rotation.x, rotation.y, rotation.z, rotation.w};
    }
};
