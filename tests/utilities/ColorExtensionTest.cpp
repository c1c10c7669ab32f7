/*
 * Checks helpers that replace a colour's alpha, build a colour from alpha alone, and move the
 * other three channels to and from a vector, none of which clamp their input.
 */
#include "utilities/ColorExtension.h"

#include <gtest/gtest.h>

namespace {

constexpr plat::Color kOrange{1.0f, 0.5f, 0.25f, 0.75f};

TEST(ColorExtension, ReplacesOrTakesApartChannels) {
    EXPECT_EQ(ColorExtension::setAlpha(kOrange, 0.2f), (plat::Color{1.0f, 0.5f, 0.25f, 0.2f}));
    EXPECT_EQ(ColorExtension::converFloatToColorA(0.4f), (plat::Color{0.0f, 0.0f, 0.0f, 0.4f}));
    EXPECT_EQ(ColorExtension::convertColortoVector3(kOrange), glm::vec3(1.0f, 0.5f, 0.25f));
    EXPECT_EQ(ColorExtension::coppyFromVector3(kOrange, {0.1f, 0.2f, 0.3f}),
              (plat::Color{0.1f, 0.2f, 0.3f, 0.75f}));
}

TEST(ColorExtension, ChannelsOutsideZeroToOnePassUnchanged) {
    // The alpha of 0 comes from the clear colour, since the vector supplies just the other three
    // channels.
    EXPECT_EQ(ColorExtension::coppyFromVector3(plat::Color::clear(), {2.0f, -1.0f, 0.0f}),
              (plat::Color{2.0f, -1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(ColorExtension::setAlpha(plat::Color::white(), 1.5f).a, 1.5f);
}

} // namespace
