#pragma once
// The social-network service of this build: initialisation completes at the next frame start,
// through the main-thread queue, as the real service's callback would; it never hides the game.
#include "platform/social/SocialNetwork.h"

#include <memory>

namespace plat {

class World;

class LocalSocialNetwork : public SocialNetwork {
public:
    explicit LocalSocialNetwork(World& world) : world_(world) {}

    // Installs a new one as the world's SocialNetwork.
    static LocalSocialNetwork& install(World& world);

    void initialize(InitDone done = {}, VisibilityChanged visibility = {}) override;
    bool isInitialized() const override { return initialized_; }
    int initializeCalls() const { return initializeCalls_; }

private:
    World& world_;
    // Posted work outlives a replaced service only as a no-op.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
    int initializeCalls_ = 0;
};

} // namespace plat
