/*
 * Tests a layer's mask bit, with an unsigned cast wrapping negative numbers.
 */
#include "utilities/Layers.h"

bool Layers::LayerInLayerMask(int layer, plat::LayerMask mask) {
    const auto bit = static_cast<unsigned>(layer) % plat::LayerMask::kLayerCount;
    return ((mask.value >> bit) & 1u) != 0;
}
