#pragma once
// The stores of a run, opened on its data directory as world services: the save store and
// the preferences, which are committed whenever the app goes to the background.
#include <filesystem>
#include <optional>
#include <string>

namespace plat {
class World;
}

namespace app {

class DataDirLock;

class DataStores {
public:
    static void install(plat::World& world, const std::filesystem::path& dataDir);
    // The stores write only while no other process holds the data directory: a lock that the directory
    // could not give at the start is taken at the first save point where it can be.
    static void guard(plat::World& world, DataDirLock& lock);
    // Commits the preferences and writes whatever progress waits in memory; the app calls it as it
    // exits. What is lost with the run, when a store still does not take its writes.
    static std::optional<std::string> commit(plat::World& world);
};

} // namespace app
