#pragma once
// The current pose of a rig's bones: local values (setup pose plus animation) and the
// resulting bone-to-skeleton matrices (2D affine, +x along the bone).
#include "platform/skeleton/SkeletonRig.h"

#include <glm/glm.hpp>

#include <vector>

namespace plat {

struct BonePose {
    glm::vec2 position{0.0f};
    float rotation = 0.0f; // degrees
    glm::vec2 scale{1.0f};
};

class SkeletonPose {
public:
    void setToSetup(const SkeletonRig& rig);
    // Overwrites the bones the animation keys with their values at `time` (seconds).
    void apply(const SkeletonRig& rig, const RigAnimation& animation, float time);
    // Adds one offset per bone to the bones' positions.
    void offset(const std::vector<glm::vec2>& offsets);
    void computeMatrices(const SkeletonRig& rig);

    const std::vector<BonePose>& local() const { return local_; }
    // Bone space to skeleton (object-local) space.
    const glm::mat3& boneMatrix(std::size_t bone) const { return matrices_[bone]; }

private:
    std::vector<BonePose> local_;
    std::vector<glm::mat3> matrices_;
};

} // namespace plat
