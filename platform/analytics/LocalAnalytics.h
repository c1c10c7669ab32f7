#pragma once
// The analytics service of this build. The dependency check completes on a worker thread after a
// set delay (in the browser build, on the main thread at the same frame); remote values come from a
// local JSON file and fetches take a set latency and follow a scripted list of outcomes (success,
// throttled, failed). Events are batched as a real client batches them: those of a frame reach
// their file (JSON lines) at the start of the next frame, after every save of the frame that sent
// them, so a kill never leaves an event on disk whose progress is not; the latest ones stay in
// memory for tests and scripts. Its clock is frame time, so headless runs stay deterministic.
#include "platform/analytics/AnalyticsService.h"
#include "platform/engine/JoinedWork.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace plat {

class World;

enum class FetchOutcome { Success, Throttled, Failed };

struct LocalAnalyticsSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // Frame-time seconds from the start of a check until its worker completes it.
    double dependencyCheckSeconds = 0.25;
    double fetchLatencySeconds = 0.5;
    // Outcomes of the fetches that reach the remote source, in order; success once used up.
    std::vector<FetchOutcome> fetchOutcomes;
    std::chrono::seconds throttleDuration{60};
    // A JSON object of keys and values; empty: the remote source holds no values.
    std::filesystem::path remoteConfigFile;
    // Where events are appended as JSON lines; empty: in memory only.
    std::filesystem::path eventsFile;
    // Where the activated values are kept from one run to the next, as a real service keeps its
    // last activated configuration: a run reads them from its start. Empty: not kept.
    std::filesystem::path activatedValuesFile;
    // Cache expiry of the fetch behind fetchAndActivate.
    std::chrono::seconds activateCacheExpiry{12 * 3600};
};

struct RecordedEvent {
    std::uint64_t frame = 0;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class LocalAnalytics : public AnalyticsService {
public:
    static constexpr std::string_view kProductName = "LocalAnalytics";
    // The most a file of remote values may hold.
    static constexpr std::size_t kValuesFileBytes = std::size_t{1} << 20;

    LocalAnalytics(World& world, LocalAnalyticsSettings settings);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    // Installs a new one as the world's AnalyticsService.
    static LocalAnalytics& install(World& world, LocalAnalyticsSettings settings);
    static std::filesystem::path defaultEventsFile(const std::filesystem::path& dataDir);
    static std::filesystem::path defaultActivatedValuesFile(const std::filesystem::path& dataDir);

    std::string_view productName() const override { return kProductName; }
    Task<DependencyStatus> checkDependencies() override;
    Task<bool> setDefaults(RemoteDefaults defaults) override;
    Task<FetchInfo> fetch(std::chrono::seconds cacheExpiry) override;
    Task<bool> fetchAndActivate() override;
    FetchInfo lastFetchInfo() const override;
    RemoteValue getValue(std::string_view key) const override;
    void setCollectionEnabled(bool enabled) override;
    void setSessionTimeout(std::chrono::seconds timeout) override;
    void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

    // The events kept in memory: the latest kKeptEvents delivered ones and those not yet delivered.
    static constexpr std::size_t kKeptEvents = 1000;
    // For tests and session scripts.
    std::vector<RecordedEvent> events() const;
    RemoteDefaults defaults() const;
    bool collectionEnabled() const;
    std::chrono::seconds sessionTimeout() const;
    // Fetches that went to the remote source (not served from the cache).
    int remoteFetchCount() const;
    bool dependencyCheckRunning() const;
    // Settings read by later calls (outcomes, latencies, files).
    void setSettings(LocalAnalyticsSettings settings);

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        bool cancelled = false;
    };
    struct PendingCheck {
        double dueAt;
        std::shared_ptr<Gate> gate;
        JoinedWork worker; // joined by whoever takes the check out of the list
    };
    struct PendingFetch {
        double dueAt;
        bool fromCache;
        std::optional<FetchOutcome> outcome; // the network's answer; none when from the cache
        Task<FetchInfo> task;
        std::uint64_t serial;
    };
    using Values = std::map<std::string, std::string, std::less<>>;

    template <class F> auto withLock(F read) const {
        std::lock_guard lock(mutex_);
        return read();
    }
    void advance();
    void releaseDueChecks(double now);
    void completeDueFetches(double now);
    FetchInfo resolve(const PendingFetch& fetch);
    // A JSON object of keys and values (values that are not text are kept as their JSON); throws
    // ContentError when the file cannot be read or holds something else.
    static Values readValues(const std::filesystem::path& file);
    std::optional<Values> readRemoteSource();
    void loadActivatedValues();
    void keepActivatedValues() const;
    void deliverEvents();
    void deliverEventsLocked();
    void appendToFile(const std::vector<RecordedEvent>& batch);
    double now() const;

    World& world_;
    int hook_ = 0;
    mutable std::mutex mutex_;
    LocalAnalyticsSettings settings_;
    std::vector<PendingCheck> checks_;
    std::vector<PendingFetch> fetches_;
    std::size_t outcomesUsed_ = 0;
    std::uint64_t fetchSerial_ = 0;
    std::uint64_t latestFetch_ = 0;
    FetchInfo lastFetch_;
    std::optional<double> lastRemoteSuccessAt_;
    Values defaults_;
    RemoteDefaults defaultsInOrder_;
    Values fetched_;
    std::optional<Values> activated_;
    bool collection_ = true;
    std::chrono::seconds sessionTimeout_{30 * 60};
    std::vector<RecordedEvent> undelivered_;
    std::deque<RecordedEvent> delivered_;
    std::ofstream eventsOut_;
    bool eventsFileFailed_ = false;
    int remoteFetches_ = 0;
};

} // namespace plat
