/*
 * Opens a run's two stores on one directory and saves the preferences on pause and on request.
 */
#include "app/DataStores.h"

#include "platform/engine/PrefsStore.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"

namespace app {

void DataStores::install(plat::World& world, const std::filesystem::path& dataDir) {
    world.installService(std::make_unique<plat::SaveStore>(dataDir));
    auto& prefs = world.installService(std::make_unique<plat::PrefsStore>(dataDir));
    // The reference stays usable because the world owns the store.
    world.addPauseListener([&prefs](bool paused) {
        if (paused) {
            prefs.save();
        }
    });
}

void DataStores::commit(plat::World& world) {
    world.require<plat::PrefsStore>().save();
}

} // namespace app
