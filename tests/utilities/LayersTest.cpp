/*
 * Checks whether a layer number is found in a 32-bit layer mask, and that a mask built from a list
 * of layers has the matching bits set. The first part runs one parameterized test over a table of
 * layers and masks.
 */
#include "utilities/Layers.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct LayerCase {
    int layer;
    std::uint32_t mask;
    bool inMask;
};

// GoogleTest picks this up by its name and uses it to print the parameter in readable form.
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << "layer " << c.layer << " mask " << std::hex << c.mask;
}

class LayersLayerInLayerMask : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayersLayerInLayerMask, ReadsBitLayerModThirtyTwo) {
    EXPECT_EQ(Layers::LayerInLayerMask(GetParam().layer, plat::LayerMask{GetParam().mask}),
              GetParam().inMask);
}

// Layers outside 0 to 31 wrap around: 32 reads bit 0, 33 reads bit 1, -1 reads bit 31 and -31
// reads bit 1. The mask 0xFFFFFFDF has every bit but bit 5.
INSTANTIATE_TEST_SUITE_P(Cases, LayersLayerInLayerMask,
                         ::testing::Values(LayerCase{0, 0x1, true}, LayerCase{1, 0x1, false},
                                           LayerCase{5, 0x20, true}, LayerCase{5, 0xFFFFFFDF, false},
                                           LayerCase{31, 0x80000000, true}, LayerCase{30, 0x80000000, false},
                                           LayerCase{32, 0x1, true}, LayerCase{33, 0x2, true},
                                           LayerCase{-1, 0x80000000, true}, LayerCase{-32, 0x1, true},
                                           LayerCase{-31, 0x2, true}, LayerCase{7, 0x0, false}),
                         kyrtest::CaseName());

TEST(LayerMaskOf, SetsTheBitOfEachLayer) {
    // Bits 0, 3 and 31 give 1 + 8 + 0x80000000.
    EXPECT_EQ(plat::LayerMask::of({0, 3, 31}).value, 0x80000009u);
    EXPECT_EQ(plat::LayerMask::of({}).value, 0u);
    EXPECT_TRUE(Layers::LayerInLayerMask(8, plat::LayerMask::of({2, 8})));
}

} // namespace
