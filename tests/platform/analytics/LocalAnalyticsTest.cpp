/*
 * Runs the local analytics service against files in a temporary folder and checks its dependency
 * check, remote values, events and tasks. Time moves by frames: a request returns a task, and the
 * task completes once enough frames have run. Remote values pass through stages, from the source
 * file to a fetch, then to activation, and activated values are kept in a file for a later service
 * to read. The cases with damaged files expect the service to fall back to its defaults and to
 * write a single log line that says why.
 */
#include "platform/analytics/LocalAnalytics.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

class Analytics : public kyrtest::TestWorld {
protected:
    // The settings go through withFiles first, so the service already has its files when it is
    // installed.
    explicit Analytics(plat::LocalAnalyticsSettings settings = {})
        : analytics(plat::LocalAnalytics::install(world, withFiles(std::move(settings)))) {}

    // Points the three files into the test's folder and writes only the remote one; the others do
    // not exist until the service or a test makes them. The values are a string, a number and a
    // boolean on purpose, as they should be served as the texts "5", "0.5" and "true".
    plat::LocalAnalyticsSettings withFiles(plat::LocalAnalyticsSettings settings) {
        settings.eventsFile = dir.path() / "events.jsonl";
        settings.remoteConfigFile = dir.path() / "remote.json";
        settings.activatedValuesFile = dir.path() / "activated.json";
        std::ofstream(settings.remoteConfigFile) << R"({"StartInter": "5", "ratio": 0.5, "flag": true})";
        return settings;
    }

    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    // Gives the result as an optional, which can be compared directly with a plain value and
    // without a separate check for completion.
    template <class T> static std::optional<T> resultOf(const plat::Task<T>& task) { return task.result(); }

    // Has to come before the service in the class: the service's initialiser calls withFiles,
    // which uses this folder.
    kyrtest::TempDir dir{"kyrron-analytics"};
    plat::LocalAnalytics& analytics;
};

// --- dependency check ---

TEST_F(Analytics, TheDependencyCheckCompletesOnAWorkerAfterItsDelay) {
    std::optional<std::thread::id> completedOn;
    std::optional<plat::DependencyStatus> status;
    auto check = analytics.checkDependencies();
    // Runs on the thread that completes the task, so the id noted here tells where the completion
    // took place.
    check.then([&](plat::DependencyStatus s) {
        completedOn = std::this_thread::get_id();
        status = s;
    });

    // The delay lies between 12 and 18 frames: the check is still running after 0.2 seconds and
    // done after 0.3.
    seconds(0.2);
    EXPECT_FALSE(check.isCompleted());
    EXPECT_TRUE(analytics.dependencyCheckRunning());
    seconds(0.1);
    ASSERT_TRUE(check.isCompleted()) << "done within the frame that reached the delay";
    EXPECT_EQ(status, plat::DependencyStatus::Available);
    ASSERT_TRUE(completedOn);
    EXPECT_NE(*completedOn, std::this_thread::get_id());
    EXPECT_FALSE(analytics.dependencyCheckRunning());
}

TEST_F(Analytics, TheCheckReportsTheConfiguredStatus) {
    plat::LocalAnalyticsSettings settings;
    settings.dependencyStatus = plat::DependencyStatus::UpdateRequired;
    // Replaces the settings of the running service; a check begun afterwards reports the new
    // status.
    analytics.setSettings(settings);
    auto check = analytics.checkDependencies();
    seconds(0.5);
    EXPECT_EQ(resultOf(check), plat::DependencyStatus::UpdateRequired);
    EXPECT_EQ(plat::dependencyStatusName(*check.result()), "UpdateRequired");
}

TEST(AnalyticsLifetime, AServiceGoneBeforeItsCheckNeverCompletesIt) {
    // Outside the block so that it outlives the world. The single frame lets the check begin but
    // not reach its delay, and the service then goes away with the world.
    bool ran = false;
    {
        plat::World world;
        auto& analytics = plat::LocalAnalytics::install(world, {});
        analytics.checkDependencies().then([&](plat::DependencyStatus) { ran = true; });
        world.frame();
    }
    EXPECT_FALSE(ran);
}

// --- remote values ---

TEST_F(Analytics, FetchedValuesServeOnlyOnceActivated) {
    // One key that the remote file also holds and one that it lacks, to show that activation
    // overrides the first and leaves the default of the second in place.
    analytics.setDefaults({{"StartInter", "2"}, {"LEVEL_SHOW_INTERS_3", "100"}});
    EXPECT_EQ(analytics.getValue("StartInter").text, "2");
    EXPECT_EQ(analytics.getValue("StartInter").source, plat::RemoteValueSource::Default);

    auto fetched = analytics.fetch(5s);
    EXPECT_EQ(analytics.lastFetchInfo().status, plat::LastFetchStatus::Pending);
    // A fetch takes about half a second: not done after 0.45 seconds, done after 0.55.
    seconds(0.45);
    EXPECT_FALSE(fetched.isCompleted());
    seconds(0.1);
    ASSERT_TRUE(fetched.isCompleted());
    EXPECT_EQ(fetched.result()->status, plat::LastFetchStatus::Success);
    EXPECT_EQ(analytics.getValue("StartInter").text, "2") << "fetched, not yet activated";

    // One frame is enough because the values fetched above are still fresh. The result true says
    // that this call put new values into use, and the second call below gives false because they
    // are in use already.
    auto activated = analytics.fetchAndActivate();
    frames(1);
    EXPECT_EQ(resultOf(activated), true);
    EXPECT_EQ(analytics.getValue("StartInter").text, "5");
    EXPECT_EQ(analytics.getValue("StartInter").source, plat::RemoteValueSource::Remote);
    EXPECT_EQ(analytics.getValue("ratio").text, "0.5");
    EXPECT_EQ(analytics.getValue("flag").text, "true");
    EXPECT_EQ(analytics.getValue("LEVEL_SHOW_INTERS_3").text, "100");
    EXPECT_EQ(analytics.getValue("unknown").text, "");
    EXPECT_EQ(analytics.getValue("unknown").source, plat::RemoteValueSource::Static);
    EXPECT_EQ(analytics.remoteFetchCount(), 1) << "the activation's fetch came from the cache";

    auto again = analytics.fetchAndActivate();
    frames(1);
    EXPECT_EQ(resultOf(again), false) << "nothing new to activate";
}

// The age is compared with the expiry passed to the call. The second fetch comes one second after
// the first and is answered from the cache; the third comes at six seconds, past the expiry of
// five, and goes to the source.
TEST_F(Analytics, AFetchNewerThanTheCacheExpiryComesFromTheCache) {
    analytics.fetch(5s);
    seconds(1);
    analytics.fetch(5s);
    seconds(1);
    EXPECT_EQ(analytics.remoteFetchCount(), 1);
    seconds(4);
    analytics.fetch(5s);
    seconds(1);
    EXPECT_EQ(analytics.remoteFetchCount(), 2);
}

// What the service is told to do with a fetch, and the status and reason that should then stand in
// the last fetch information.
struct OutcomeCase {
    const char* name;
    plat::FetchOutcome outcome;
    plat::LastFetchStatus status;
    plat::FetchFailureReason reason;
};

class AnalyticsOutcome : public Analytics, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AnalyticsOutcome, ScriptedOutcomesShowInTheLastFetchInformation) {
    plat::LocalAnalyticsSettings settings = withFiles({});
    // One outcome for two fetches: the first uses it up, and the second falls back to success.
    settings.fetchOutcomes = {GetParam().outcome};
    settings.throttleDuration = 90s;
    analytics.setSettings(settings);
    const auto before = std::chrono::system_clock::now();
    // An expiry of zero keeps the cache from answering, so both fetches really reach the source.
    analytics.fetch(0s);
    seconds(0.55);

    const plat::FetchInfo info = analytics.lastFetchInfo();
    EXPECT_EQ(info.status, GetParam().status);
    EXPECT_EQ(info.failureReason, GetParam().reason);
    if (GetParam().reason == plat::FetchFailureReason::Throttled) {
        // The exact moment of the fetch is unknown here, so the end of the throttling is held
        // between two clock readings, one from before the fetch and one from now, each plus 90
        // seconds.
        EXPECT_GE(info.throttledEndTime, before + 90s);
        EXPECT_LE(info.throttledEndTime, std::chrono::system_clock::now() + 90s);
    }
    analytics.fetch(0s);
    seconds(0.55);
    EXPECT_EQ(analytics.lastFetchInfo().status, plat::LastFetchStatus::Success)
        << "outcomes once used up succeed";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AnalyticsOutcome,
    ::testing::Values(OutcomeCase{"Success", plat::FetchOutcome::Success, plat::LastFetchStatus::Success,
                                  plat::FetchFailureReason::None},
                      OutcomeCase{"Throttled", plat::FetchOutcome::Throttled, plat::LastFetchStatus::Failure,
                                  plat::FetchFailureReason::Throttled},
                      OutcomeCase{"Failed", plat::FetchOutcome::Failed, plat::LastFetchStatus::Failure,
                                  plat::FetchFailureReason::Error}),
    [](const auto& info) { return std::string(info.param.name); });

// A later run: a new service on the same files.
plat::LocalAnalytics& nextRun(plat::World& world, const std::filesystem::path& dir) {
    // Only the file of activated values is set. With no remote file, a value marked Remote can
    // come from nowhere but the kept copy. The install takes the place of the fixture's service,
    // so a test goes on with the returned one.
    plat::LocalAnalyticsSettings settings;
    settings.activatedValuesFile = dir / "activated.json";
    return plat::LocalAnalytics::install(world, settings);
}

TEST_F(Analytics, ActivatedValuesServeTheNextRunFromItsStart) {
    EXPECT_EQ(analytics.getValue("StartInter").text, "") << "nothing activated before";
    analytics.fetchAndActivate();
    seconds(1);
    ASSERT_EQ(analytics.getValue("StartInter").text, "5");

    // Read without a frame or a fetch in between, so the kept values must already be loaded by the
    // install.
    const plat::RemoteValue kept = nextRun(world, dir.path()).getValue("StartInter");
    EXPECT_EQ(kept.text, "5");
    EXPECT_EQ(kept.source, plat::RemoteValueSource::Remote);
}

TEST_F(Analytics, ABrokenCopyOfTheActivatedValuesIsReportedAndLeftBehind) {
    // An array cut off in the middle, as a write that was interrupted could leave it.
    std::ofstream(dir.path() / "activated.json") << "[1, 2";
    auto& later = nextRun(world, dir.path());
    later.setDefaults({{"StartInter", "2"}});
    EXPECT_EQ(later.getValue("StartInter").text, "2");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_THAT(logLines()[0], ::testing::HasSubstr("activated.json"));
}

TEST_F(Analytics, AnUnreadableRemoteFileFailsTheFetchAndSaysWhy) {
    // Replaces the good file after the service was installed; the fetch fails because the source
    // is read at the time of the fetch.
    std::ofstream(dir.path() / "remote.json") << "{ not json";
    auto fetched = analytics.fetch(0s);
    seconds(0.55);

    EXPECT_EQ(fetched.result()->status, plat::LastFetchStatus::Failure);
    EXPECT_EQ(fetched.result()->failureReason, plat::FetchFailureReason::Error);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_THAT(logLines()[0], ::testing::HasSubstr("remote.json"));
}

// What a file of remote values may hold instead of them; none of it may crash, block or stop the run.
struct BadValues {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* says;
};

// Prints the case by its name; the default would print the bytes of the pointers, which change
// from run to run.
void PrintTo(const BadValues& bad, std::ostream* out) {
    *out << bad.name;
}

const BadValues badValues[] = {
    {"HundredThousandDeep",
     [](const std::filesystem::path& file) {
         // The text is properly closed, so only its depth is wrong. A reader that called itself
         // once per level could run out of stack at 100,000 levels, which is why the limit of 64
         // has to stop it first.
         std::filesystem::remove(file);
         std::ofstream(file) << "{\"a\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
     },
     "nested more than 64 levels deep"},
    {"Pipe",
     [](const std::filesystem::path& file) {
         // The old file must go first, since mkfifo fails on a path that exists. Opening a pipe
         // for reading waits for a writer, and none comes here, so the service has to recognise it
         // before it opens it in the usual way.
         std::filesystem::remove(file);
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
     },
     "is a pipe, not a file"},
    {"NotAnObject",
     [](const std::filesystem::path& file) {
         // Valid JSON, but with no keys to look up, so it must be refused for its shape and not
         // for its syntax.
         std::filesystem::remove(file);
         std::ofstream(file) << "[1, 2]";
     },
     "expected an object of keys and values"},
};

// The same bad files are tried in both places the service reads from: the kept copy at its start
// and the remote source at a fetch.
class AnalyticsBadValues : public Analytics, public ::testing::WithParamInterface<BadValues> {};

TEST_P(AnalyticsBadValues, KeptValuesGiveWayToTheDefaultsWithALineSayingWhy) {
    GetParam().make(dir.path() / "activated.json");
    auto& later = nextRun(world, dir.path());
    later.setDefaults({{"StartInter", "2"}});
    EXPECT_EQ(later.getValue("StartInter").text, "2");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_THAT(logLines()[0], ::testing::HasSubstr("activated.json"));
    EXPECT_THAT(logLines()[0], ::testing::HasSubstr(GetParam().says));
}

TEST_P(AnalyticsBadValues, ARemoteSourceFailsTheFetchWithALineSayingWhy) {
    GetParam().make(dir.path() / "remote.json");
    analytics.setDefaults({{"StartInter", "2"}});
    // The fetch fails, so there is nothing to activate and the default stays in use.
    analytics.fetchAndActivate();
    seconds(0.55);
    EXPECT_EQ(analytics.lastFetchInfo().status, plat::LastFetchStatus::Failure);
    EXPECT_EQ(analytics.getValue("StartInter").text, "2");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_THAT(logLines()[0], ::testing::HasSubstr(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(Files, AnalyticsBadValues, ::testing::ValuesIn(badValues),
                         [](const auto& info) { return std::string(info.param.name); });

// --- events ---

TEST_F(Analytics, EventsAreKeptAndAppendedAsJsonLines) {
    // Gives the first event a frame number other than zero to be recorded with.
    frames(3);
    analytics.logEvent("LEVEL_START", {{"level", "12"}});
    // An event sent while collection is off is lost for good; switching it on again does not bring
    // it back.
    analytics.setCollectionEnabled(false);
    analytics.logEvent("dropped", {});
    analytics.setCollectionEnabled(true);
    frames(1);
    analytics.logEvent("Monetize_video_reward", {});

    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(analytics.events()[0].frame, 3u);
    // Opens the file anew on each call, because it is read once before and once after the second
    // event is saved.
    const auto fileText = [&] {
        std::ifstream in(dir.path() / "events.jsonl");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(fileText(), "{\"name\":\"LEVEL_START\",\"params\":{\"level\":\"12\"}}\n")
        << "the event of this frame waits for the frame's saves";
    frames(1);
    EXPECT_EQ(fileText(), "{\"name\":\"LEVEL_START\",\"params\":{\"level\":\"12\"}}\n"
                          "{\"name\":\"Monetize_video_reward\",\"params\":{}}\n");
}

// A long run sends events without end; memory keeps the latest ones only, the file has them all.
TEST_F(Analytics, MemoryKeepsTheLatestEventsAndTheFileEveryOne) {
    // 500 more than memory holds, numbered from 0, so e0 to e499 fall out and e500 is the oldest
    // one kept.
    const std::size_t sent = plat::LocalAnalytics::kKeptEvents + 500;
    for (std::size_t i = 0; i < sent; ++i) {
        analytics.logEvent("e" + std::to_string(i), {});
        frames(1);
    }
    const auto kept = analytics.events();
    ASSERT_EQ(kept.size(), plat::LocalAnalytics::kKeptEvents);
    EXPECT_EQ(kept.front().name, "e500");
    EXPECT_EQ(kept.back().name, "e" + std::to_string(sent - 1));
    std::ifstream in(dir.path() / "events.jsonl");
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    EXPECT_EQ(lines, sent);
}

TEST_F(Analytics, EventsGoOnAfterAnUnwritableFile) {
    plat::LocalAnalyticsSettings settings;
    // Opening a file for writing does not create its folder, so each save fails. Two frames save
    // here, the first with two events and the second with one, yet only one line is logged and the
    // events stay in memory.
    settings.eventsFile = dir.path() / "missing-folder" / "events.jsonl";
    analytics.setSettings(settings);
    analytics.logEvent("a", {});
    analytics.logEvent("b", {});
    frames(1);
    analytics.logEvent("c", {});
    frames(1);
    EXPECT_EQ(analytics.events().size(), 3u);
    EXPECT_EQ(logLines().size(), 1u) << "said once";
}

// --- tasks ---

TEST(AnalyticsTask, ContinuationsRunOnceWhereTheyShould) {
    plat::MainThreadQueue queue;
    plat::Task<int> task;
    std::vector<std::string> ran;
    // The continuation returns nothing, and the task that then gives back still carries the value
    // 4 onwards.
    auto direct = task.then([&](int v) { ran.push_back("then " + std::to_string(v)); });
    auto posted = task.thenOnMainThread(queue, [&](int v) { ran.push_back("main " + std::to_string(v)); });

    task.complete(4);
    // A second completion is ignored: the value stays 4 and no continuation runs again.
    task.complete(5);
    EXPECT_EQ(ran, std::vector<std::string>{"then 4"});
    EXPECT_EQ(direct.result(), 4);
    EXPECT_FALSE(posted.isCompleted());
    // The posted continuation runs here, on the thread that drains the queue, and its own task
    // completes no sooner than that.
    queue.drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"then 4", "main 4"}));
    EXPECT_EQ(posted.result(), 4);

    task.then([&](int v) { ran.push_back("late " + std::to_string(v)); });
    EXPECT_EQ(ran.back(), "late 4") << "a completed task runs a new continuation at once";
}

} // namespace
