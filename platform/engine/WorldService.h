#pragma once
// Base of the per-world modules (touch input, tweens, renderer, stores, ...), reached with
// World::require<T>() and kept until the world is torn down, after every scene object is gone.
//
// Each service says how it comes to be:
//  - an engine default that works with the world alone derives from OnDemandService, and
//    require<T>() makes it with T(World&) on first use;
//  - every other one names who installs it (installService), and until then require<T>()
//    stops the run with that name:  static constexpr std::string_view kInstalledBy = "...";
// so that a call made too early fails at once instead of quietly making a stand-in.
#include <concepts>
#include <string_view>

namespace plat {

class World;

class WorldService {
public:
    virtual ~WorldService() = default;
};

// The engine defaults, made on first use.
class OnDemandService : public WorldService {};

template <class T>
concept MadeOnDemand = std::derived_from<T, OnDemandService> && std::constructible_from<T, World&>;

template <class T>
concept InstalledElsewhere = std::derived_from<T, WorldService> && requires {
    { T::kInstalledBy } -> std::convertible_to<std::string_view>;
};

} // namespace plat
