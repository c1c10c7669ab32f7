/*
 * Reads the celebration's settings from its data fields, reporting values out of range and
 * replacing whatever an earlier read left.
 */
#include "game/CelebrationData.h"

namespace Kyrron {

void CelebrationData::readFields(const plat::FieldReader& fields) {
    panelDelay = fields.get<float>("panelDelay", panelDelay);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; 0 and
    // 5 themselves pass.
    if (!(panelDelay >= 0.0f && panelDelay <= 5.0f)) {
        fields.fail("panelDelay", "must be between 0 and 5 seconds");
    }
    const std::vector<plat::FieldReader> entries = fields.array("cannons");
    if (entries.empty()) {
        fields.fail("cannons", "a celebration needs at least one cannon");
    }
    cannons.clear();
    for (const plat::FieldReader& entry : entries) {
        cannons.push_back(
            {{entry.get<float>("x"), entry.get<float>("y")}, entry.get<float>("direction", 90.0f)});
    }
    particles = plat::ParticleSettings::read(fields.child("particles"));
    // A second read without a burst must not keep the first one's.
    burst.reset();
    if (fields.has("burst")) {
        const plat::FieldReader entry = fields.child("burst");
        burst = CharacterBurst{entry.get<float>("above", 1.0f), entry.get<float>("direction", 90.0f),
                               plat::ParticleSettings::read(entry.child("particles"))};
    }
}

} // namespace Kyrron
