/*
 * Plays the analytics and remote-value service from local files and settings, paced by the world's
 * frame clock. Dependency checks and fetches are queued with a due time; advance(), hooked to the
 * Events phase, writes out logged events, then releases due checks and completes due fetches. A
 * fetch fills fetched_, and fetchAndActivate copies that to activated_, which getValue serves
 * ahead of the defaults. mutex_ is let go before due checks are joined or fetch tasks completed,
 * because their continuations may call back into the service.
 */
#include "platform/analytics/LocalAnalytics.h"

#include "platform/engine/ContentFile.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace plat {

namespace {

// Moves the entries whose time has come out of `pending`, keeping the order of both.
template <class Pending> std::vector<Pending> takeDue(std::vector<Pending>& pending, double now) {
    // Entries still waiting go to the front, so the tail is what is due; an entry due exactly at
    // `now` counts as due. With due times 1, 3, 2 and `now` at 2, `pending` keeps 3 and 1, 2 are
    // returned.
    auto split = std::stable_partition(pending.begin(), pending.end(),
                                       [now](const Pending& p) { return p.dueAt > now; });
    std::vector<Pending> due(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
    pending.erase(split, pending.end());
    return due;
}

} // namespace

LocalAnalytics::Values LocalAnalytics::readValues(const std::filesystem::path& file) {
    const nlohmann::json parsed = ContentFile::readJson(file, kValuesFileBytes);
    if (!parsed.is_object()) {
        throw ContentError(file.string() + ": expected an object of keys and values");
    }
    Values values;
    for (const auto& [key, value] : parsed.items()) {
        // Values are served as text, so a value that is not a string keeps its JSON spelling: 3
        // becomes "3" and true becomes "true".
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

std::string_view dependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::Missing:
        return "Missing";
    case DependencyStatus::Disabled:
        return "Disabled";
    case DependencyStatus::UpdateRequired:
        return "UpdateRequired";
    case DependencyStatus::Invalid:
        return "Invalid";
    // Leaves the switch for the shared return, which also answers for a number outside the enum.
    case DependencyStatus::Other:
        break;
    }
    return "Other";
}

LocalAnalytics::LocalAnalytics(World& world, LocalAnalyticsSettings settings)
    : world_(world), settings_(std::move(settings)) {
    // Read before the first frame, so getValue can serve the last run's values without a fetch. It
    // does not set lastRemoteSuccessAt_, so these values do not count as a cached fetch.
    loadActivatedValues();
    hook_ = world_.addFrameHook(FramePhase::Events, [this] { advance(); });
}

LocalAnalytics::~LocalAnalytics() {
    world_.removeFrameHook(hook_);
    // A destructor that throws ends the process on the spot: events that cannot be written now
    // are a line of the log, and the checks below are still let go.
    try {
        deliverEvents();
    } catch (const std::exception& e) {
        logLine(std::string("Analytics events not delivered at exit: ") + e.what());
    }
    // A check still waiting is abandoned: its continuation must not run into a dying service.
    for (PendingCheck& check : checks_) {
        {
            std::lock_guard lock(check.gate->mutex);
            // Set under the gate's mutex, so the worker cannot miss the wake-up between testing
            // its condition and going to sleep. A cancelled worker returns without completing its
            // task.
            check.gate->cancelled = true;
        }
        check.gate->opened.notify_all();
        check.worker.join();
    }
}

LocalAnalytics& LocalAnalytics::install(World& world, LocalAnalyticsSettings settings) {
    auto service = std::make_unique<LocalAnalytics>(world, std::move(settings));
    // Taken before the pointer is moved away; the world owns the service from then on.
    LocalAnalytics& installed = *service;
    world.installService<AnalyticsService>(std::move(service));
    return installed;
}

std::filesystem::path LocalAnalytics::defaultEventsFile(const std::filesystem::path& dataDir) {
    return dataDir / "events.jsonl";
}

std::filesystem::path LocalAnalytics::defaultActivatedValuesFile(const std::filesystem::path& dataDir) {
    return dataDir / "remote-values.json";
}

double LocalAnalytics::now() const {
    return world_.time().unscaledTime;
}

Task<DependencyStatus> LocalAnalytics::checkDependencies() {
    Task<DependencyStatus> task;
    auto gate = std::make_shared<Gate>();
    std::lock_guard lock(mutex_);
    // Copied now, so a later setSettings does not change the answer of a check already under way.
    const DependencyStatus status = settings_.dependencyStatus;
    JoinedWork worker([gate, task, status] {
        {
            std::unique_lock wait(gate->mutex);
            // The worker sleeps until releaseDueChecks opens the gate or the destructor cancels
            // it; the delay itself is counted in frame time, not here.
            gate->opened.wait(wait, [&] { return gate->open || gate->cancelled; });
            if (gate->cancelled) {
                return;
            }
        }
        task.complete(status);
    });
    checks_.push_back({now() + settings_.dependencyCheckSeconds, gate, std::move(worker)});
    return task;
}

Task<bool> LocalAnalytics::setDefaults(RemoteDefaults defaults) {
    {
        std::lock_guard lock(mutex_);
        // Merges into the defaults of earlier calls, and the last of a repeated key wins.
        // defaultsInOrder_ instead holds just the latest list, and takes it by move, so this loop
        // has to come first.
        for (auto& [key, value] : defaults) {
            defaults_[key] = value;
        }
        defaultsInOrder_ = std::move(defaults);
    }
    return Task<bool>::completed(true);
}

Task<FetchInfo> LocalAnalytics::fetch(std::chrono::seconds cacheExpiry) {
    std::lock_guard lock(mutex_);
    const double at = now();
    PendingFetch pending{at, false, std::nullopt, Task<FetchInfo>{}, ++fetchSerial_};
    // The age counts from the last successful remote fetch. If that was due at 10 and the expiry
    // is 60 seconds, a fetch at 69 is served from the cache and one at 70 goes to the source.
    pending.fromCache = lastRemoteSuccessAt_ && at - *lastRemoteSuccessAt_ < double(cacheExpiry.count());
    if (!pending.fromCache) {
        pending.dueAt = at + settings_.fetchLatencySeconds;
        // Scripted outcomes are used up in order by remote fetches only, and Success follows once
        // they run out. With the single outcome Failed, the first remote fetch fails and the
        // second reads the source.
        pending.outcome = outcomesUsed_ < settings_.fetchOutcomes.size()
                              ? settings_.fetchOutcomes[outcomesUsed_++]
                              : FetchOutcome::Success;
        ++remoteFetches_;
    }
    latestFetch_ = pending.serial;
    lastFetch_ = FetchInfo{LastFetchStatus::Pending, FetchFailureReason::None, {}};
    // Even a cached fetch is queued, due at once, and completes in completeDueFetches rather than
    // inside this call.
    fetches_.push_back(pending);
    return pending.task;
}

Task<bool> LocalAnalytics::fetchAndActivate() {
    std::chrono::seconds expiry;
    {
        std::lock_guard lock(mutex_);
        // Read in a scope of its own, because fetch() takes mutex_ itself.
        expiry = settings_.activateCacheExpiry;
    }
    Task<bool> activated;
    fetch(expiry).then([this, activated](const FetchInfo& info) {
        bool changed = false;
        if (info.status == LastFetchStatus::Success) {
            std::lock_guard lock(mutex_);
            // With nothing activated before, the first success counts as a change even if the
            // source held no values. A failed fetch leaves activated_ alone and completes with
            // false.
            changed = activated_ != fetched_;
            activated_ = fetched_;
            if (changed) {
                keepActivatedValues();
            }
        }
        activated.complete(changed);
    });
    return activated;
}

FetchInfo LocalAnalytics::lastFetchInfo() const {
    return withLock([this] { return lastFetch_; });
}

RemoteValue LocalAnalytics::getValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // Values fetched but not yet activated are not looked at here. An activated key hides its
    // default even when its text is empty.
    if (activated_) {
        if (auto it = activated_->find(key); it != activated_->end()) {
            return {it->second, RemoteValueSource::Remote};
        }
    }
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        return {it->second, RemoteValueSource::Default};
    }
    return {};
}

void LocalAnalytics::setCollectionEnabled(bool enabled) {
    withLock([&] { collection_ = enabled; });
}

void LocalAnalytics::setSessionTimeout(std::chrono::seconds timeout) {
    withLock([&] { sessionTimeout_ = timeout; });
}

void LocalAnalytics::logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(mutex_);
    // Events logged while collection is off are dropped, not held back; those already queued are
    // still delivered.
    if (!collection_) {
        return;
    }
    undelivered_.push_back({world_.time().frameCount, std::string(name), parameters});
}

void LocalAnalytics::deliverEvents() {
    std::lock_guard lock(mutex_);
    deliverEventsLocked();
}

void LocalAnalytics::deliverEventsLocked() {
    // The whole batch goes to the file before the trim below, so kKeptEvents limits what is kept
    // in memory, not what is written.
    appendToFile(undelivered_);
    for (RecordedEvent& event : undelivered_) {
        delivered_.push_back(std::move(event));
    }
    undelivered_.clear();
    while (delivered_.size() > kKeptEvents) {
        delivered_.pop_front();
    }
}

void LocalAnalytics::appendToFile(const std::vector<RecordedEvent>& batch) {
    if (batch.empty() || settings_.eventsFile.empty() || eventsFileFailed_) {
        return;
    }
    if (!eventsOut_.is_open()) {
        std::string problem;
        try {
            ContentFile::checkWritable(settings_.eventsFile);
            eventsOut_.open(settings_.eventsFile, std::ios::app);
        } catch (const ContentError& error) {
            problem = std::string(" (") + error.what() + ")";
        }
        if (!eventsOut_.is_open()) {
            // Remembered so that the problem is logged once and not at every delivery. Events go
            // on being kept in memory, and setSettings clears the mark when the file changes.
            eventsFileFailed_ = true;
            logLine("LocalAnalytics: cannot write events to " + settings_.eventsFile.string() + problem);
            return;
        }
    }
    // {"name": ..., "params": {...}}: the text parameters by name, in the order they were sent.
    for (const RecordedEvent& event : batch) {
        nlohmann::ordered_json line{{"name", event.name}, {"params", nlohmann::ordered_json::object()}};
        for (const AnalyticsParameter& p : event.parameters) {
            // A parameter name sent twice keeps its first place and takes the last value.
            line["params"][p.name] = p.value;
        }
        eventsOut_ << line.dump() << '\n';
    }
    eventsOut_.flush();
}

std::vector<RecordedEvent> LocalAnalytics::events() const {
    return withLock([this] {
        // Oldest first: delivered events, then those still waiting for the next delivery, so the
        // result can be longer than kKeptEvents.
        std::vector<RecordedEvent> kept(delivered_.begin(), delivered_.end());
        kept.insert(kept.end(), undelivered_.begin(), undelivered_.end());
        return kept;
    });
}

RemoteDefaults LocalAnalytics::defaults() const {
    return withLock([this] { return defaultsInOrder_; });
}

bool LocalAnalytics::collectionEnabled() const {
    return withLock([this] { return collection_; });
}

std::chrono::seconds LocalAnalytics::sessionTimeout() const {
    return withLock([this] { return sessionTimeout_; });
}

int LocalAnalytics::remoteFetchCount() const {
    return withLock([this] { return remoteFetches_; });
}

bool LocalAnalytics::dependencyCheckRunning() const {
    return withLock([this] { return !checks_.empty(); });
}

void LocalAnalytics::setSettings(LocalAnalyticsSettings settings) {
    std::lock_guard lock(mutex_);
    if (settings.eventsFile != settings_.eventsFile) {
        // What was sent before the change belongs to the file it was sent to.
        deliverEventsLocked();
        // appendToFile opens the file only when the stream is closed, so this is what makes the
        // next batch go to the new path.
        eventsOut_.close();
        eventsFileFailed_ = false;
    }
    settings_ = std::move(settings);
    // The new settings' scripted outcomes are played from their beginning. Checks and fetches
    // already queued keep their due times.
    outcomesUsed_ = 0;
}

void LocalAnalytics::advance() {
    // Runs first, so events logged by the continuations of the checks and fetches below wait for a
    // later delivery.
    deliverEvents();
    const double at = now();
    releaseDueChecks(at);
    completeDueFetches(at);
}

void LocalAnalytics::releaseDueChecks(double now) {
    // The due checks are taken out under the lock but joined without it: a continuation on the
    // worker may need mutex_, and joining while holding it could wait forever.
    std::vector<PendingCheck> due = withLock([&] { return takeDue(checks_, now); });
    // The worker completes the check and runs its continuations on its own thread; waiting for it
    // here makes the moment its results are visible the same frame in every run.
    for (PendingCheck& check : due) {
        {
            std::lock_guard lock(check.gate->mutex);
            check.gate->open = true;
        }
        check.gate->opened.notify_all();
        check.worker.join();
    }
}

void LocalAnalytics::completeDueFetches(double now) {
    std::vector<std::pair<Task<FetchInfo>, FetchInfo>> done;
    {
        std::lock_guard lock(mutex_);
        for (const PendingFetch& fetch : takeDue(fetches_, now)) {
            const FetchInfo info = resolve(fetch);
            // Only the newest fetch sets lastFetch_. If a remote fetch is due at 3 and a later
            // cached one at 2.5, the older one finishing last does not overwrite the newer result.
            if (fetch.serial == latestFetch_) {
                lastFetch_ = info;
            }
            done.emplace_back(fetch.task, info);
        }
    }
    // Completed after the lock is released, since the continuation in fetchAndActivate locks
    // mutex_ itself.
    for (auto& [task, info] : done) {
        task.complete(info);
    }
}

// Called with mutex_ held. fetched_ and the cache age change only when the source was read, so a
// failure leaves the earlier values in place.
FetchInfo LocalAnalytics::resolve(const PendingFetch& fetch) {
    if (fetch.fromCache) {
        return {LastFetchStatus::Success, FetchFailureReason::None, {}};
    }
    switch (*fetch.outcome) {
    case FetchOutcome::Throttled:
        // The end of throttling is wall-clock time, unlike the due times, which are on the world's
        // clock.
        return {LastFetchStatus::Failure, FetchFailureReason::Throttled,
                std::chrono::system_clock::now() + settings_.throttleDuration};
    case FetchOutcome::Failed:
        return {LastFetchStatus::Failure, FetchFailureReason::Error, {}};
    case FetchOutcome::Success:
        break;
    }
    std::optional<Values> values = readRemoteSource();
    if (!values) {
        return {LastFetchStatus::Failure, FetchFailureReason::Error, {}};
    }
    fetched_ = std::move(*values);
    // The due time, not the frame that noticed it, so the cache age does not depend on frame
    // length.
    lastRemoteSuccessAt_ = fetch.dueAt;
    return {LastFetchStatus::Success, FetchFailureReason::None, {}};
}

std::optional<LocalAnalytics::Values> LocalAnalytics::readRemoteSource() {
    if (settings_.remoteConfigFile.empty()) {
        // Without a file the fetch succeeds with no values; nullopt is kept for a file that cannot
        // be read.
        return Values{};
    }
    try {
        return readValues(settings_.remoteConfigFile);
    } catch (const ContentError& error) {
        logLine(std::string("LocalAnalytics: the remote values cannot be read, the fetch fails: ") +
                error.what());
        return std::nullopt;
    }
}

void LocalAnalytics::loadActivatedValues() {
    const std::filesystem::path& file = settings_.activatedValuesFile;
    std::error_code error;
    // The error_code form does not throw, and a file that is not there simply leaves activated_
    // unset.
    if (file.empty() || !std::filesystem::exists(file, error)) {
        return;
    }
    try {
        activated_ = readValues(file);
    } catch (const ContentError& error) {
        // Only a copy of what the remote source held: the next activation writes it anew.
        logLine(
            std::string("LocalAnalytics: the kept remote values cannot be read, starting without them: ") +
            error.what());
    }
}

// Called with mutex_ held and activated_ already set, which the dereference below relies on.
void LocalAnalytics::keepActivatedValues() const {
    const std::filesystem::path& file = settings_.activatedValuesFile;
    if (file.empty()) {
        return;
    }
    // Written aside and renamed into place, so a crash never leaves half a file behind.
    std::filesystem::path written = file;
    // Appended to the full name, remote-values.json becoming remote-values.json.new, so both lie
    // in one directory and the rename need not cross file systems.
    written += ".new";
    {
        std::ofstream out(written, std::ios::trunc);
        out << nlohmann::json(*activated_).dump(2) << "\n";
        if (!out) {
            logLine("LocalAnalytics: cannot write " + written.string() +
                    "; the activated values are not kept");
            return;
        }
    }
    std::error_code error;
    // The stream's scope has ended by now, so the file is closed before it takes the old one's
    // place.
    std::filesystem::rename(written, file, error);
    if (error) {
        logLine("LocalAnalytics: cannot replace " + file.string() + ": " + error.message());
    }
}

} // namespace plat
