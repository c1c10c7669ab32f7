#pragma once
// The stores of a run, opened on its data directory as world services: the save store and
// the preferences, which are committed whenever the app goes to the background.
#include <filesystem>

namespace plat {
class World;
}

namespace app {

class DataStores {
public:
    static void install(plat::World& world, const std::filesystem::path& dataDir);
    // Commits the preferences; the app calls it as it exits.
    static void commit(plat::World& world);
};

} // namespace app
