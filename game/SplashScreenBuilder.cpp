/*
 * Builds the splash as one object that outlives the start scene, with the background on the root
 * and the logo and name as its children. addPart puts each graphic above the game and keeps it out
 * of raycasts. addFade then attaches a track, whose value setAlpha spreads over the splash, and
 * the SplashFade that plays this track and removes the object.
 */
#include "game/SplashScreenBuilder.h"

#include "game/GameArt.h"
#include "game/SplashFade.h"
#include "platform/engine/World.h"
#include "platform/render/DesignResolution.h"
#include "platform/tween/TrackPlayer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Kyrron {

namespace {

constexpr float kLogoSize = 320.0f;
const plat::Color kBackground{0.09f, 0.09f, 0.12f, 1.0f};
const plat::Color kName{1.0f, 0.79f, 0.24f, 1.0f};
// Over the whole game screen as it fades, under the ads.
constexpr int kOverTheGame = 20000;
constexpr float kFadeSeconds = 0.5f;

template <class T> T& addPart(plat::SceneObject& object) {
    auto& part = object.addComponent<T>();
    part.sortingOrder = kOverTheGame;
    part.raycastTarget = false;
    return part;
}

// Writes the alpha outright instead of scaling what a part had. kBackground and kName are opaque,
// so they do not jump when the fade begins at 1.
void setAlpha(const plat::SceneObject& splash, float alpha) {
    for (plat::UiImage* image : splash.getComponentsInChildren<plat::UiImage>(true)) {
        image->color.a = alpha;
    }
    for (plat::UiText* text : splash.getComponentsInChildren<plat::UiText>(true)) {
        text->color.a = alpha;
    }
}

// The splash stays on over the game scene for its fade, then goes.
void addFade(plat::SceneObject& root, const std::string& startScene) {
    auto& player = root.addComponent<plat::TrackPlayer>();
    // The alpha follows 1 - t²: after 0.25 of the 0.5 seconds t is 0.5 and the alpha is still
    // 0.75, so most of the clearing comes in the second half.
    player.tracks.push_back({.channel = plat::TweenTrack::Channel::Value,
                             .from = glm::vec3(1.0f),
                             .to = glm::vec3(0.0f),
                             .duration = kFadeSeconds,
                             .ease = plat::Ease::InQuad,
                             .apply = [](plat::SceneObject& o, float alpha) { setAlpha(o, alpha); }});
    auto& fade = root.addComponent<SplashFade>();
    // SplashFade::onCreated subscribes through this reference. Were it still unset then, the fade
    // could play later but its end would not destroy the splash.
    fade.fade = player;
    fade.startScene = startScene;
}

} // namespace

void SplashScreenBuilder::build(plat::World& world, const std::string& startScene) {
    world
        .createObject("Splash Screen", nullptr,
                      [&](plat::SceneObject& root) {
                          auto& background = addPart<plat::UiImage>(root);
                          background.size = plat::kDesignResolution;
                          background.color = kBackground;

                          auto& logo = addPart<plat::UiImage>(root.createChild("Logo"));
                          logo.sprite = world.require<GameArt>().sprite(GameArt::kLogo);
                          logo.size = {kLogoSize, kLogoSize};
                          logo.position = {0.0f, -90.0f};
                          // Without the picture nothing stands in for it: the name says enough.
                          logo.object().setActive(logo.sprite != nullptr);

                          auto& name = addPart<plat::UiText>(root.createChild("Name"));
                          name.text = "KYRRON";
                          name.fontSize = 84.0f;
                          name.size = {600.0f, 110.0f};
                          name.position = {0.0f, 150.0f};
                          name.color = kName;
                          addFade(root, startScene);
                      })
        .keepAcrossScenes();
}

} // namespace Kyrron
