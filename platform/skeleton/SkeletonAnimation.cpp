/*
 * Poses a rig from its animation state and draws its slots in world space. Advancing moves the
 * state on and rebuilds the pose; drawing and bone lookups read the matrices of the last rebuild
 * and put the object's current transform on top. A moved object therefore needs no new pose, while
 * a change made through state() shows only after the next rebuild.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include "platform/engine/DebugLog.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/skeleton/Skeletons.h"

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cassert>
#include <cmath>

namespace plat {

namespace {

// Maps points and directions of one bone's frame to world space.
struct Frame {
    glm::mat3 m;
    // The third component decides whether the translation counts: 1 for a point, 0 for a
    // direction.
    glm::vec2 point(glm::vec2 p) const { return glm::vec2(m * glm::vec3(p, 1.0f)); }
    glm::vec2 direction(glm::vec2 d) const { return glm::vec2(m * glm::vec3(d, 0.0f)); }
};

glm::vec2 unitAt(float degrees) {
    const float a = glm::radians(degrees);
    return {std::cos(a), std::sin(a)};
}

void drawSlot(Canvas& canvas, const RigSlot& slot, const Frame& frame, Color color) {
    const glm::vec2 center = frame.point(slot.offset);
    // Not normalised: its length is the frame's scale along the slot. With a frame scaled by 2 and
    // angle 0 it is (2, 0), so a rect 3 wide is drawn 6 wide.
    const glm::vec2 along = frame.direction(unitAt(slot.angle));
    switch (slot.shape) {
    case SlotShape::Rect: {
        const glm::vec2 across = frame.direction(unitAt(slot.angle + 90.0f));
        const float angle = glm::degrees(std::atan2(along.y, along.x));
        // Only the length of `across` is used, so under a shearing frame the shape stays a
        // rectangle, turned by `along` alone.
        canvas.drawRect(center, slot.size * glm::vec2(glm::length(along), glm::length(across)), angle, color);
        break;
    }
    case SlotShape::Disc:
        // Scaled by `along` only, so an unevenly scaled bone still draws a round disc.
        canvas.drawDisc(center, slot.radius * glm::length(along), 0.0f, glm::two_pi<float>(), color);
        break;
    case SlotShape::Line: {
        // Both ends go through the frame, so the length follows its scale; the thickness is passed
        // on unscaled.
        const std::array<glm::vec2, 2> ends = {center,
                                               frame.point(slot.offset + unitAt(slot.angle) * slot.length)};
        canvas.drawPolyline(ends, slot.thickness, color);
        break;
    }
    }
}

} // namespace

SkeletonAnimation::SkeletonAnimation(const SkeletonRig& rig)
    : rig_(&rig), state_(rig), colors_(rig.findSkin(SkeletonRig::kDefaultSkin)),
      offsets_(rig.bones().size(), glm::vec2(0.0f)) {
    // Fills the bone matrices now, so the component can be drawn or asked for a bone before its
    // first advance.
    updatePose();
}

bool SkeletonAnimation::setSkin(std::string_view name) {
    const std::vector<Color>* colors = rig_->findSkin(name);
    if (colors == nullptr) {
        logLine(fmt::format("SkeletonAnimation: the rig \"{}\" has no skin \"{}\"", rig_->assetName(), name));
        return false;
    }
    skin_ = name;
    // No new pose is needed: draw() reads the colours afresh.
    colors_ = colors;
    return true;
}

bool SkeletonAnimation::setBoneOffset(std::string_view bone, glm::vec2 offset) {
    const int index = rig_->findBone(bone);
    if (index < 0) {
        logLine(fmt::format("SkeletonAnimation: the rig \"{}\" has no bone \"{}\"", rig_->assetName(), bone));
        return false;
    }
    glm::vec2& kept = offsets_[static_cast<std::size_t>(index)];
    // Steering code sets it every frame; the same offset needs no new pose.
    if (kept != offset) {
        kept = offset;
        // Posed at once, so a bone position asked for later in the same frame already includes the
        // offset.
        updatePose();
    }
    return true;
}

glm::vec2 SkeletonAnimation::boneOffset(std::string_view bone) const {
    const int index = rig_->findBone(bone);
    return index < 0 ? glm::vec2(0.0f) : offsets_[static_cast<std::size_t>(index)];
}

void SkeletonAnimation::onActivated() {
    world().require<Skeletons>().add(*this);
}

void SkeletonAnimation::onDeactivated() {
    world().require<Skeletons>().remove(*this);
}

void SkeletonAnimation::advance(double seconds) {
    state_.advance(seconds);
    updatePose();
}

void SkeletonAnimation::updatePose() {
    // Starting from the setup pose is what keeps offsets from piling up: on a bone without
    // position keys, 0.1 would become 0.2 at the next rebuild. The matrices come last because they
    // are composed from the finished local values.
    pose_.setToSetup(*rig_);
    state_.applyTo(pose_);
    pose_.offset(offsets_);
    pose_.computeMatrices(*rig_);
}

glm::mat3 SkeletonAnimation::objectMatrix() const {
    // The game plane's part of the object's 3D placement.
    const glm::mat4 m = transform().worldMatrix();
    // glm indexes by column: 0 and 1 are where the x and y axes go, and 3 is the translation,
    // which becomes the third column in 2D.
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0.0f), glm::vec3(m[1].x, m[1].y, 0.0f),
                     glm::vec3(m[3].x, m[3].y, 1.0f));
}

glm::vec2 SkeletonAnimation::boneWorldPosition(std::string_view bone) const {
    const int index = rig_->findBone(bone);
    assert(index >= 0 && "SkeletonAnimation::boneWorldPosition: the rig has no bone of that name");
    return Frame{objectMatrix() * pose_.boneMatrix(index)}.point({0.0f, 0.0f});
}

void SkeletonAnimation::draw(Canvas& canvas) const {
    const glm::mat3 object = objectMatrix();
    const auto& slots = rig_->slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Read right to left: bone to skeleton, then skeleton to world. The colour list runs
        // parallel to the slots, hence the shared index.
        drawSlot(canvas, slots[i], Frame{object * pose_.boneMatrix(slots[i].bone)}, (*colors_)[i]);
    }
}

} // namespace plat
