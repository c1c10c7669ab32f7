/*
 * Turns keyframes into bone matrices in two stages: local values for each bone, then matrices that
 * compose each bone with its parents. The setup step comes first, since it sizes the list the
 * other steps change. Later changes to local values reach the matrices only when these are
 * computed again.
 */
#include "platform/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Linear between the keys around `time`; the first or last value outside them.
glm::vec2 sample(const std::vector<Keyframe>& keys, float time) {
    // Finds the first key later than `time`, so the keys must be sorted by time, and there must be
    // at least one. With values 10 at 0 s and 30 at 2 s, time 0.5 gives t = 0.25 and the value 15.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    if (after == keys.begin()) {
        return after->value;
    }
    if (after == keys.end()) {
        return keys.back().value;
    }
    const Keyframe& before = *(after - 1);
    const float span = after->time - before.time;
    const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
    return glm::mix(before.value, after->value, t);
}

glm::mat3 affine(const BonePose& pose) {
    const float a = glm::radians(pose.rotation);
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Scales first, then rotates, then moves; the columns are the scaled x axis, the scaled y axis
    // and the position.
    return glm::mat3(glm::vec3(c * pose.scale.x, s * pose.scale.x, 0.0f),
                     glm::vec3(-s * pose.scale.y, c * pose.scale.y, 0.0f), glm::vec3(pose.position, 1.0f));
}

} // namespace

void SkeletonPose::setToSetup(const SkeletonRig& rig) {
    local_.resize(rig.bones().size());
    for (std::size_t i = 0; i < local_.size(); ++i) {
        const RigBone& bone = rig.bones()[i];
        local_[i] = {bone.position, bone.rotation, bone.scale};
    }
}

void SkeletonPose::apply(const SkeletonRig& rig, const RigAnimation& animation, float time) {
    for (const BoneTimeline& timeline : animation.timelines) {
        const RigBone& setup = rig.bones()[timeline.bone];
        BonePose& pose = local_[timeline.bone];
        if (!timeline.rotate.empty()) {
            // Built on the setup value, not the current one, so a later animation replaces an
            // earlier one: setup 30 with a key value of 15 gives 45 whatever was there before.
            pose.rotation = setup.rotation + sample(timeline.rotate, time).x;
        }
        if (!timeline.translate.empty()) {
            pose.position = setup.position + sample(timeline.translate, time);
        }
        if (!timeline.scale.empty()) {
            pose.scale = setup.scale * sample(timeline.scale, time);
        }
    }
}

void SkeletonPose::offset(const std::vector<glm::vec2>& offsets) {
    for (std::size_t i = 0; i < local_.size() && i < offsets.size(); ++i) {
        local_[i].position += offsets[i];
    }
}

void SkeletonPose::computeMatrices(const SkeletonRig& rig) {
    matrices_.resize(local_.size());
    // Bones come after their parents, so one pass in list order composes every chain.
    for (std::size_t i = 0; i < local_.size(); ++i) {
        const int parent = rig.bones()[i].parent;
        const glm::mat3 own = affine(local_[i]);
        // The parent's matrix goes on the left because the bone's own values are in its parent's
        // frame.
        matrices_[i] = parent < 0 ? own : matrices_[parent] * own;
    }
}

} // namespace plat
