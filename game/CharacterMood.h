#pragma once
// What the character shows of the player's play, around the animations its level plays on the
// first track (idle until the level is passed, then the success jump): its eyes follow the finger
// while a stroke is drawn, its success animation gets a happy face, and a stroke that did not pass a
// disappointed face and a short shake. The faces play on their own track, over the bones they
// key; a rig without them (or without the eye bones) simply keeps its face. It only reads the
// level's controller, in the late step, after the frame's stroke work.
#include "platform/engine/Component.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace plat {
class SkeletonAnimation;
}

namespace Kyrron {

class LevelManager;

class CharacterMood : public plat::Clonable<CharacterMood> {
public:
    static constexpr int kFaceTrack = 1;
    static constexpr const char* kHappyFace = "face_happy";
    static constexpr const char* kMissFace = "face_miss";
    static constexpr const char* kLeftEye = "eyeL";
    static constexpr const char* kRightEye = "eyeR";

    plat::Ref<LevelManager> level;
    plat::Ref<plat::SkeletonAnimation> skeleton;
    // How far the eyes move toward the finger (in the rig's units), and the share of the way left
    // that they cover in a second.
    float lookReach = 0.06f;
    float lookRate = 12.0f;

    // The face the character makes now: "calm", "happy" or "disappointed".
    std::string_view face() const;
    // The eyes' offset from their place.
    glm::vec2 look() const { return look_; }

    void visitRefs(plat::RefVisitor& v) override;

protected:
    void onLateStep() override;

private:
    void react(const LevelManager& controller, plat::SkeletonAnimation& character);
    void follow(const LevelManager& controller, plat::SkeletonAnimation& character);

    int seenMisses_ = 0;
    glm::vec2 look_{0.0f};
};

} // namespace Kyrron
