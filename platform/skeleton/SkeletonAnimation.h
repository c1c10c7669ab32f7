#pragma once
// A rig on a scene object, posed by its AnimationState and drawn slot by slot. The rig is a
// shared asset (it must outlive the component, as assets outlive the world's objects); the
// object's transform places the whole skeleton. The world's Skeletons service advances every
// active one in FramePhase::Animate by the frame's scaled time.
#include "platform/render/Renderable.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonPose.h"
#include "platform/skeleton/SkeletonRig.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace plat {

class SkeletonAnimation : public Clonable<SkeletonAnimation, Renderable> {
public:
    explicit SkeletonAnimation(const SkeletonRig& rig);

    const SkeletonRig& rig() const { return *rig_; }
    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }
    const SkeletonPose& pose() const { return pose_; }

    // False (with a log line, the colours unchanged) for a skin the rig does not have.
    bool setSkin(std::string_view name);
    const std::string& skin() const { return skin_; }

    // World position of a bone's origin in the current pose; the bone must exist.
    glm::vec2 boneWorldPosition(std::string_view bone) const;

    // An offset added to a bone's animated position, in its parent's frame, from now until it is
    // set again ({0, 0} ends it): for code that steers a bone the animations also move (eyes
    // that follow a point). False, with a log line, for a bone the rig does not have.
    bool setBoneOffset(std::string_view bone, glm::vec2 offset);
    glm::vec2 boneOffset(std::string_view bone) const;

    // Moves the state on and poses the bones; the Skeletons service calls it every frame.
    void advance(double seconds);
    void draw(Canvas& canvas) const override;

protected:
    void onActivated() override;
    void onDeactivated() override;

private:
    glm::mat3 objectMatrix() const;
    void updatePose();

    const SkeletonRig* rig_;
    AnimationState state_;
    SkeletonPose pose_;
    std::string skin_ = SkeletonRig::kDefaultSkin;
    const std::vector<Color>* colors_;
    // One per bone.
    std::vector<glm::vec2> offsets_;
};

} // namespace plat
