// Any bytes as the remote source and as the kept remote values: the service starts, fetches,
// activates and keeps what it read (or logs why it cannot) without a crash, a hang or an escaping
// exception, and a later run reads back what was kept.
#include "fuzz/FuzzScratch.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (plat::DebugLog::instance().setEchoToStderr(false), true);
    static plat::World world;
    static const kyrfuzz::FuzzScratch scratch;
    static_cast<void>(quiet);
    plat::LocalAnalyticsSettings settings;
    settings.fetchLatencySeconds = 0.0;
    settings.remoteConfigFile = scratch.write("remote.json", data, size);
    settings.activatedValuesFile = scratch.write("remote-values.json", data, size);
    {
        plat::LocalAnalytics analytics(world, settings);
        analytics.getValue("StartInter");
        analytics.fetchAndActivate();
        world.frame();
        analytics.getValue("StartInter");
    }
    plat::LocalAnalytics nextRun(world, settings);
    nextRun.getValue("StartInter");
    return 0;
}
