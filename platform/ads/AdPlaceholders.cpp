/*
 * Draws the ad network's state as ordinary UI objects and turns presses on them back into network
 * calls. Data flows one way in each direction: sync() reads the network and switches objects on or
 * off, while the button callbacks only call the network, so their effect appears at the next
 * sync(). The objects hang under one root that must not outlive this instance, because the
 * callbacks hold its address.
 */
#include "platform/ads/AdPlaceholders.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/World.h"
#include "platform/render/DesignResolution.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace plat {

namespace {

// Above any game UI.
constexpr int kAdLayer = 30000;

void addText(SceneObject& parent, std::string_view text, glm::vec2 position, glm::vec2 size, float fontSize,
             Color color = Color::white()) {
    SceneObject& object = parent.createChild(std::string(parent.name()) + "Text");
    auto& label = object.addComponent<UiText>();
    label.text = std::string(text);
    label.fontSize = fontSize;
    label.color = color;
    label.position = position;
    label.size = size;
    // The text lets touches through, so a press on it reaches the button it lies on.
    label.raycastTarget = false;
    label.sortingOrder = kAdLayer;
}

void addButton(SceneObject& object, std::function<void()> onClick) {
    object.addComponent<UiButton>().addClickListener(std::move(onClick));
}

} // namespace

AdPlaceholders::~AdPlaceholders() {
    // root_ is still empty when sync() never ran, since nothing was built then.
    if (root_) {
        world_.destroy(*root_);
    }
}

void AdPlaceholders::sync() {
    if (!root_) {
        build();
    }
    banner_->setActive(network_.bannerVisible());
    interstitial_->setActive(network_.showing() == ShowingAd::Interstitial);
    rewarded_->setActive(network_.showing() == ShowingAd::Rewarded);
    // The claim control goes away once the video has played, as grantReward() does nothing from
    // then on. While no rewarded video is showing, the inactive panel above it keeps it hidden
    // whatever is set here.
    claim_->setActive(!network_.showPlayed());
}

SceneObject& AdPlaceholders::panel(std::string_view name, Color color, std::function<void()> onClick,
                                   std::string_view title) {
    SceneObject& object = root_->createChild(std::string(name));
    object.setActive(false);
    auto& image = object.addComponent<UiImage>();
    image.color = color;
    image.size = kDesignResolution;
    image.sortingOrder = kAdLayer;
    // The whole panel is one button. Controls are added to it later as children, so they take a
    // touch before the panel does, and only presses beside them count as clicks on the ad.
    addButton(object, std::move(onClick));
    addText(object, title, {0.0f, -300.0f}, {680.0f, 80.0f}, 56.0f);
    return object;
}

SceneObject& AdPlaceholders::control(SceneObject& parent, std::string_view name, std::string_view label,
                                     float y, std::function<void()> onClick) {
    SceneObject& object = parent.createChild(std::string(name));
    auto& image = object.addComponent<UiImage>();
    image.color = {0.95f, 0.95f, 0.95f, 1.0f};
    image.position = {0.0f, y};
    image.size = {420.0f, 110.0f};
    image.sortingOrder = kAdLayer;
    addButton(object, std::move(onClick));
    SceneObject& text = object.createChild(std::string(name) + "Text");
    auto& caption = text.addComponent<UiText>();
    caption.text = std::string(label);
    caption.color = Color::black();
    caption.size = image.size;
    caption.fontSize = 44.0f;
    caption.raycastTarget = false;
    caption.sortingOrder = kAdLayer;
    return object;
}

void AdPlaceholders::build() {
    SceneObject& root = world_.createObject("AdPlaceholders");
    root.keepAcrossScenes();
    root_ = root;

    SceneObject& banner = root.createChild(std::string(kBanner));
    banner.setActive(false);
    auto& strip = banner.addComponent<UiImage>();
    strip.color = {0.85f, 0.75f, 0.2f, 1.0f};
    strip.anchor = {0.5f, 1.0f};
    // The anchor is the bottom edge and y grows downward, so raising the centre by half the
    // height, 60 of 120, puts the strip's lower edge on the screen's edge.
    strip.position = {0.0f, -kBannerHeight / 2.0f};
    strip.size = {kDesignResolution.x, kBannerHeight};
    // One order below the panels, 29999 against 30000, so a full-screen ad covers the strip. The
    // strip's text does share the panels' order and is covered because the panels come later in
    // the tree, so the banner has to be created first.
    strip.sortingOrder = kAdLayer - 1;
    addButton(banner, [this] { network_.clickBanner(); });
    addText(banner, "Test banner ad", {0.0f, 0.0f}, strip.size, 40.0f, Color::black());
    banner_ = banner;

    SceneObject& interstitial = panel(
        kInterstitial, {0.1f, 0.2f, 0.45f, 1.0f}, [this] { network_.clickShowingAd(); },
        "Test interstitial ad");
    control(interstitial, kCloseControl, "Close", 400.0f, [this] { network_.closeShowingAd(); });
    interstitial_ = interstitial;

    SceneObject& rewarded = panel(
        kRewarded, {0.1f, 0.4f, 0.25f, 1.0f}, [this] { network_.clickShowingAd(); }, "Test rewarded video");
    claim_ = control(rewarded, kClaimControl, "Claim reward", 200.0f, [this] { network_.grantReward(); });
    control(rewarded, kCloseControl, "Close", 400.0f, [this] { network_.closeShowingAd(); });
    rewarded_ = rewarded;
}

} // namespace plat
