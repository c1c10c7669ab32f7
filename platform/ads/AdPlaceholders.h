#pragma once
// What the local ad network puts on screen: a full-width banner at the bottom, and full-screen
// interstitial and rewarded-video placeholders over everything else, with working controls
// (close; claim for a rewarded video; a click anywhere else on an ad counts as a click on it).
// The controls' object names let session scripts press them through EventSystem::click.
#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace plat {

class LocalAdNetwork;
class SceneObject;
class World;
struct Color;

class AdPlaceholders {
public:
    static constexpr std::string_view kBanner = "AdBanner";
    static constexpr std::string_view kInterstitial = "AdInterstitial";
    static constexpr std::string_view kRewarded = "AdRewarded";
    static constexpr std::string_view kCloseControl = "AdClose";
    static constexpr std::string_view kClaimControl = "AdClaim";
    // The banner is a full-width strip this tall (design pixels) along the bottom edge.
    static constexpr float kBannerHeight = 120.0f;

    AdPlaceholders(World& world, LocalAdNetwork& network) : world_(world), network_(network) {}
    // The controls call the network that owns these placeholders, so they go with it.
    ~AdPlaceholders();
    AdPlaceholders(const AdPlaceholders&) = delete;
    AdPlaceholders& operator=(const AdPlaceholders&) = delete;

    // Shows exactly what the network is showing; the objects are made at first use, in the
    // persistent scene.
    void sync();

private:
    void build();
    SceneObject& panel(std::string_view name, Color color, std::function<void()> onClick,
                       std::string_view title);
    SceneObject& control(SceneObject& parent, std::string_view name, std::string_view label, float y,
                         std::function<void()> onClick);

    World& world_;
    LocalAdNetwork& network_;
    Ref<SceneObject> root_;
    Ref<SceneObject> banner_;
    Ref<SceneObject> interstitial_;
    Ref<SceneObject> rewarded_;
    Ref<SceneObject> claim_;
};

} // namespace plat
