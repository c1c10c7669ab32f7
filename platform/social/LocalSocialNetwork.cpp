/*
 * Completes initialisation through the main-thread queue rather than inside the call, so
 * isInitialized turns true only when the posted work runs.
 */
#include "platform/social/LocalSocialNetwork.h"

#include "platform/engine/World.h"

#include <memory>

namespace plat {

LocalSocialNetwork& LocalSocialNetwork::install(World& world) {
    auto service = std::make_unique<LocalSocialNetwork>(world);
    // Taken before the move, which leaves `service` null.
    LocalSocialNetwork& installed = *service;
    world.installService<SocialNetwork>(std::move(service));
    return installed;
}

void LocalSocialNetwork::initialize(InitDone done, VisibilityChanged /*the local service has no UI*/) {
    ++initializeCalls_;
    world_.mainThread().post([this, alive = std::weak_ptr<bool>(alive_), done = std::move(done)] {
        // Checked before any member is touched, because `this` may be gone by now.
        if (alive.expired()) {
            return;
        }
        initialized_ = true;
        if (done) {
            done();
        }
    });
}

} // namespace plat
