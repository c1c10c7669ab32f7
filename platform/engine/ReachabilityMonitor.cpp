/*
 * A worker thread alternates between reading the routing tables and waiting for the period to
 * pass, a recheck or a stop. Each reading is posted to the main thread, where it reaches the
 * settings only if the shared applying flag is still true when it runs. The mutex guards recheck_
 * and stopping_, which end the wait early.
 */
#include "platform/engine/ReachabilityMonitor.h"

#include "platform/engine/World.h"

#include <fstream>
#include <sstream>
#include <string>

namespace plat {

namespace {

constexpr unsigned kInterfaceUp = 0x1;       // IFF_UP
constexpr unsigned kInterfaceLoopback = 0x8; // IFF_LOOPBACK
constexpr unsigned kRouteUp = 0x1;           // RTF_UP

// The file holds a hexadecimal number: 0x1003 has the up bit and not the loopback bit, so it
// passes, while 0x9 has both and fails. A file that cannot be read counts as down.
bool interfaceUp(const std::filesystem::path& interfaces, const std::string& name) {
    std::ifstream in(interfaces / name / "flags");
    unsigned flags = 0;
    if (!(in >> std::hex >> flags)) {
        return false;
    }
    return (flags & kInterfaceUp) != 0 && (flags & kInterfaceLoopback) == 0;
}

// IPv4: "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", after a header line; the
// default route has destination and mask 0.
bool ipv4DefaultRoute(const ReachabilitySources& sources) {
    std::ifstream in(sources.ipv4Routes);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, mask, skip;
        unsigned flags = 0;
        // Only flags is read as a number, so std::hex affects nothing else; "0003" gives 3, which
        // has the up bit.
        if (!(fields >> iface >> destination >> gateway >> std::hex >> flags >> skip >> skip >> skip >>
              mask)) {
            continue;
        }
        if (destination == "00000000" && mask == "00000000" && (flags & kRouteUp) != 0 &&
            interfaceUp(sources.interfaces, iface)) {
            return true;
        }
    }
    return false;
}

// IPv6: "destination prefix-length source source-prefix next-hop metric refcnt use flags iface",
// no header; the default route is ::/0.
bool ipv6DefaultRoute(const ReachabilitySources& sources) {
    std::ifstream in(sources.ipv6Routes);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, skip, iface;
        unsigned flags = 0;
        if (!(fields >> destination >> prefix >> skip >> skip >> skip >> skip >> skip >> skip >> std::hex >>
              flags >> iface)) {
            continue;
        }
        // Addresses are written here as 32 hex digits without colons, so ::/0 appears as 32 zeros
        // with prefix "00".
        if (destination == std::string(32, '0') && prefix == "00" && (flags & kRouteUp) != 0 &&
            interfaceUp(sources.interfaces, iface)) {
            return true;
        }
    }
    return false;
}

} // namespace

Reachability ReachabilityMonitor::read(const ReachabilitySources& sources) {
    return ipv4DefaultRoute(sources) || ipv6DefaultRoute(sources) ? Reachability::ViaLocalAreaNetwork
                                                                  : Reachability::NotReachable;
}

// worker_ is declared after the members run() uses, so they exist before the thread starts.
ReachabilityMonitor::ReachabilityMonitor(World& world, ReachabilitySources sources)
    : world_(world), sources_(std::move(sources)), worker_([this] { run(); }) {}

ReachabilityMonitor::~ReachabilityMonitor() {
    applying_->store(false);
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the change cannot fall between the worker's check and its
        // sleep, which would lose the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ReachabilityMonitor::recheckNow() {
    {
        std::lock_guard lock(mutex_);
        recheck_ = true;
    }
    wake_.notify_all();
}

void ReachabilityMonitor::hold() {
    // The worker goes on reading; its results are just dropped when their turn comes.
    applying_->store(false);
}

void ReachabilityMonitor::run() {
    for (;;) {
        const Reachability reading = read(sources_);
        // Only the main thread touches the settings; the world outlives this thread.
        world_.mainThread().post([&world = world_, applying = applying_, reading] {
            if (applying->load()) {
                world.settings().reachability = reading;
            }
        });
        std::unique_lock lock(mutex_);
        // A recheck asked for during the reading is already visible to the predicate, so the wait
        // ends at once.
        wake_.wait_for(lock, sources_.period, [this] { return recheck_ || stopping_; });
        if (stopping_) {
            return;
        }
        // Several requests made before this point are answered by one new reading.
        recheck_ = false;
    }
}

} // namespace plat
