#pragma once
// A set of render layers, the numbers scene objects carry in SceneObject::layer(): bit n of the
// value stands for layer n.
#include <cassert>
#include <cstdint>
#include <initializer_list>

namespace plat {

struct LayerMask {
    static constexpr int kLayerCount = 32;

    std::uint32_t value = 0;

    static constexpr LayerMask of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (const int layer : layers) {
            assert(layer >= 0 && layer < kLayerCount && "LayerMask: layers run from 0 to 31");
            mask.value |= std::uint32_t{1} << layer;
        }
        return mask;
    }

    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

} // namespace plat
