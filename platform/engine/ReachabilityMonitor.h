#pragma once
// The machine's network reachability, read from the system instead of assumed: a worker thread
// reads it every few seconds (and at once when asked) and hands each reading to the main thread
// through the main-thread queue, which stores it in EngineSettings::reachability. Reachable means
// an interface other than loopback is up and carries a default route (IPv4 or IPv6): what a phone
// reports as "connected", without sending anything anywhere. In the browser build the page's
// navigator.onLine is the reading, taken on the main thread at every frame (the page has one
// thread, and the reading costs nothing).
//
// A session script's `network on|off` overrides the readings: after hold() none is applied.
#include "platform/engine/EngineSettings.h"
#include "platform/engine/WorldService.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace plat {

class World;

struct ReachabilitySources {
    // The kernel's routing tables and interface folders; tests point them at files of their own.
    std::filesystem::path ipv4Routes = "/proc/net/route";
    std::filesystem::path ipv6Routes = "/proc/net/ipv6_route";
    std::filesystem::path interfaces = "/sys/class/net";
    std::chrono::milliseconds period{3000};
};

class ReachabilityMonitor : public WorldService {
public:
    static constexpr std::string_view kInstalledBy = "app::GameApp::runWindow";

    explicit ReachabilityMonitor(World& world, ReachabilitySources sources = {});
    // Stops the worker and waits for it; a reading still queued is not applied.
    ~ReachabilityMonitor() override;
    ReachabilityMonitor(const ReachabilityMonitor&) = delete;
    ReachabilityMonitor& operator=(const ReachabilityMonitor&) = delete;

    // One reading of the system, on the calling thread.
    static Reachability read(const ReachabilitySources& sources);

    // Reads again now instead of at the end of the period (a retry control).
    void recheckNow();
    // From now on the readings are not applied: something else decides the reachability.
    void hold();

private:
    void run();

    World& world_;
    const ReachabilitySources sources_;
    // Shared with the readings in the queue, which may outlive the monitor.
    std::shared_ptr<std::atomic<bool>> applying_ = std::make_shared<std::atomic<bool>>(true);
    std::mutex mutex_;
    std::condition_variable wake_;
    bool recheck_ = false;
    bool stopping_ = false;
    std::thread worker_;
    int frameHook_ = -1; // the browser build's reading
};

} // namespace plat
