/*
 * Checks the rectangle left for the interface once strips at the top and bottom of the screen are
 * reserved. Each case replays a list of reservations on a fresh world and compares the remaining
 * top edge and height, while the width must stay that of the full design resolution.
 */
#include "platform/ui/SafeArea.h"
#include "platform/engine/World.h"
#include "platform/render/DesignResolution.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Reserved {
    const char* what;
    std::vector<std::pair<bool, float>> steps; // (top?, height)
    float top;
    float height;
};

class SafeAreaTest : public ::testing::TestWithParam<Reserved> {};

TEST_P(SafeAreaTest, KeepsTheLargestReservationPerEdgeWithinTheScreen) {
    plat::World world;
    auto& area = world.require<plat::SafeArea>();
    for (const auto& [top, height] : GetParam().steps) {
        top ? area.reserveTop(height) : area.reserveBottom(height);
    }
    const plat::UiRect rect = area.rect();
    EXPECT_FLOAT_EQ(rect.min.y, GetParam().top);
    EXPECT_FLOAT_EQ(rect.size.y, GetParam().height);
    EXPECT_FLOAT_EQ(rect.min.x, 0.0f);
    EXPECT_FLOAT_EQ(rect.size.x, plat::kDesignResolution.x);
}

const float kHeight = plat::kDesignResolution.y;

// In "the larger stays" the bottom keeps 100 of 100 and 40, the top 30 of 30 and 10, so 130 is
// lost. When both edges ask for 1000, the earlier one gets it and the later one only the rest: the
// literal 280 is 1280 - 1000, so it depends on a design height of 1280.
INSTANTIATE_TEST_SUITE_P(
    Edges, SafeAreaTest,
    ::testing::Values(
        Reserved{"nothing", {}, 0.0f, kHeight},
        Reserved{"a notch and a banner", {{true, 60.0f}, {false, 100.0f}}, 60.0f, kHeight - 160.0f},
        Reserved{"the larger stays",
                 {{false, 100.0f}, {false, 40.0f}, {true, 30.0f}, {true, 10.0f}},
                 30.0f,
                 kHeight - 130.0f},
        Reserved{"never past the other edge", {{false, 1000.0f}, {true, 1000.0f}}, 280.0f, 0.0f},
        Reserved{"negative is nothing", {{true, -5.0f}}, 0.0f, kHeight}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            // gtest names may hold only letters, digits and underscores. The cast is needed
            // because isalnum is undefined for negative char values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

} // namespace
