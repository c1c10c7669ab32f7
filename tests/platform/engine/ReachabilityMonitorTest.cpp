/*
 * Checks how network reachability is derived from routing tables and interface flags, and how a
 * running monitor passes it on. Each test describes a machine as data, writes it as files in a
 * temporary directory and points the code at those instead of the system's own. The Reading cases
 * call the static read() directly, with no world or monitor object. The Monitor test installs the
 * service in a world, changes the files under it and runs frames until the settings show the
 * change.
 */
#include "platform/engine/ReachabilityMonitor.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <thread>

namespace {

using plat::Reachability;

// Column titles that open the IPv4 table; a table holding only this line has no routes.
constexpr const char* kIpv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A destination and mask of zero make this a default route. kLocalNetOnEth0 has neither, so it
// reaches only its own network.
constexpr const char* kDefaultViaEth0 = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
constexpr const char* kLocalNetOnEth0 = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
constexpr const char* kDefaultViaLo = "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n";
// The IPv6 table has another layout: no title line, and the interface name comes last instead of
// first.
constexpr const char* kIpv6DefaultViaWlan0 =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 "
    "00000400 00000001 00000000 00000003     wlan0\n";

// A machine as the kernel's files describe it.
struct Machine {
    const char* name;
    std::string ipv4Routes;
    std::string ipv6Routes;
    // Interface name and its flags (hex, as in /sys/class/net/NAME/flags).
    std::vector<std::pair<std::string, std::string>> interfaces;
    Reachability expected;
};

// Puts a Machine on disk where its sources point. dir must stay declared before sources, whose
// paths are built from it.
class MachineFiles {
public:
    // Opening a stream truncates the file, so a second call replaces the earlier tables and flags.
    // Interface folders from an earlier call stay, which does no harm while both machines name the
    // same interfaces. Each stream is a temporary that closes at the end of its statement, so the
    // text is on disk before the next step.
    void write(const Machine& m) {
        std::ofstream(sources.ipv4Routes) << m.ipv4Routes;
        std::ofstream(sources.ipv6Routes) << m.ipv6Routes;
        for (const auto& [name, flags] : m.interfaces) {
            std::filesystem::create_directories(sources.interfaces / name);
            std::ofstream(sources.interfaces / name / "flags") << flags << "\n";
        }
    }

    kyrtest::TempDir dir{"kyrron-net"};
    plat::ReachabilitySources sources{dir.path() / "route", dir.path() / "ipv6_route", dir.path() / "net",
                                      std::chrono::milliseconds(20)};
};

class Reading : public ::testing::TestWithParam<Machine> {};

TEST_P(Reading, ReachableOnlyThroughAnInterfaceThatIsUpWithADefaultRoute) {
    MachineFiles files;
    files.write(GetParam());
    EXPECT_EQ(plat::ReachabilityMonitor::read(files.sources), GetParam().expected);
}

// The cases mostly vary one thing from the first. 0x1003 and 0x1002 differ in the lowest bit,
// which says that the interface is up; without it the same default route gives NotReachable.
// Loopback has that bit set in 0x9 and owns a default route, and is still refused. The last case
// lists no interfaces, so write() creates no flags file for eth0 and the route alone is not
// enough.
INSTANTIATE_TEST_SUITE_P(
    Engine, Reading,
    ::testing::Values(Machine{"default route on an interface that is up",
                              std::string(kIpv4Header) + kLocalNetOnEth0 + kDefaultViaEth0,
                              "",
                              {{"eth0", "0x1003"}},
                              Reachability::ViaLocalAreaNetwork},
                      Machine{"the interface is down",
                              std::string(kIpv4Header) + kDefaultViaEth0,
                              "",
                              {{"eth0", "0x1002"}},
                              Reachability::NotReachable},
                      Machine{"only the local network",
                              std::string(kIpv4Header) + kLocalNetOnEth0,
                              "",
                              {{"eth0", "0x1003"}},
                              Reachability::NotReachable},
                      Machine{"default route through loopback",
                              std::string(kIpv4Header) + kDefaultViaLo,
                              "",
                              {{"lo", "0x9"}},
                              Reachability::NotReachable},
                      Machine{"an IPv6 default route",
                              kIpv4Header,
                              kIpv6DefaultViaWlan0,
                              {{"wlan0", "0x1003"}},
                              Reachability::ViaLocalAreaNetwork},
                      Machine{"no routing tables at all", "", "", {}, Reachability::NotReachable},
                      Machine{"an interface folder without flags",
                              std::string(kIpv4Header) + kDefaultViaEth0,
                              "",
                              {},
                              Reachability::NotReachable}),
    kyrtest::CaseName());

class Monitor : public kyrtest::TestWorld {
protected:
    // Runs frames until the settings say `wanted`, a second of real time at most.
    bool frameUntil(Reachability wanted) {
        // Sleeps 5 ms before each frame, up to 200 times, to give the monitor real time for a
        // reading; the frame then lets it reach the settings. If the wanted value is already
        // there, no frame runs.
        for (int i = 0; i < 200 && world.settings().reachability != wanted; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            world.frame();
        }
        return world.settings().reachability == wanted;
    }

    MachineFiles files;
    const Machine online{"",
                         std::string(kIpv4Header) + kDefaultViaEth0,
                         "",
                         {{"eth0", "0x1003"}},
                         Reachability::ViaLocalAreaNetwork};
    // Keeps the route of online and differs only in the flags, so switching between the two
    // changes just whether eth0 is up.
    const Machine offline{
        "", std::string(kIpv4Header) + kDefaultViaEth0, "", {{"eth0", "0x1002"}}, Reachability::NotReachable};
};

TEST_F(Monitor, HandsEveryReadingToTheMainThreadUntilHeld) {
    files.write(offline);
    // The offline files exist before the monitor does, so its first reading has something definite
    // to find.
    auto& monitor = world.installService(std::make_unique<plat::ReachabilityMonitor>(world, files.sources));
    EXPECT_TRUE(frameUntil(Reachability::NotReachable));
    files.write(online);
    monitor.recheckNow();
    EXPECT_TRUE(frameUntil(Reachability::ViaLocalAreaNetwork));

    // Held before the files change, so the offline state cannot be read and passed on first.
    // Proving that nothing changes takes all 200 tries, about a second.
    monitor.hold();
    files.write(offline);
    EXPECT_FALSE(frameUntil(Reachability::NotReachable)) << "a held monitor changes nothing";
}

} // namespace
