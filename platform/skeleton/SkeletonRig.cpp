/*
 * Reads a rig from its content file and answers lookups by name. Names in the file are resolved to
 * list indices while reading, so bones must be read before slots and animations, and slots before
 * skins. The same indices tie the parts together: a bone's index selects its pose and matrix, and
 * a slot's index selects its colour in every skin. Bad input is reported through the field reader,
 * with the field it concerns.
 */
#include "platform/skeleton/SkeletonRig.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

namespace plat {

namespace {

// Takes exactly 6 or 8 hex digits after the '#'. Alpha stays 1 when it is not given: "#ff8000"
// becomes about (1, 0.502, 0, 1).
std::optional<Color> parseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
        return std::nullopt;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give three rounds and nine give four, so the index never passes the end of
    // channels.
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const char* first = text.data() + 1 + 2 * i;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // from_chars succeeds on a leading valid digit alone: for "1g" it reads 1 and stops one
        // character early. Comparing the end rejects such a half-read pair.
        if (error != std::errc() || end != first + 2) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color readColor(const FieldReader& fields, const std::string& field) {
    const std::string text = fields.get<std::string>(field);
    std::optional<Color> color = parseHexColor(text);
    if (!color) {
        fields.fail(field, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
    }
    // Relies on fail not returning, as the optional is empty in that case.
    return *color;
}

// The entries of an object field keyed by name ("animations": {"idle": {...}}), if present.
void forEachNamed(const FieldReader& fields, const std::string& field,
                  const std::function<void(const std::string&, const FieldReader&)>& visit) {
    // A missing field counts as an empty list, which makes skins, animations and an animation's
    // bones optional.
    if (!fields.has(field)) {
        return;
    }
    const FieldReader named = fields.child(field);
    for (const auto& item : named.node().items()) {
        if (!item.value().is_object()) {
            named.fail(item.key(), "expected an object");
        }
        // The entry's key is appended to the path, so an error deeper down names the place, such
        // as "animations.idle" below the path of the reader passed in.
        visit(item.key(), FieldReader(item.value(), named.file(), named.path() + "." + item.key()));
    }
}

SlotShape readShape(const FieldReader& fields) {
    const std::string shape = fields.get<std::string>("shape");
    if (shape == "rect") {
        return SlotShape::Rect;
    }
    if (shape == "disc") {
        return SlotShape::Disc;
    }
    if (shape == "line") {
        return SlotShape::Line;
    }
    fields.fail("shape", "expected \"rect\", \"disc\" or \"line\", got \"" + shape + "\"");
}

using KeyValue = std::function<glm::vec2(const FieldReader&)>;

std::vector<Keyframe> readKeys(const FieldReader& timeline, const std::string& field, float duration,
                               const KeyValue& value) {
    std::vector<Keyframe> keys;
    for (const FieldReader& key : timeline.optionalArray(field)) {
        const float time = key.get<float>("time");
        // Both ends are allowed, so a key may sit exactly at 0 or at the duration.
        if (time < 0.0f || time > duration) {
            key.fail("time", fmt::format("{} lies outside the animation (0 to {} s)", time, duration));
        }
        // Sampling searches the keys by time and needs them sorted. Equal times pass and make a
        // jump: with 0 at 1 s followed by 90 at 1 s, the value switches to 90 at 1 s.
        if (!keys.empty() && time < keys.back().time) {
            key.fail("time", "comes before the previous key");
        }
        keys.push_back({time, value(key)});
    }
    return keys;
}

// The entry's "name", which no earlier entry of its list may have.
std::string readNewName(const FieldReader& entry, const std::string& kind,
                        const std::function<bool(const std::string&)>& taken) {
    std::string name = entry.get<std::string>("name");
    // `taken` looks only at entries already stored, so callers must add an entry after its name
    // has been read, or it would clash with itself.
    if (taken(name)) {
        entry.fail("name", "a second " + kind + " named \"" + name + "\"");
    }
    return name;
}

// The fallback is the value that changes nothing: 0 for positions and offsets, 1 for scale keys.
glm::vec2 readPair(const FieldReader& key, float fallback) {
    return {key.get<float>("x", fallback), key.get<float>("y", fallback)};
}

} // namespace

void SkeletonRig::readFields(const FieldReader& fields) {
    // The lists are emptied first because the duplicate checks search them, and entries of an
    // earlier read would count as taken. Pointers got from findSkin or findAnimation before this
    // call are no longer valid after it.
    bones_.clear();
    slots_.clear();
    skins_.clear();
    animations_.clear();
    readBones(fields);
    readSlots(fields);
    readSkins(fields);
    readAnimations(fields);
}

void SkeletonRig::readBones(const FieldReader& fields) {
    for (const FieldReader& entry : fields.array("bones")) {
        RigBone bone;
        bone.name = readNewName(entry, "bone", [this](const std::string& n) { return findBone(n) >= 0; });
        if (entry.has("parent")) {
            const std::string parent = entry.get<std::string>("parent");
            // The search sees only bones already stored, which forces every parent to come before
            // its children and rules out cycles. computeMatrices depends on that order.
            bone.parent = findBone(parent);
            if (bone.parent < 0) {
                entry.fail("parent", "\"" + parent + "\" names no bone listed before this one");
            }
        }
        bone.length = entry.get<float>("length", 0.0f);
        bone.position = readPair(entry, 0.0f);
        bone.rotation = entry.get<float>("rotation", 0.0f);
        bone.scale = {entry.get<float>("scaleX", 1.0f), entry.get<float>("scaleY", 1.0f)};
        bones_.push_back(std::move(bone));
    }
    if (bones_.empty()) {
        fields.fail("bones", "a rig needs at least one bone");
    }
}

void SkeletonRig::readSlots(const FieldReader& fields) {
    for (const FieldReader& entry : fields.array("slots")) {
        RigSlot slot;
        slot.name = readNewName(entry, "slot", [this](const std::string& n) { return findSlot(n) >= 0; });
        const std::string bone = entry.get<std::string>("bone");
        slot.bone = findBone(bone);
        if (slot.bone < 0) {
            entry.fail("bone", "\"" + bone + "\" is not a bone of this rig");
        }
        slot.shape = readShape(entry);
        slot.color = readColor(entry, "color");
        slot.offset = readPair(entry, 0.0f);
        slot.angle = entry.get<float>("angle", 0.0f);
        // Only the measures of the chosen shape are read, and the others stay 0. The ones read
        // without a default must be in the file.
        switch (slot.shape) {
        case SlotShape::Rect:
            slot.size = {entry.get<float>("width"), entry.get<float>("height")};
            break;
        case SlotShape::Disc:
            slot.radius = entry.get<float>("radius");
            break;
        case SlotShape::Line:
            // A line without its own length spans its bone, whose index was checked above.
            slot.length = entry.get<float>("length", bones_[slot.bone].length);
            slot.thickness = entry.get<float>("thickness");
            break;
        }
        slots_.push_back(std::move(slot));
    }
}

void SkeletonRig::readSkins(const FieldReader& fields) {
    std::vector<Color> defaults;
    for (const RigSlot& slot : slots_) {
        defaults.push_back(slot.color);
    }
    // Stored before the file's skins are read, so this skin exists even when the file lists none.
    // A skin of the same name in the file replaces it.
    skins_[kDefaultSkin] = defaults;
    forEachNamed(fields, "skins", [&](const std::string& name, const FieldReader& skin) {
        // Each skin starts from the slots' own colours and lists only what differs: with three
        // slots and a skin naming the second, the first and third keep their defaults. The list
        // therefore has one colour per slot, as drawing expects.
        std::vector<Color> colors = defaults;
        for (const auto& item : skin.node().items()) {
            const int slot = findSlot(item.key());
            if (slot < 0) {
                skin.fail(item.key(), "is not a slot of this rig");
            }
            colors[slot] = readColor(skin, item.key());
        }
        skins_[name] = std::move(colors);
    });
}

void SkeletonRig::readAnimations(const FieldReader& fields) {
    forEachNamed(fields, "animations", [&](const std::string& name, const FieldReader& entry) {
        // The duration is read before the timelines because each key's time is checked against it.
        RigAnimation animation{.name = name, .duration = entry.get<float>("duration")};
        if (animation.duration <= 0.0f) {
            entry.fail("duration", "must be above 0 seconds");
        }
        forEachNamed(entry, "bones", [&](const std::string& boneName, const FieldReader& timeline) {
            const int bone = findBone(boneName);
            if (bone < 0) {
                timeline.fail("", "\"" + boneName + "\" is not a bone of this rig");
            }
            const float d = animation.duration;
            // A channel absent from the file becomes an empty key list, which SkeletonPose::apply
            // skips, leaving that part of the bone as it was. A rotation angle is stored in x,
            // with y unused.
            animation.timelines.push_back({
                .bone = bone,
                .rotate = readKeys(timeline, "rotate", d,
                                   [](const FieldReader& k) { return glm::vec2(k.get<float>("angle"), 0); }),
                .translate = readKeys(timeline, "translate", d,
                                      [](const FieldReader& k) { return readPair(k, 0.0f); }),
                .scale =
                    readKeys(timeline, "scale", d, [](const FieldReader& k) { return readPair(k, 1.0f); }),
            });
        });
        animations_[name] = std::move(animation);
    });
}

int SkeletonRig::findBone(std::string_view name) const {
    // A linear search in list order; the position found is the index used for parents, slots,
    // timelines and pose matrices.
    auto it = std::find_if(bones_.begin(), bones_.end(), [&](const RigBone& b) { return b.name == name; });
    return it == bones_.end() ? -1 : static_cast<int>(it - bones_.begin());
}

int SkeletonRig::findSlot(std::string_view name) const {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const RigSlot& s) { return s.name == name; });
    return it == slots_.end() ? -1 : static_cast<int>(it - slots_.begin());
}

const RigAnimation* SkeletonRig::findAnimation(std::string_view name) const {
    // The map's std::less<> comparison allows a lookup by string_view without building a string.
    // The returned pointer stays valid until the rig is read again, as map entries do not move.
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

const std::vector<Color>* SkeletonRig::findSkin(std::string_view name) const {
    auto it = skins_.find(name);
    return it == skins_.end() ? nullptr : &it->second;
}

} // namespace plat
