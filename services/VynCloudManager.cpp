/*
 * Connects the game to the analytics service: it brings up remote configuration, answers reads of
 * remote values and sends events. CloudInit starts a dependency check; when that succeeds, the
 * inited flag lets LogEvent through, the defaults are registered and a fetch begins. Callbacks
 * that may outlive the manager work from a Link, which shares the flag and refers to the manager
 * without assuming that it still exists. Reads do not wait for any of this and can fall back on
 * the built-in defaults.
 */
#include "services/VynCloudManager.h"

#include "platform/engine/DebugLog.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "services/DateTime.h"
#include "utilities/Culture.h"
#include "utilities/NumberText.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Vyn {

namespace {

// Serves twice: registered with the service after the dependency check, and read directly by
// valueOrDefault before that, so a key has the same default at both times.
const plat::RemoteDefaults kRemoteDefaults = {
    {"StartInter", "2"},
    {"ONLY_PLAY_WITH_INTERNET", "1"},
    {"LEVEL_SHOW_INTERS_2", "200"},
    {"LEVEL_SHOW_INTERS_3", "100"},
};

constexpr std::chrono::seconds kFetchCacheExpiry{5};
constexpr std::chrono::minutes kSessionTimeout{30};

// Missing in a world set up without the SDK (a test's); every use absorbs that.
plat::AnalyticsService* analyticsService(plat::World& world) {
    return world.ifInstalled<plat::AnalyticsService>();
}

// The service's value for the key, or, while it holds neither a fetched value nor a default for
// it, the default this manager registers. The defaults are registered only once the dependency
// check has come back, a second or more into the run, and the game screen reads its switch and
// cadence before that: it must see the defaults, not an empty value.
std::string valueOrDefault(const plat::AnalyticsService& analytics, const std::string& key) {
    plat::RemoteValue value = analytics.getValue(key);
    if (value.source == plat::RemoteValueSource::Static) {
        // A Static source means the service has nothing of its own: "StartInter" then gives "2",
        // while a key outside the table keeps the service's text.
        const auto known = std::find_if(kRemoteDefaults.begin(), kRemoteDefaults.end(),
                                        [&](const auto& entry) { return entry.first == key; });
        if (known != kRemoteDefaults.end()) {
            return known->second;
        }
    }
    return std::move(value.text);
}

// The remote value of a non-empty key as text, read through `parse`; 0 for text that does not
// parse, and 0 with a log line when reading raises.
template <class T, class Parse>
T readNumber(plat::World& world, const std::string& key, const char* errorPrefix, Parse parse) {
    plat::AnalyticsService* analytics = analyticsService(world);
    if (key.empty() || analytics == nullptr) {
        return 0;
    }
    try {
        // A text of "200" gives 200 and one that does not parse gives 0, so callers cannot tell a
        // failed read from a real 0.
        const auto parsed = parse(valueOrDefault(*analytics, key));
        return parsed.status == NumberText::Status::Ok ? parsed.value : T(0);
    } catch (const std::exception& error) {
        plat::logLine(errorPrefix + std::string(error.what()));
        return 0;
    }
}

} // namespace

// The first manager stays the live one for as long as it exists; a later one leaves it in place
// and only marks the first one's object as kept again.
void VynCloudManager::onCreated() {
    if (!_instance) {
        _instance = this;
    }
    _instance->object().keepAcrossScenes();
}

std::optional<VynCloudManager::Link> VynCloudManager::link() {
    plat::AnalyticsService* analytics = analyticsService(world());
    if (analytics == nullptr) {
        return std::nullopt;
    }
    return Link{inited.shared(), *analytics, world().mainThread(), plat::Ref<VynCloudManager>(this)};
}

plat::Routine VynCloudManager::CloudInit() {
    if (const std::optional<Link> started = link()) {
        // The callback captures a copy of the Link and not this, because the check can finish
        // after the manager is gone. The routine does not wait for it: it ends after one frame,
        // possibly with inited still false.
        started->analytics.checkDependencies().then(
            [linked = *started](plat::DependencyStatus status) { dependencyCheckDone(linked, status); });
    }
    co_await plat::nextFrame();
}

void VynCloudManager::dependencyCheckDone(const Link& link, plat::DependencyStatus status) {
    if (status != plat::DependencyStatus::Available) {
        link.inited->store(false);
        plat::logLine(fmt::format("Vyn Manager CloudInit {} SDK is not safe to use here:{}",
                                  link.analytics.productName(), plat::dependencyStatusName(status)));
        return;
    }
    link.inited->store(true);
    link.analytics.setDefaults(kRemoteDefaults);
    fetchRemote(link);
    link.analytics.setCollectionEnabled(true);
    link.analytics.setSessionTimeout(kSessionTimeout);
}

plat::Task<plat::FetchInfo> VynCloudManager::FetchDataAsync() {
    return fetchRemote(link());
}

plat::Task<plat::FetchInfo> VynCloudManager::fetchRemote(const std::optional<Link>& link) {
    plat::logLine("Vyn Manager CloudInit 4");
    if (!link) {
        return {};
    }
    // FetchComplete changes plain members, so it runs on the main thread, and only if the manager
    // still exists by then.
    return link->analytics.fetch(kFetchCacheExpiry)
        .thenOnMainThread(link->mainThread, [self = link->self](const plat::FetchInfo&) {
            if (self) {
                self->FetchComplete();
            }
        });
}

void VynCloudManager::FetchComplete() {
    plat::AnalyticsService* analytics = analyticsService(world());
    if (analytics == nullptr) {
        return;
    }
    const plat::FetchInfo info = analytics->lastFetchInfo();
    switch (info.status) {
    case plat::LastFetchStatus::Success:
        analytics->fetchAndActivate();
        FetchDataSuccess = true;
        break;
    case plat::LastFetchStatus::Failure:
        if (info.failureReason == plat::FetchFailureReason::Throttled) {
            plat::logLine("Fetch throttled until " + DateTime::fromSystem(info.throttledEndTime).ToString());
        } else if (info.failureReason == plat::FetchFailureReason::Error) {
            plat::logLine("Fetch failed for unknown reason");
        }
        break;
    case plat::LastFetchStatus::Pending:
        plat::logLine("Latest Fetch call still pending.");
        break;
    case plat::LastFetchStatus::NoFetchYet:
        break;
    }
    // A completion that finds the count at 0 starts one more fetch, whatever its own outcome; the
    // count is then 1, so the next completion starts none and the chain ends.
    if (indexFecth++ == 0) {
        FetchDataAsync();
    }
}

std::string VynCloudManager::GetStringValue(const std::string& key) {
    return RemoteText(key);
}

std::string VynCloudManager::RemoteText(const std::string& key) {
    // Static, read by screens that hold no manager: it has no object to ask.
    plat::AnalyticsService* analytics = analyticsService(plat::World::current());
    if (key.empty() || analytics == nullptr) {
        return {};
    }
    try {
        return valueOrDefault(*analytics, key);
    } catch (const std::exception&) {
        return {};
    }
}

std::int32_t VynCloudManager::GetIntValue(const std::string& key) {
    return readNumber<std::int32_t>(world(), key, "Vyn Exception GetIntValue ", [](const std::string& text) {
        return NumberText::integer<std::int32_t>(text);
    });
}

float VynCloudManager::GetFloatValue(const std::string& key) {
    return readNumber<float>(world(), key, "Vyn Exception GetFloatValue", [](const std::string& text) {
        return NumberText::real<float>(text, Culture::current());
    });
}

void VynCloudManager::LogEvent(const std::string& name, const std::vector<ParamValue>& parameters) {
    startRoutine(ELogEvent(name, parameters));
}

// Takes its arguments by value because a coroutine can run on after LogEvent has returned, when
// references to the caller's strings could dangle.
plat::Routine VynCloudManager::ELogEvent(std::string name, std::vector<ParamValue> parameters) {
    plat::logLine("Log event : " + name);
    // Events that arrive before the dependency check has succeeded are dropped, not queued; the
    // debug line above is their only trace.
    if (inited.load()) {
        plat::logLine("Log event 1 : " + name);
        if (plat::AnalyticsService* analytics = analyticsService(world())) {
            analytics->logEvent(name, toAnalyticsParameters(parameters));
        }
        plat::logLine("Log event success : " + name);
    }
    co_await plat::nextFrame();
}

} // namespace Vyn
