#include "game/CharacterMood.h"

#include "game/LevelManager.h"
#include "platform/engine/World.h"
#include "platform/shapes/Polyline.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Kyrron {

namespace {

// Closer than this to where they look, the eyes are there (about a hundredth of a design pixel).
constexpr float kSettled = 1e-4f;

bool strokeShown(const LevelManager& controller) {
    const plat::Polyline* line = controller.path.get();
    return line != nullptr && line->object().activeSelf();
}

bool hasAnimation(const plat::SkeletonAnimation& character, const char* name) {
    return character.rig().findAnimation(name) != nullptr;
}

// The level's pass plays the success animation on the first track (a level held still, as the
// level editor holds it, is ended without being passed).
bool celebrates(const plat::SkeletonAnimation& character) {
    const plat::TrackEntry* entry = character.state().current(0);
    return entry != nullptr && (entry->name() == LevelManager::kSuccessAnimation ||
                                entry->name() == LevelManager::kSuccessLoopAnimation);
}

bool playsFace(const plat::SkeletonAnimation& character, std::string_view name) {
    const plat::TrackEntry* entry = character.state().current(CharacterMood::kFaceTrack);
    return entry != nullptr && entry->name() == name;
}

} // namespace

void CharacterMood::visitRefs(plat::RefVisitor& v) {
    v(level);
    v(skeleton);
}

std::string_view CharacterMood::face() const {
    const plat::SkeletonAnimation* character = skeleton.get();
    if (character != nullptr && playsFace(*character, kHappyFace)) {
        return "happy";
    }
    if (character != nullptr && playsFace(*character, kMissFace)) {
        return "disappointed";
    }
    return "calm";
}

void CharacterMood::onLateStep() {
    const LevelManager* controller = level.get();
    plat::SkeletonAnimation* character = skeleton.get();
    if (controller == nullptr || character == nullptr) {
        return;
    }
    react(*controller, *character);
    follow(*controller, *character);
}

void CharacterMood::react(const LevelManager& controller, plat::SkeletonAnimation& character) {
    plat::AnimationState& state = character.state();
    if (celebrates(character)) {
        if (!playsFace(character, kHappyFace) && hasAnimation(character, kHappyFace)) {
            state.setAnimation(kFaceTrack, kHappyFace, true);
        }
        return;
    }
    if (controller.missedStrokes != seenMisses_) {
        seenMisses_ = controller.missedStrokes;
        if (hasAnimation(character, kMissFace)) {
            state.setAnimation(kFaceTrack, kMissFace, false);
        }
        return;
    }
    // An ended face would go on holding the bones it keys (the jump's among them), so it goes.
    const plat::TrackEntry* face = state.current(kFaceTrack);
    if (face != nullptr && !face->loop && face->time >= face->duration()) {
        state.clearTrack(kFaceTrack);
    }
}

void CharacterMood::follow(const LevelManager& controller, plat::SkeletonAnimation& character) {
    const bool watching = strokeShown(controller) && !controller.IsEndGame;
    // Eyes at rest with nothing to watch hold their offset: an idle frame looks no bone up by name.
    if (!watching && look_ == glm::vec2(0.0f)) {
        return;
    }
    const int left = character.rig().findBone(kLeftEye);
    const int right = character.rig().findBone(kRightEye);
    if (left < 0 || right < 0) {
        return;
    }
    glm::vec2 goal(0.0f);
    if (watching) {
        const glm::vec2 eyes =
            (character.boneWorldPosition(kLeftEye) + character.boneWorldPosition(kRightEye)) * 0.5f - look_;
        const glm::vec2 toFinger = controller.cacheLastPoint - eyes;
        const float distance = glm::length(toFinger);
        goal = distance > 1e-4f ? toFinger * (std::min(distance, lookReach) / distance) : glm::vec2(0.0f);
    }
    const float share = std::min(1.0f, lookRate * world().time().deltaTime);
    // Settled eyes stop moving, so that the pose is not made again for nothing.
    look_ = glm::distance(goal, look_) < kSettled ? goal : look_ + (goal - look_) * share;
    character.setBoneOffset(kLeftEye, look_);
    character.setBoneOffset(kRightEye, look_);
}

} // namespace Kyrron
