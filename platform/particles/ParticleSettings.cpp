/*
 * Builds the settings from their defaults, replacing each field the entry has and checking it
 * before the next is read. The first bad value ends the read through fail(), so a returned object
 * has ordered ranges and non-empty lists, which the emitter relies on when it picks a shape and a
 * colour by index.
 */
#include "platform/particles/ParticleSettings.h"

#include "platform/render/ColorField.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <utility>

namespace plat {

namespace {

// The fallback is checked like a given value.
float readAtLeast(const FieldReader& fields, const std::string& field, float fallback, float least) {
    const float value = fields.get<float>(field, fallback);
    // Negated rather than written as value < least, so that a NaN, which fails every comparison,
    // is refused too.
    if (!(value >= least)) {
        fields.fail(field, fmt::format("must be at least {}", least));
    }
    return value;
}

// A [low, high] pair with 0 <= low <= high.
void readRange(const FieldReader& fields, const std::string& field, float& low, float& high) {
    // Without the field, low and high keep the defaults the caller passed in.
    if (!fields.has(field)) {
        return;
    }
    const nlohmann::json& pair = fields.node().at(field);
    // The array and size tests come first because indexing a const json array past its end is
    // undefined.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number()) {
        fields.fail(field, "expected [low, high]");
    }
    low = pair[0].get<float>();
    high = pair[1].get<float>();
    // Equal ends are allowed: [5, 5] gives every particle the same value, while [9, 5] is refused.
    if (!(low >= 0.0f && low <= high)) {
        fields.fail(field, "expected 0 <= low <= high");
    }
}

constexpr std::array<std::pair<std::string_view, ParticleShape>, 4> kShapeNames{
    {{"rect", ParticleShape::Rect},
     {"circle", ParticleShape::Circle},
     {"triangle", ParticleShape::Triangle},
     {"ribbon", ParticleShape::Ribbon}}};

// Names match exactly, case included, so "Rect" is refused. The message below spells out the names
// of kShapeNames and has to change with them.
ParticleShape readShape(const FieldReader& entry) {
    const std::string name = entry.value<std::string>();
    for (const auto& [known, shape] : kShapeNames) {
        if (name == known) {
            return shape;
        }
    }
    entry.fail("", "expected rect, circle, triangle or ribbon");
}

// A list that, when the entry has it, replaces the default and holds at least one item.
template <class T, class Read>
void readList(const FieldReader& fields, const std::string& field, const std::string& item,
              std::vector<T>& into, Read read) {
    if (!fields.has(field)) {
        return;
    }
    // Cleared first so the defaults do not mix in: ["circle"] gives circles only, not rectangles
    // as well. Repeated entries are kept, each taking its own slot in the pick.
    into.clear();
    for (const FieldReader& entry : fields.array(field)) {
        into.push_back(read(entry));
    }
    if (into.empty()) {
        fields.fail(field, "needs at least one " + item);
    }
}

} // namespace

ParticleSettings ParticleSettings::read(const FieldReader& fields) {
    ParticleSettings s;
    s.count = fields.get<int>("count", s.count);
    // Limits one burst, not the particles alive, since bursts add up. A count of 0 is valid and
    // throws nothing.
    if (s.count < 0 || s.count > kMaxCount) {
        fields.fail("count", fmt::format("must be between 0 and {}", kMaxCount));
    }
    s.life = readAtLeast(fields, "life", s.life, 0.01f);
    readRange(fields, "speed", s.minSpeed, s.maxSpeed);
    readRange(fields, "size", s.minSize, s.maxSize);
    s.spread = readAtLeast(fields, "spread", s.spread, 0.0f);
    s.gravity = fields.get<float>("gravity", s.gravity);
    s.drag = readAtLeast(fields, "drag", s.drag, 0.0f);
    s.spin = readAtLeast(fields, "spin", s.spin, 0.0f);
    s.flutter = readAtLeast(fields, "flutter", s.flutter, 0.0f);
    s.sway = readAtLeast(fields, "sway", s.sway, 0.0f);
    s.fadeOut = readAtLeast(fields, "fadeOut", s.fadeOut, 0.0f);
    // At exactly 1 a particle fades from the moment it is thrown; above 1 the fade would begin
    // before its birth.
    if (s.fadeOut > 1.0f) {
        fields.fail("fadeOut", "must be at most 1");
    }
    s.seed = fields.get<std::uint32_t>("seed", s.seed);
    readList(fields, "shapes", "shape", s.shapes, readShape);
    readList(fields, "colors", "colour", s.colors, [](const FieldReader& entry) { return readColor(entry); });
    return s;
}

} // namespace plat
