#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/platform/render/RenderFixture.h"

namespace {

using kyrtest::kGreen;
using kyrtest::kRed;

class UiDrawTest : public kyrtest::RenderFixture {};

TEST_F(UiDrawTest, UiIsDrawnOverTheWorldInScreenPixels) {
    sketch([](plat::Canvas& c) { c.drawRect({0, 0}, {10, 10}, 0, {1, 0, 0, 1}); }, 100);
    auto& panel = world.createObject("Panel").addComponent<plat::UiImage>();
    panel.anchor = {0, 0};
    panel.position = {100, 50};
    panel.size = {200, 100}; // 0..200 x 0..100
    panel.color = {0, 1, 0, 1};
    auto& title = world.createObject("Title", &panel.object()).addComponent<plat::UiText>();
    title.size = {200, 100};
    title.text = "LEVEL 1";
    title.color = plat::Color::black();
    auto& hidden = world.createObject("Hidden").addComponent<plat::UiImage>();
    hidden.size = {720, 1280};
    hidden.object().setActive(false);

    const kyrtest::Picture shot = shoot();
    EXPECT_EQ(shot.at(2, 2), kGreen);
    EXPECT_EQ(shot.at(199, 99), kGreen);
    EXPECT_EQ(shot.at(201, 50), kRed);
    EXPECT_EQ(shot.at(360, 640), kRed);
    EXPECT_GT(shot.countOther(20, 30, 180, 70, kGreen), 100) << "the title is written on the panel";
    EXPECT_EQ(shot.countOther(0, 0, 200, 20, kGreen), 0) << "centred in it";
}

} // namespace
