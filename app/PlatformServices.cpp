/*
 * Turns the command-line options into the local ad, analytics and social services of a world, and
 * into the configuration of the services above them. The install step first tries the files the
 * user named and returns a message at the first failure, so the world and the data folder are
 * still untouched then. Only after that does it clear the data folder's own files, reserve the
 * covered screen edges and install the services. The configuration step is independent and reads
 * nothing but the options.
 */
#include "app/PlatformServices.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/engine/ContentFile.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"
#include "platform/social/LocalSocialNetwork.h"
#include "platform/ui/SafeArea.h"

#include <fstream>

namespace app {

namespace {

// The data folder's own files: whatever stands in their place is set aside before anything opens
// them. A file named on the command line is the user's and stays as it is.
void clearDataFiles(const plat::LocalAnalyticsSettings& analytics, bool defaultEvents) {
    // Appends to the file name itself, so "values" gives its sibling "values.new", where /= would
    // name a child of it.
    std::filesystem::path pendingValues = analytics.activatedValuesFile;
    pendingValues += ".new";
    for (const auto& file : {analytics.activatedValuesFile, pendingValues}) {
        if (auto line = plat::DataFile::clear(file)) {
            plat::logLine(*line);
        }
    }
    if (auto line = defaultEvents ? plat::DataFile::clear(analytics.eventsFile) : std::nullopt) {
        plat::logLine(*line);
    }
}

} // namespace

std::optional<std::string> PlatformServices::install(plat::World& world, const AppOptions& options,
                                                     const std::filesystem::path& dataDir) {
    if (options.remoteConfig) {
        // What it holds is checked at each fetch, which falls back on the defaults when it is broken.
        try {
            // The content is dropped: the read is done only for the error it may throw.
            plat::ContentFile::read(*options.remoteConfig, plat::LocalAnalytics::kValuesFileBytes);
        } catch (const plat::ContentError& error) {
            return std::string("cannot read the remote configuration file: ") + error.what();
        }
    }
    plat::LocalAnalyticsSettings analytics;
    analytics.remoteConfigFile = options.remoteConfig.value_or(std::filesystem::path());
    analytics.eventsFile = options.eventsFile.value_or(plat::LocalAnalytics::defaultEventsFile(dataDir));
    analytics.activatedValuesFile = plat::LocalAnalytics::defaultActivatedValuesFile(dataDir);
    if (options.eventsFile) {
        try {
            plat::ContentFile::checkWritable(*options.eventsFile);
        } catch (const plat::ContentError& error) {
            return std::string("cannot write the events file: ") + error.what();
        }
        // Append mode creates a missing file and keeps what an existing one holds; the stream
        // closes again at once.
        if (!std::ofstream(*options.eventsFile, std::ios::app)) {
            return "cannot write the events file " + options.eventsFile->string();
        }
    }
    // Has to come before the settings are moved into the analytics below.
    clearDataFiles(analytics, !options.eventsFile);
    auto& safeArea = world.require<plat::SafeArea>();
    safeArea.reserveTop(options.coveredTop);
    safeArea.reserveBottom(options.coveredBottom);
    plat::LocalAdNetwork::install(world, plat::LocalAdNetworkSettings{});
    plat::LocalAnalytics::install(world, std::move(analytics));
    plat::LocalSocialNetwork::install(world);
    return std::nullopt;
}

Vyn::ServicesConfig PlatformServices::config(const AppOptions& options) {
    Vyn::ServicesConfig config;
    config.adsAppKey = options.adsAppKey.value_or(KYRRON_ADS_APP_KEY);
    // Without the option, the host that ServicesConfig starts with stays.
    if (options.timeHost) {
        config.timeServiceHost = *options.timeHost;
    }
    return config;
}

} // namespace app
