/*
 * Exercises the cloud manager's start-up, event sending and reads of remote values against two
 * analytics services. With the local service, a test starts CloudInit as a routine, lets frames
 * pass and then compares log lines, recorded events and the manager's fields. With the scripted
 * service no start-up runs: tests set its answers directly and call FetchComplete or a getter by
 * hand, which isolates one fetch status or one stored text. FetchDataSuccess is static, so its
 * value outlives the fixture that changed it.
 */
#include "services/DateTime.h"
#include "services/VynCloudManager.h"
#include "tests/services/ServicesWorld.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

namespace {

using Lines = std::vector<std::string>;
using Params = std::vector<plat::AnalyticsParameter>;

// --- with the local analytics service ---

class CloudManager : public kyrtest::ServicesWorld {
protected:
    // The settings go straight to the base class, so a derived fixture can choose the dependency
    // status or the fetch outcomes before the manager is created.
    explicit CloudManager(plat::LocalAnalyticsSettings settings = {})
        : ServicesWorld({}, std::move(settings)) {}

    // The facade's part of the start-up: run the cloud start-up and let the analytics side work.
    void runCloudInit(int frameCount = 120) {
        // The routine needs frames to advance. One frame leaves the dependency check running, the
        // default 120 are enough for inited to be set, and the tests that wait for both fetches
        // ask for 3600.
        cloud.startRoutine(cloud.CloudInit());
        frames(frameCount);
    }

    // Initialised after the ServicesWorld base, so the world already exists when the component is
    // added.
    Vyn::VynCloudManager& cloud = world.createObject("Cloud").addComponent<Vyn::VynCloudManager>();
};

// An early event is dropped, not queued: 60 further frames do not bring it back. "Log event :" is
// written before the readiness gate and "Log event 1 :" behind it, so the second line's absence
// shows where the call stopped.
TEST_F(CloudManager, EventsBeforeTheDependencyCheckAreDropped) {
    runCloudInit(1);
    ASSERT_TRUE(analytics.dependencyCheckRunning());
    // Remembers the current end of the log, so linesSince returns what this test caused and not
    // the start-up lines before it.
    const std::size_t from = mark();
    cloud.LogEvent("Monetize_interstital", {"a", 1});
    frames(60);

    EXPECT_EQ(linesSince(from).front(), "Log event : Monetize_interstital");
    EXPECT_EQ(countLines("Log event 1 : Monetize_interstital"), 0);
    EXPECT_FALSE(findEvent("Monetize_interstital"));
}

// items is the flat name, value, name, value list a caller passes; sent is the list of pairs
// expected at the service.
struct EventCase {
    const char* name;
    std::vector<Vyn::ParamValue> items;
    Params sent;
};

class CloudManagerEvent : public CloudManager, public ::testing::WithParamInterface<EventCase> {};

TEST_P(CloudManagerEvent, OnceReadyEventsAreSentAsTextParameters) {
    runCloudInit();
    // Without this guard, an event dropped by the readiness gate would look like a fault in the
    // parameters.
    ASSERT_TRUE(cloud.inited.load());
    const std::size_t from = mark();
    cloud.LogEvent("E", GetParam().items);

    EXPECT_EQ(linesSince(from), (Lines{"Log event : E", "Log event 1 : E", "Log event success : E"}));
    // Stops the test before the next line dereferences an empty result.
    ASSERT_TRUE(findEvent("E"));
    EXPECT_EQ(findEvent("E")->parameters, GetParam().sent);
}

// Numbers arrive as text, so 1 is sent as "1". In OddCount, "status" pairs with 1 and the
// left-over "id" is still sent, with an empty value.
INSTANTIATE_TEST_SUITE_P(
    Lists, CloudManagerEvent,
    ::testing::Values(
        EventCase{"Texts", {"status", "1", "id", "Default"}, {{"status", "1"}, {"id", "Default"}}},
        EventCase{"Empty", {}, {}},
        EventCase{"OddCount", {"status", 1, "id"}, {{"status", "1"}, {"id", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sees which thread the dependency check's continuation talks to the service from.
class ThreadRecordingAnalytics : public plat::LocalAnalytics {
public:
    using LocalAnalytics::LocalAnalytics;
    // Notes the calling thread, then forwards to the real implementation so that defaults() still
    // reports what was set.
    plat::Task<bool> setDefaults(plat::RemoteDefaults defaults) override {
        defaultsThread = std::this_thread::get_id();
        return LocalAnalytics::setDefaults(std::move(defaults));
    }
    // Stays equal to a default-constructed id, which names no thread, until setDefaults is called.
    std::thread::id defaultsThread;
};

// The manager already exists when the replacement service is installed, so this also relies on the
// start-up talking to the service installed last.
TEST_F(CloudManager, AnAvailableServiceIsSetUpFromTheCheckingThread) {
    auto& recording = world.installService<plat::AnalyticsService>(
        std::make_unique<ThreadRecordingAnalytics>(world, plat::LocalAnalyticsSettings{}));
    // Both settings start out different from what the start-up should leave behind, false against
    // true and 5 seconds against 30 minutes, so the checks below cannot pass on untouched values.
    recording.setCollectionEnabled(false);
    recording.setSessionTimeout(std::chrono::seconds(5));
    runCloudInit();

    auto& local = static_cast<ThreadRecordingAnalytics&>(recording);
    EXPECT_TRUE(cloud.inited.load());
    // Needed before the next check: an id that was never recorded would also differ from the
    // test's own thread.
    EXPECT_NE(local.defaultsThread, std::thread::id());
    EXPECT_NE(local.defaultsThread, std::this_thread::get_id());
    EXPECT_EQ(local.defaults(), (plat::RemoteDefaults{{"StartInter", "2"},
                                                      {"ONLY_PLAY_WITH_INTERNET", "1"},
                                                      {"LEVEL_SHOW_INTERS_2", "200"},
                                                      {"LEVEL_SHOW_INTERS_3", "100"}}));
    EXPECT_TRUE(local.collectionEnabled());
    EXPECT_EQ(local.sessionTimeout(), std::chrono::minutes(30));
    // No remote configuration file is set here, so the read falls back to the default given above.
    EXPECT_EQ(cloud.GetStringValue("LEVEL_SHOW_INTERS_2"), "200");
}

class CloudManagerUnavailable : public CloudManager {
protected:
    CloudManagerUnavailable() : CloudManager(unavailable()) {}
    // Static because it supplies the base constructor's argument, at a time when no member of this
    // object exists yet.
    static plat::LocalAnalyticsSettings unavailable() {
        plat::LocalAnalyticsSettings settings;
        settings.dependencyStatus = plat::DependencyStatus::Missing;
        return settings;
    }
};

TEST_F(CloudManagerUnavailable, AnUnavailableServiceIsLeftAloneAndEventsStayDropped) {
    // Switched off beforehand, so that a start-up which touched the service anyway would show up
    // as collection being on again.
    analytics.setCollectionEnabled(false);
    runCloudInit();

    EXPECT_EQ(countLines("Vyn Manager CloudInit LocalAnalytics SDK is not safe to use here:Missing"), 1);
    EXPECT_FALSE(cloud.inited.load());
    EXPECT_TRUE(analytics.defaults().empty());
    // This line accompanies a fetch. Its absence, with a remote fetch count of zero, shows that
    // the start-up ends at the failed check.
    EXPECT_EQ(countLines("Vyn Manager CloudInit 4"), 0);
    EXPECT_EQ(analytics.remoteFetchCount(), 0);
    EXPECT_FALSE(analytics.collectionEnabled());
    cloud.LogEvent("Later");
    frames(600);
    EXPECT_EQ(countLines("Log event 1 : Later"), 0);
}

// Outcomes are used up in order, and a fetch without a listed outcome succeeds. remoteFetches can
// be lower than the two fetches the manager asks for, because one may be answered without going to
// the remote side.
struct FetchCase {
    const char* name;
    std::vector<plat::FetchOutcome> outcomes;
    Lines logged; // by the two completions, in order
    int remoteFetches;
    bool success;
};

class CloudManagerFetch : public CloudManager, public ::testing::WithParamInterface<FetchCase> {
protected:
    CloudManagerFetch() : CloudManager(withOutcomes()) {}
    // GetParam() is usable here because GoogleTest sets the parameter before it constructs the
    // fixture.
    static plat::LocalAnalyticsSettings withOutcomes() {
        plat::LocalAnalyticsSettings settings;
        settings.fetchOutcomes = GetParam().outcomes;
        return settings;
    }
};

// The manager's own count is 2 in each case, whatever the outcomes. What varies is the number of
// remote fetches, the logged lines and the success flag.
TEST_P(CloudManagerFetch, FetchesExactlyTwice) {
    runCloudInit(3600);

    Lines completionLines;
    for (const std::string& line : logLines()) {
        if (line.starts_with("Fetch") || line.starts_with("Latest")) {
            // The throttling line ends in a time that differs from run to run, so it is cut back
            // to its fixed part before comparing.
            completionLines.push_back(line.starts_with("Fetch throttled until ") ? "Fetch throttled until"
                                                                                 : line);
        }
    }
    EXPECT_EQ(completionLines, GetParam().logged);
    EXPECT_EQ(countLines("Vyn Manager CloudInit 4"), 2);
    EXPECT_EQ(cloud.indexFecth, 2);
    EXPECT_EQ(analytics.remoteFetchCount(), GetParam().remoteFetches);
    EXPECT_EQ(Vyn::VynCloudManager::FetchDataSuccess, GetParam().success);
}

// A successful completion logs nothing, which is why FirstThrottled expects one line for two
// completions. It also shows that a throttled first fetch does not keep the second from setting
// the success flag.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, CloudManagerFetch,
    ::testing::Values(
        FetchCase{"FirstSucceeds", {}, {}, 1, true}, // the second comes from the cache
        FetchCase{"FirstThrottled", {plat::FetchOutcome::Throttled}, {"Fetch throttled until"}, 2, true},
        FetchCase{"BothFail",
                  {plat::FetchOutcome::Failed, plat::FetchOutcome::Failed},
                  {"Fetch failed for unknown reason", "Fetch failed for unknown reason"},
                  2,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudManager, ThrottlingNamesTheTimeItEnds) {
    plat::LocalAnalyticsSettings settings;
    settings.fetchOutcomes = {plat::FetchOutcome::Throttled};
    settings.throttleDuration = std::chrono::hours(2);
    analytics.setSettings(settings);
    const Vyn::DateTime before = Vyn::DateTime::Now();
    runCloudInit(3600);

    const Lines lines = logLines();
    const auto throttled = std::find_if(
        lines.begin(), lines.end(), [](const auto& l) { return l.starts_with("Fetch throttled until "); });
    ASSERT_NE(throttled, lines.end());
    // "MM/dd/yyyy HH:mm:ss", two hours ahead.
    const std::string stamp = throttled->substr(std::string("Fetch throttled until ").size());
    // Checked before cutting the text up, because substr throws when its start lies beyond the
    // end.
    ASSERT_EQ(stamp.size(), 19u) << stamp;
    // Swaps month and day for the day-first parser: characters 3 and 4 come first, then a slash,
    // then characters 0 and 1, then the rest from index 5, which begins with its own slash.
    const std::string dayFirst = stamp.substr(3, 2) + "/" + stamp.substr(0, 2) + stamp.substr(5);
    const auto until = Vyn::DateTime::parseDayMonthYear(dayFirst);
    ASSERT_TRUE(until) << stamp;
    // Two hours are 7200 seconds. The stamp holds whole seconds, so a second of slack on either
    // side absorbs the lost fraction.
    EXPECT_GE(*until, before.AddSeconds(7199));
    EXPECT_LE(*until, Vyn::DateTime::Now().AddSeconds(7201));
}

TEST_F(CloudManager, RemoteValuesReplaceTheDefaultsOnceActivated) {
    const auto file = dataDir.path() / "remote.json";
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the start-up reads it.
    std::ofstream(file) << R"({"LEVEL_SHOW_INTERS_2": 150, "StartInter": "abc", "levelEnableDailyLogin": 9})";
    plat::LocalAnalyticsSettings settings;
    settings.remoteConfigFile = file;
    analytics.setSettings(settings);
    runCloudInit(3600);

    EXPECT_EQ(cloud.GetIntValue("LEVEL_SHOW_INTERS_2"), 150);
    EXPECT_EQ(cloud.GetIntValue("LEVEL_SHOW_INTERS_3"), 100) << "the default of a key the remote lacks";
    // The remote "abc" has replaced the default "2". Text that does not parse gives 0 and does not
    // bring the default back.
    EXPECT_EQ(cloud.GetIntValue("StartInter"), 0);
    EXPECT_EQ(cloud.GetLevelEnableDailyLogin(), 3) << "fixed values ignore the remote configuration";
    EXPECT_EQ(cloud.GetTimeDelayRewardAds(), 300);
}

// --- with a scripted analytics service ---

class ScriptedAnalytics : public plat::AnalyticsService {
public:
    std::string_view productName() const override { return "Scripted"; }
    plat::Task<plat::DependencyStatus> checkDependencies() override { return {}; }
    plat::Task<bool> setDefaults(plat::RemoteDefaults) override { return {}; }
    // Counts the call and returns an empty task; the tests call FetchComplete themselves instead
    // of waiting for a result.
    plat::Task<plat::FetchInfo> fetch(std::chrono::seconds) override {
        ++fetches;
        return {};
    }
    plat::Task<bool> fetchAndActivate() override {
        ++activations;
        return {};
    }
    plat::FetchInfo lastFetchInfo() const override { return info; }
    // A failing store is checked first and throws for any key. Otherwise an unknown key gives a
    // default-constructed value, and a known one is marked as coming from the remote side.
    plat::RemoteValue getValue(std::string_view key) const override {
        if (failReads) {
            throw std::runtime_error("store unreadable");
        }
        auto it = values.find(std::string(key));
        return it == values.end() ? plat::RemoteValue{}
                                  : plat::RemoteValue{it->second, plat::RemoteValueSource::Remote};
    }
    void setCollectionEnabled(bool) override {}
    void setSessionTimeout(std::chrono::seconds) override {}
    void logEvent(std::string_view, const std::vector<plat::AnalyticsParameter>&) override {}

    plat::FetchInfo info;
    std::map<std::string, std::string> values;
    bool failReads = false;
    int fetches = 0;
    int activations = 0;
};

class CloudManagerScripted : public kyrtest::TestWorld {
protected:
    // Clears the static flag, since a case that ends in success would otherwise leave it true for
    // a later case that expects false.
    CloudManagerScripted() { Vyn::VynCloudManager::FetchDataSuccess = false; }

    ScriptedAnalytics& installScripted() {
        auto scripted = std::make_unique<ScriptedAnalytics>();
        // Taken before the move, which hands over ownership but leaves the object at the same
        // address. It also keeps the concrete type, which the tests need to reach the counters and
        // values.
        ScriptedAnalytics& installed = *scripted;
        world.installService<plat::AnalyticsService>(std::move(scripted));
        return installed;
    }

    // Must stay declared above cloud: members are initialised in declaration order, and the
    // service has to be installed before the manager is created.
    ScriptedAnalytics& service = installScripted();
    Vyn::VynCloudManager& cloud = world.createObject("Cloud").addComponent<Vyn::VynCloudManager>();
};

// A fixed instant, so the expected throttling text can be worked out with the same formatting when
// the cases are built.
const auto kThrottleEnd = std::chrono::system_clock::from_time_t(1700000000);

// logged lists the outcome lines of both completions together; the test adds the line of the
// second fetch itself.
struct CompletionCase {
    const char* name;
    plat::FetchInfo info;
    Lines logged;
    bool activated;
};

class FetchCompletion : public CloudManagerScripted, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(FetchCompletion, LogsTheOutcomeAndFetchesOnceMore) {
    service.info = GetParam().info;
    const std::size_t before = logLines().size();

    // Two calls by hand take the place of the completions of the first and the second fetch.
    cloud.FetchComplete();
    cloud.FetchComplete();

    Lines logged = logLines();
    logged.erase(logged.begin(), logged.begin() + static_cast<long>(before));
    Lines expected = GetParam().logged;
    // The first completion logs its outcome and then starts the second fetch, so the fetch line
    // belongs in the middle: at index 1 of two outcome lines, or at index 0 when there are none.
    expected.insert(expected.begin() + static_cast<long>(expected.size() / 2), "Vyn Manager CloudInit 4");
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(service.fetches, 1) << "only the first completion starts another fetch";
    EXPECT_EQ(cloud.indexFecth, 2);
    // Each successful completion activates, hence 2; no other status activates at all.
    EXPECT_EQ(service.activations, GetParam().activated ? 2 : 0);
    EXPECT_EQ(Vyn::VynCloudManager::FetchDataSuccess, GetParam().activated);
}

using S = plat::LastFetchStatus;
using R = plat::FetchFailureReason;

// FailedForNoReason and NothingFetched log nothing and activate nothing, yet they are counted and
// lead to the second fetch like the rest.
INSTANTIATE_TEST_SUITE_P(
    Statuses, FetchCompletion,
    ::testing::Values(CompletionCase{"Success", {S::Success, R::None, {}}, {}, true},
                      CompletionCase{
                          "Throttled",
                          {S::Failure, R::Throttled, kThrottleEnd},
                          {"Fetch throttled until " + Vyn::DateTime::fromSystem(kThrottleEnd).ToString(),
                           "Fetch throttled until " + Vyn::DateTime::fromSystem(kThrottleEnd).ToString()},
                          false},
                      CompletionCase{"Failed",
                                     {S::Failure, R::Error, {}},
                                     {"Fetch failed for unknown reason", "Fetch failed for unknown reason"},
                                     false},
                      CompletionCase{"FailedForNoReason", {S::Failure, R::None, {}}, {}, false},
                      CompletionCase{"Pending",
                                     {S::Pending, R::None, {}},
                                     {"Latest Fetch call still pending.", "Latest Fetch call still pending."},
                                     false},
                      CompletionCase{"NothingFetched", {S::NoFetchYet, R::None, {}}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntCase {
    const char* name;
    std::string key;
    // Without a value the key is never put into the store, which differs from storing an empty
    // text.
    std::optional<std::string> stored;
    std::int32_t expected;
};

class IntValue : public CloudManagerScripted, public ::testing::WithParamInterface<IntCase> {};

// Unparsable text is an expected condition and leaves no log line, unlike an exception from the
// store.
TEST_P(IntValue, ParsesOrGivesZeroSilently) {
    if (GetParam().stored) {
        service.values[GetParam().key] = *GetParam().stored;
    }
    EXPECT_EQ(cloud.GetIntValue(GetParam().key), GetParam().expected);
    EXPECT_TRUE(logLines().empty());
}

// Surrounding spaces and a sign are accepted, but the whole text must be an integer, so "1.5" is
// not cut to 1. 2147483648 is one above the 32-bit maximum and gives 0, neither wrapped nor
// clamped. EmptyKey has "12" stored under it and still gives 0, so an empty key is refused before
// its value counts.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntValue,
    ::testing::Values(IntCase{"Plain", "k", "200", 200}, IntCase{"WhiteSpaceAndSign", "k", " -7 ", -7},
                      IntCase{"PlusSign", "k", "+5", 5}, IntCase{"Letters", "k", "abc", 0},
                      IntCase{"Decimal", "k", "1.5", 0}, IntCase{"TooLarge", "k", "2147483648", 0},
                      IntCase{"Absent", "k", std::nullopt, 0}, IntCase{"EmptyKey", "", "12", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudManagerScripted, FloatAndTextValues) {
    service.values = {{"f", " -2.25 "}, {"bad", "x1"}, {"t", "hello"}};
    EXPECT_FLOAT_EQ(cloud.GetFloatValue("f"), -2.25f);
    EXPECT_EQ(cloud.GetFloatValue("bad"), 0.0f);
    EXPECT_EQ(cloud.GetFloatValue(""), 0.0f);
    EXPECT_EQ(cloud.GetStringValue("t"), "hello");
    EXPECT_EQ(cloud.GetStringValue("absent"), "");
    EXPECT_EQ(cloud.GetStringValue(""), "");
    EXPECT_TRUE(logLines().empty());
}

// The getters catch the exception, so callers see zero or an empty text. Three reads fail but two
// lines are expected: GetStringValue reports nothing.
TEST_F(CloudManagerScripted, AReadErrorIsLoggedAndGivesZero) {
    service.failReads = true;
    EXPECT_EQ(cloud.GetIntValue("k"), 0);
    EXPECT_EQ(cloud.GetFloatValue("k"), 0.0f);
    EXPECT_EQ(cloud.GetStringValue("k"), "");
    EXPECT_EQ(logLines(), (Lines{"Vyn Exception GetIntValue store unreadable",
                                 "Vyn Exception GetFloatValuestore unreadable"}));
}

} // namespace
