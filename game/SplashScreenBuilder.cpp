/*
 * Creates one root object that carries the background image and hangs the logo and the name under
 * it, so the whole screen is a single tree.
 */
#include "game/SplashScreenBuilder.h"

#include "game/GameArt.h"
#include "platform/engine/World.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Kyrron {

namespace {

constexpr float kLogoSize = 320.0f;
const plat::Color kBackground{0.09f, 0.09f, 0.12f, 1.0f};
const plat::Color kName{1.0f, 0.79f, 0.24f, 1.0f};

} // namespace

void SplashScreenBuilder::build(plat::World& world) {
    plat::SceneObject& root = world.createObject("Splash Screen");
    auto& background = root.addComponent<plat::UiImage>();
    background.size = {720.0f, 1280.0f};
    background.color = kBackground;

    auto& logo = root.createChild("Logo").addComponent<plat::UiImage>();
    logo.sprite = world.require<GameArt>().sprite(GameArt::kLogo);
    logo.size = {kLogoSize, kLogoSize};
    // Positions are offsets from the centre with y growing downward: the logo spans -250 to 70 and
    // the name below it 95 to 205, which leaves a gap of 25.
    logo.position = {0.0f, -90.0f};
    // Without the picture nothing stands in for it: the name says enough.
    logo.color = logo.sprite ? plat::Color::white() : plat::Color::clear();

    auto& name = root.createChild("Name").addComponent<plat::UiText>();
    name.text = "KYRRON";
    name.fontSize = 84.0f;
    name.size = {600.0f, 110.0f};
    name.position = {0.0f, 150.0f};
    name.color = kName;
}

} // namespace Kyrron
