/*
 * Moves or scales one object below a root over part of an animation's normalized time, with
 * settings read from data fields. read checks the settings, bind finds the object by path, and
 * sample writes the eased value to its transform. Without a bound object, sample does nothing. The
 * start value is fixed by the first sample that reaches an object and reused by later ones.
 */
#include "platform/tween/StoredTrack.h"

#include "platform/engine/FieldChoice.h"

#include <glm/common.hpp>

#include <algorithm>

namespace plat {

namespace {

const ChoiceNames<StoredTrack::Channel> kChannels = {{"localPosition", StoredTrack::Channel::LocalPosition},
                                                     {"localScale", StoredTrack::Channel::LocalScale}};

const ChoiceNames<Ease> kEases = {
    {"linear", Ease::Linear},         {"inQuad", Ease::InQuad},       {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad},   {"inCubic", Ease::InCubic},     {"outCubic", Ease::OutCubic},
    {"inOutCubic", Ease::InOutCubic}, {"inOutSine", Ease::InOutSine}, {"outBack", Ease::OutBack}};

// Walks the path one name at a time: "arm/hand" finds the child "arm", then "hand" below it. An
// empty path gives the root itself, and a name that is not found gives null.
SceneObject* findBelow(SceneObject& root, const std::string& path) {
    SceneObject* object = &root;
    for (std::size_t begin = 0; object != nullptr && begin < path.size();) {
        // With no further slash, find returns npos and min turns it into the path's end, so the
        // last name is cut correctly and the loop then stops.
        const std::size_t slash = std::min(path.find('/', begin), path.size());
        object = object->findChild(std::string_view(path).substr(begin, slash - begin));
        begin = slash + 1;
    }
    return object;
}

// Two or three numbers; a missing z is 0.
glm::vec3 readVector(const FieldReader& fields, const std::string& field) {
    const std::vector<FieldReader> items = fields.array(field);
    if (items.size() != 2 && items.size() != 3) {
        fields.fail(field, "expected a list of 2 or 3 numbers");
    }
    glm::vec3 value{0.0f};
    for (std::size_t i = 0; i < items.size(); ++i) {
        value[static_cast<glm::length_t>(i)] = items[i].value<float>();
    }
    return value;
}

} // namespace

void StoredTrack::bind(SceneObject& root) {
    bound_ = findBelow(root, target);
}

void StoredTrack::sample(float normalizedTime) {
    SceneObject* object = bound_.get();
    if (object == nullptr) {
        return;
    }
    if (!startValue_) {
        // Kept from the first sample on, because this track changes the value it would otherwise
        // read again, and each blend would start from the last result.
        startValue_ = from.value_or(current(*object));
    }
    // Maps the track's own window to 0..1: with start 0.2 and end 0.6, a time of 0.4 gives 0.5.
    // Times outside the window hold the first or last value. When start equals end there is
    // nothing to divide by, so the track becomes a step at that time.
    const float linear = end > start ? std::clamp((normalizedTime - start) / (end - start), 0.0f, 1.0f)
                                     : (normalizedTime >= start ? 1.0f : 0.0f);
    // The eased progress may exceed 1, and mix then goes past `to`: outBack from 0 to 10 peaks
    // near 11.
    write(*object, glm::mix(*startValue_, to, applyEase(ease, linear)));
}

glm::vec3 StoredTrack::current(SceneObject& object) const {
    return channel == Channel::LocalScale ? object.transform().localScale()
                                          : object.transform().localPosition();
}

void StoredTrack::write(SceneObject& object, const glm::vec3& value) const {
    if (channel == Channel::LocalScale) {
        object.transform().setLocalScale(value);
    } else {
        object.transform().setLocalPosition(value);
    }
}

StoredTrack StoredTrack::read(const FieldReader& fields) {
    StoredTrack track;
    track.enabled = fields.get<bool>("enabled", true);
    track.channel = readChoice(fields, "channel", kChannels, Channel::LocalPosition);
    track.target = fields.get<std::string>("target", "");
    // Left unset when absent, which makes sample start from the object's value at that moment.
    if (fields.has("from")) {
        track.from = readVector(fields, "from");
    }
    track.to = readVector(fields, "to");
    track.start = fields.get<float>("start", 0.0f);
    track.end = fields.get<float>("end", 1.0f);
    // Written as a negated range so that a NaN fails as well. Start is checked first because the
    // check of end builds on it.
    if (!(track.start >= 0.0f && track.start <= 1.0f)) {
        fields.fail("start", "must lie between 0 and 1");
    }
    if (!(track.end >= track.start && track.end <= 1.0f)) {
        fields.fail("end", "must lie between start and 1");
    }
    track.ease = readChoice(fields, "ease", kEases, Ease::OutQuad);
    return track;
}

} // namespace plat
