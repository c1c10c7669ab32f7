/*
 * Puts both stores into the world as services and fetches them from there again when they are
 * needed. install must therefore run before guard and commit, which require the two services.
 * After guard, the stores consult the lock's retake about their writes.
 */
#include "app/DataStores.h"

#include "app/DataDirLock.h"

#include "platform/engine/PrefsStore.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"

#include <fmt/format.h>

namespace app {

void DataStores::install(plat::World& world, const std::filesystem::path& dataDir) {
    world.installService(std::make_unique<plat::SaveStore>(dataDir));
    auto& prefs = world.installService(std::make_unique<plat::PrefsStore>(dataDir));
    world.addPauseListener([&prefs](bool paused) {
        if (paused) {
            prefs.save();
        }
    });
}

void DataStores::guard(plat::World& world, DataDirLock& lock) {
    // Keeps a reference, so the lock must stay in place for as long as the stores may call this.
    const auto retake = [&lock] { return lock.retake(); };
    world.require<plat::SaveStore>().guardWrites(retake);
    world.require<plat::PrefsStore>().guardWrites(retake);
}

std::optional<std::string> DataStores::commit(plat::World& world) {
    auto& save = world.require<plat::SaveStore>();
    auto& prefs = world.require<plat::PrefsStore>();
    // Both stores are written before either result is tested, so a failure of the first does not
    // keep the second from its attempt.
    const bool progress = save.flush();
    const bool settings = prefs.save();
    if (progress && settings) {
        return std::nullopt;
    }
    const auto lost = [](std::size_t count, const std::filesystem::path& file) {
        return fmt::format("{} value{} for {}", count, count == 1 ? "" : "s", file.string());
    };
    std::string what = progress ? lost(prefs.unsavedCount(), prefs.file())
                                : lost(save.unsavedCount(), save.file()) +
                                      (settings ? "" : " and " + lost(prefs.unsavedCount(), prefs.file()));
    return "progress could not be saved, the run ends without it: " + what + " (see the log for why)";
}

} // namespace app
