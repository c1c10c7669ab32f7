/*
 * Runs the time request against a local server and checks what its callback receives, then checks
 * how Unix time stamps turn into local time. Each network test starts a server, points the
 * settings at it, starts the routine on a runner and pumps world frames until an answer is
 * recorded or a limit passes. The time stamp test needs neither world nor server; it depends on
 * the process's TZ variable, which its fixture sets and puts back.
 */
#include "services/TimeExtension.h"
#include "services/TimeServiceSettings.h"
#include "tests/support/LocalTimeServer.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <thread>

namespace {

using kyrtest::LocalTimeServer;
using ::testing::HasSubstr;

class Runner : public plat::Clonable<Runner> {};

struct Answer {
    std::string response;
    std::string error;
};

class NetTime : public kyrtest::TestWorld {
protected:
    // Without trustIt, caFile keeps its default, so nothing vouches for the local server's
    // certificate.
    void useServer(const LocalTimeServer& server, bool trustIt) {
        auto& settings = world.installService(std::make_unique<Vyn::TimeServiceSettings>());
        settings.host = server.host();
        if (trustIt) {
            settings.caFile = LocalTimeServer::authorityFile();
        }
    }

    // Each callback is appended, not stored over the last, so a request that answered twice would
    // leave two entries and fail the size checks.
    void ask() {
        runner->startRoutine(
            Vyn::TimeExtension::GetNetTime([this](const std::string& response, const std::string& error) {
                answers.push_back({response, error});
            }));
    }

    // Frames in real time until an answer arrives (or the limit passes), then a little more, so a
    // second call would show.
    std::chrono::duration<double> runUntilAnswered(std::chrono::seconds limit = std::chrono::seconds(15)) {
        const auto start = std::chrono::steady_clock::now();
        while (answers.empty() && std::chrono::steady_clock::now() - start < limit) {
            world.frame();
            // The server answers in real time, so each frame is followed by a short pause instead
            // of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Taken before the extra frames below, so their 20 pauses of 5 ms do not count towards the
        // time the tests compare with the timeout.
        const auto took = std::chrono::steady_clock::now() - start;
        for (int i = 0; i < 20; ++i) {
            world.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return took;
    }

    plat::Ref<Runner> runner = world.createObject("runner").addComponent<Runner>();
    std::vector<Answer> answers;
};

TEST_F(NetTime, AnAnswerHandsOverTheBodyUnparsed) {
    LocalTimeServer server;
    useServer(server, true);
    ask();
    runUntilAnswered();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].response, LocalTimeServer::kBody);
    EXPECT_EQ(answers[0].error, "");
    // The whole list is compared, so a repeated request would fail here as well as a wrong path.
    EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /TimeAPI/GetCurrentTime applicatopn/json"});
}

// Both flood modes run the same test and must end in the same error.
class NetTimeFlood : public NetTime, public ::testing::WithParamInterface<LocalTimeServer::Mode> {};

// Taking a 50 MB answer whole would hold up the frame it arrives in; it is refused as it comes.
TEST_P(NetTimeFlood, AnAnswerFarTooLargeForATimeIsAnErrorWithoutItsBody) {
    LocalTimeServer server(GetParam());
    useServer(server, true);
    ask();
    runUntilAnswered();

    ASSERT_EQ(answers.size(), 1u);
    // What had arrived before the limit is dropped, not handed over in part.
    EXPECT_EQ(answers[0].response, "");
    EXPECT_EQ(answers[0].error, "the answer is larger than 65536 bytes");
}

INSTANTIATE_TEST_SUITE_P(Services, NetTimeFlood,
                         ::testing::Values(LocalTimeServer::Mode::Flood,
                                           LocalTimeServer::Mode::FloodChunked));

TEST_F(NetTime, TheAddressIsLoggedWithoutTheHost) {
    LocalTimeServer server;
    useServer(server, true);
    ask();
    runUntilAnswered();

    ASSERT_FALSE(logLines().empty());
    EXPECT_EQ(logLines().front(), "https://<time service>/TimeAPI/GetCurrentTime");
    // Covers every captured line, not just the address line.
    for (const std::string& line : logLines()) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr(server.host())));
    }
}

TEST_F(NetTime, AServerThatDoesNotAnswerTimesOutAfterFiveSeconds) {
    LocalTimeServer server(LocalTimeServer::Mode::Silent);
    useServer(server, true);
    ask();
    const auto took = runUntilAnswered();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].response, "");
    EXPECT_THAT(answers[0].error, HasSubstr("Operation timed out after"));
    // The lower bound allows a little timer slack below 5 s. The upper one leaves room for a slow
    // machine but stays under the 15 s limit of runUntilAnswered, so merely running out of frames
    // cannot pass.
    EXPECT_GE(took.count(), 4.9);
    EXPECT_LT(took.count(), 8.0);
}

TEST_F(NetTime, AnUntrustedCertificateIsRefused) {
    LocalTimeServer server;
    useServer(server, false);
    ask();
    runUntilAnswered();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].response, "");
    EXPECT_THAT(answers[0].error, HasSubstr("certificate"));
    EXPECT_TRUE(server.requests().empty()) << "nothing gets past the TLS handshake";
}

TEST_F(NetTime, AnAbandonedRequestIsReleasedAndNeverAnswers) {
    LocalTimeServer server(LocalTimeServer::Mode::Silent);
    useServer(server, true);
    ask();
    // Waits until the server has seen the request, so that the destruction below meets one in
    // flight.
    while (server.requests().empty()) {
        world.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto start = std::chrono::steady_clock::now();
    world.destroy(runner->object());
    world.frame();
    const auto released = std::chrono::steady_clock::now() - start;
    runUntilAnswered(std::chrono::seconds(1));

    EXPECT_TRUE(answers.empty());
    // Well under the 5 s timeout, which shows that the release did not wait for the request to
    // time out.
    EXPECT_LT(std::chrono::duration<double>(released).count(), 3.0);
}

// --- time stamps ---

class LocalZone : public ::testing::Test {
protected:
    // The zone belongs to the whole process, so the old value is saved first; tzset() makes the C
    // library take up the new one.
    LocalZone() {
        if (const char* zone = std::getenv("TZ")) {
            saved_ = zone;
        }
        setenv("TZ", "UTC-05:30", 1); // POSIX: five and a half hours east of UTC
        tzset();
    }
    ~LocalZone() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            // An empty TZ would mean UTC, so a variable that was not set has to be removed, not
            // set to "".
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(LocalZone, UnixTimeStampsBecomeLocalTime) {
    using Vyn::TimeExtension;
    EXPECT_EQ(TimeExtension::UnixTimeStampToDateTime(0).ToString(), "01/01/1970 05:30:00");
    EXPECT_EQ(TimeExtension::UnixTimeStampToDateTime(-86400).ToString(), "12/31/1969 05:30:00");
    // 22:13:20 UTC on 14 November plus 5:30 crosses midnight, so the date moves on as well.
    EXPECT_EQ(TimeExtension::UnixTimeStampToDateTime(1700000000).ToString(), "11/15/2023 03:43:20");
    // Past the range of a nanosecond clock (year 2262) and back to the first day.
    EXPECT_EQ(TimeExtension::UnixTimeStampToDateTime(1e10).ToString(), "11/20/2286 23:16:40");
    EXPECT_EQ(TimeExtension::UnixTimeStampToDateTime(-62135596800).ToString(), "01/01/0001 05:30:00");
    // The fraction of a second survives: 1.5 s differs from 0 by 1500 ms.
    EXPECT_EQ(TimeExtension::UnixTimeStampToDateTime(1.5) - TimeExtension::UnixTimeStampToDateTime(0),
              std::chrono::milliseconds(1500));
}

} // namespace
