#pragma once
// The analytics and remote-configuration service as the game sees it: a dependency check, remote
// values with defaults, fetches, and events. Installed in the world by the app (or a test) and
// found with World::ifInstalled<AnalyticsService>().
#include "platform/analytics/AnalyticsParameter.h"
#include "platform/analytics/Task.h"
#include "platform/engine/WorldService.h"

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

enum class DependencyStatus { Available = 0, Missing, Disabled, UpdateRequired, Invalid, Other };
std::string_view dependencyStatusName(DependencyStatus status);

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2, NoFetchYet = 3 };
enum class FetchFailureReason { None = 0, Throttled = 1, Error = 2 };

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::NoFetchYet;
    FetchFailureReason failureReason = FetchFailureReason::None;
    // Meaningful when the reason is Throttled.
    std::chrono::system_clock::time_point throttledEndTime{};
};

enum class RemoteValueSource { Static, Default, Remote };

struct RemoteValue {
    std::string text; // empty for a key that is neither fetched nor defaulted
    RemoteValueSource source = RemoteValueSource::Static;
};

using RemoteDefaults = std::vector<std::pair<std::string, std::string>>;

// Every call may come from any thread; the tasks complete on the service's own schedule.
class AnalyticsService : public WorldService {
public:
    static constexpr std::string_view kInstalledBy =
        "app::PlatformServices::install (plat::LocalAnalytics::install)";

    virtual std::string_view productName() const = 0;

    // Completes on a worker thread.
    virtual Task<DependencyStatus> checkDependencies() = 0;

    virtual Task<bool> setDefaults(RemoteDefaults defaults) = 0;
    // A fetch newer than `cacheExpiry` is served from the cache; activated values are unchanged.
    virtual Task<FetchInfo> fetch(std::chrono::seconds cacheExpiry) = 0;
    // Completes with true when activation changed the values served.
    virtual Task<bool> fetchAndActivate() = 0;
    virtual FetchInfo lastFetchInfo() const = 0;
    // Activated remote value, else the default, else the empty static value.
    virtual RemoteValue getValue(std::string_view key) const = 0;

    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void setSessionTimeout(std::chrono::seconds timeout) = 0;
    virtual void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

} // namespace plat
