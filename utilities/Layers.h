#pragma once
// Render layer tests against layer masks.
#include "platform/render/LayerMask.h"

class Layers {
public:
    // Bit (layer mod 32) of the mask, the modulus taken non-negative: layer 33 is bit 1, -1 bit 31.
    static bool LayerInLayerMask(int layer, plat::LayerMask mask);
};
