#pragma once
// The celebration of a passed level, from content/effects/celebration.json:
//   {"panelDelay": 0.7,
//    "cannons": [{"x": -2.6, "y": -4.6, "direction": 65}, ...],
//    "particles": {"count": 70, "life": 1.8, ...},   (plat::ParticleSettings)
//    "burst": {"above": 1.2, "direction": 90, "particles": {...}}}   (may be left out)
// Every cannon throws one burst of the particles when the level is passed, and the character
// throws the burst's from `above` units over its feet; the end-of-level panel slides in
// `panelDelay` seconds later, so the bursts are seen first.
#include "platform/engine/DataAsset.h"
#include "platform/particles/ParticleSettings.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace Kyrron {

struct CelebrationCannon {
    // World units.
    glm::vec2 at{0.0f};
    // Degrees, counter-clockwise from +x.
    float direction = 90.0f;
};

struct CharacterBurst {
    float above = 1.0f;
    float direction = 90.0f;
    plat::ParticleSettings particles;
};

class CelebrationData : public plat::DataAsset {
public:
    static constexpr const char* kAssetName = "effects/celebration";

    float panelDelay = 0.7f;
    std::vector<CelebrationCannon> cannons;
    plat::ParticleSettings particles;
    std::optional<CharacterBurst> burst;

    void readFields(const plat::FieldReader& fields) override;
};

} // namespace Kyrron
