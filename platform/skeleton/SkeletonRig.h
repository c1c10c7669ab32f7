#pragma once
// A bone rig read from a content file: bones (each after its parent), slots that draw a simple
// shape on a bone, colour skins and keyframed animations. A data asset, so an AssetStore
// loads each rig file once: assets.load<plat::SkeletonRig>("skeletons/character").
// Angles in the file and here are degrees; animation values are offsets from the bone's
// setup pose (rotation and translation added, scale multiplied).
#include "platform/engine/DataAsset.h"
#include "platform/render/Color.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct RigBone {
    std::string name;
    int parent = -1;
    float length = 0.0f;
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};
};

enum class SlotShape { Rect, Disc, Line };

// One shape on a bone, in the bone's frame (+x runs along the bone). Slots draw in list order.
struct RigSlot {
    std::string name;
    int bone = 0;
    SlotShape shape = SlotShape::Rect;
    Color color;
    glm::vec2 offset{0.0f};
    float angle = 0.0f;
    glm::vec2 size{0.0f};   // rect
    float radius = 0.0f;    // disc
    float length = 0.0f;    // line, from offset along +x
    float thickness = 0.0f; // line
};

struct Keyframe {
    float time = 0.0f;
    glm::vec2 value{0.0f}; // rotation keys use x
};

struct BoneTimeline {
    int bone = 0;
    std::vector<Keyframe> rotate{};
    std::vector<Keyframe> translate{};
    std::vector<Keyframe> scale{};
};

struct RigAnimation {
    std::string name{};
    float duration = 0.0f;
    std::vector<BoneTimeline> timelines{};
};

class SkeletonRig : public DataAsset {
public:
    static constexpr const char* kDefaultSkin = "default";

    void readFields(const FieldReader& fields) override;

    const std::vector<RigBone>& bones() const { return bones_; }
    const std::vector<RigSlot>& slots() const { return slots_; }
    // -1 when there is no bone of that name.
    int findBone(std::string_view name) const;
    const RigAnimation* findAnimation(std::string_view name) const;
    // One colour per slot; "default" holds the slots' own colours.
    const std::vector<Color>* findSkin(std::string_view name) const;

private:
    void readBones(const FieldReader& fields);
    void readSlots(const FieldReader& fields);
    void readSkins(const FieldReader& fields);
    void readAnimations(const FieldReader& fields);
    int findSlot(std::string_view name) const;

    std::vector<RigBone> bones_;
    std::vector<RigSlot> slots_;
    std::map<std::string, std::vector<Color>, std::less<>> skins_;
    std::map<std::string, RigAnimation, std::less<>> animations_;
};

} // namespace plat
