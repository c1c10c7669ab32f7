/*
 * Fills burst settings from a content node, starting from the struct's defaults so that an absent
 * field keeps its value. Range checks follow the reads directly, and a failed one ends the read
 * with an exception, so no half-read settings are returned.
 */
#include "platform/particles/ParticleSettings.h"

#include "platform/render/ColorField.h"

#include <fmt/format.h>

namespace plat {

namespace {

float readAtLeast(const FieldReader& fields, const std::string& field, float fallback, float least) {
    const float value = fields.get<float>(field, fallback);
    // The negated comparison also refuses NaN, which a plain value < least would let through.
    if (!(value >= least)) {
        fields.fail(field, fmt::format("must be at least {}", least));
    }
    return value;
}

// A [low, high] pair with 0 <= low <= high.
void readRange(const FieldReader& fields, const std::string& field, float& low, float& high) {
    // An absent pair leaves both of the caller's defaults in place.
    if (!fields.has(field)) {
        return;
    }
    const nlohmann::json& pair = fields.node().at(field);
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number()) {
        fields.fail(field, "expected [low, high]");
    }
    low = pair[0].get<float>();
    high = pair[1].get<float>();
    // [3, 3] passes and gives every particle the same value; [0.2, 0.1] fails.
    if (!(low >= 0.0f && low <= high)) {
        fields.fail(field, "expected 0 <= low <= high");
    }
}

} // namespace

ParticleSettings ParticleSettings::read(const FieldReader& fields) {
    ParticleSettings s;
    s.count = fields.get<int>("count", s.count);
    if (s.count < 0 || s.count > kMaxCount) {
        fields.fail("count", fmt::format("must be between 0 and {}", kMaxCount));
    }
    // The minimum keeps life above zero, so a particle is not over at the moment it is thrown.
    s.life = readAtLeast(fields, "life", s.life, 0.01f);
    readRange(fields, "speed", s.minSpeed, s.maxSpeed);
    readRange(fields, "size", s.minSize, s.maxSize);
    s.spread = readAtLeast(fields, "spread", s.spread, 0.0f);
    s.gravity = fields.get<float>("gravity", s.gravity);
    s.drag = readAtLeast(fields, "drag", s.drag, 0.0f);
    s.spin = readAtLeast(fields, "spin", s.spin, 0.0f);
    s.fadeOut = readAtLeast(fields, "fadeOut", s.fadeOut, 0.0f);
    if (s.fadeOut > 1.0f) {
        fields.fail("fadeOut", "must be at most 1");
    }
    s.seed = fields.get<std::uint32_t>("seed", s.seed);
    // The default white goes only when the content gives its own list. An empty list is refused
    // because burst() picks an entry for each particle.
    if (fields.has("colors")) {
        s.colors.clear();
        for (const FieldReader& entry : fields.array("colors")) {
            s.colors.push_back(readColor(entry));
        }
        if (s.colors.empty()) {
            fields.fail("colors", "needs at least one colour");
        }
    }
    return s;
}

} // namespace plat
