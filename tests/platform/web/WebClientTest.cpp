/*
 * Exercises the HTTPS client against a local server, both blocking and asynchronously. Blocking
 * calls check the returned status, body and error text, with a table of cases for the ways a
 * request can fail. Asynchronous calls run on workers that post their results to a queue, and the
 * callbacks run only when the test drains it, on the test's own thread. The last test destroys the
 * client while one result is queued and another request is running.
 */
#include "platform/web/WebClient.h"
#include "platform/engine/MainThreadQueue.h"
#include "tests/platform/web/TestHttpsServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A port on 127.0.0.1 that is bound but not listening, so connecting to it is refused at once.
class RefusingPort {
public:
    RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays zero from the initialisation above, which asks the system to pick a free
        // one; getsockname then reads back which it was.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), size), 0) << "no free loopback port";
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    // The socket stays open for the object's whole life, which keeps the port taken so that
    // nothing else can start listening on it.
    ~RefusingPort() { ::close(socket_); }
    // A copy would close the same descriptor a second time.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

// The GET test compares the Content-Type that reaches the server character by character with the
// value sent here, so change both together.
plat::WebRequest timeRequest(std::string url, int timeoutSeconds = 5) {
    return {.url = std::move(url),
            .headers = {{"Content-Type", "applicatopn/json"}},
            .timeoutSeconds = timeoutSeconds};
}

class WebClientTest : public ::testing::Test {
protected:
    // Drains the queue until `delivered` holds, as the frame loop would; false if it never does.
    template <typename Predicate> bool drainUntil(Predicate delivered, std::chrono::seconds limit = 10s) {
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            // Drained before the check, because the callbacks that make the predicate true run
            // inside this call.
            queue.drain();
            if (delivered()) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // Waits for a worker to post its result, without running it.
    bool waitUntilQueued() {
        const auto deadline = Clock::now() + 10s;
        while (queue.empty() && Clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        // Asks the queue again instead of the clock, so a result that came in just at the deadline
        // still counts.
        return !queue.empty();
    }

    // Members are destroyed in reverse order: the client goes first, while the queue its workers
    // post to and the server they talk to still exist.
    kyrtest::TestHttpsServer server;
    plat::MainThreadQueue queue;
    plat::WebClient client{{.caFile = kyrtest::TestHttpsServer::authorityFile()}};
};

TEST_F(WebClientTest, GetReturnsTheBodyAndSendsTheHeader) {
    const auto response = client.get(timeRequest(server.url(kyrtest::TestHttpsServer::timePath)));

    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(200, response.status);
    EXPECT_EQ(kyrtest::TestHttpsServer::timeBody, response.body);
    EXPECT_EQ("", response.error);
    EXPECT_THAT(server.timeRequestContentTypes(), ElementsAre("applicatopn/json"));
}

// A server that takes the request and never answers: the limit ends it with libcurl's own text.
TEST_F(WebClientTest, SilentServerTimesOutWithLibcurlsMessage) {
    const auto started = Clock::now();
    const auto response = client.get(timeRequest(server.url(kyrtest::TestHttpsServer::silentPath), 1));
    const auto took = Clock::now() - started;

    EXPECT_FALSE(response.ok);
    EXPECT_EQ(0, response.status);
    EXPECT_EQ("", response.body);
    EXPECT_THAT(response.error,
                MatchesRegex("Operation timed out after [0-9]+ milliseconds with 0 bytes received"));
    // libcurl times the request from its own start, which can end a hair before ours has run a second.
    EXPECT_GE(took, 900ms);
    EXPECT_LT(took, 4s);
    // The request got through TLS, so it was the missing answer that ran into the limit and not
    // the connection.
    EXPECT_EQ(1, server.requestCount());
}

struct FailureCase {
    const char* name;
    // A function and not a string, because the server's address and the refusing port are known
    // only once a test runs. Lambdas without captures convert to this pointer type.
    std::string (*url)(const kyrtest::TestHttpsServer& server, int refusingPort);
    const char* errorPart;
    bool trustAuthority = true;
    std::vector<plat::WebHeader> headers = {};
    // Stays 0 when the request fails before an HTTP response arrives; only the 404 case sets it.
    long status = 0;
    // Counts requests that got through TLS, so 0 also proves that a malformed header was turned
    // down before anything was sent to the server.
    int requestsReachingServer = 0;
};

// gtest finds this by its name and argument type and uses it to print the parameter; without it
// the output would be a dump of the struct's bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

std::string timeUrl(const kyrtest::TestHttpsServer& server, int) {
    return server.url(kyrtest::TestHttpsServer::timePath);
}

// The plain HTTP case cuts the five letters of "https" from the server's URL and puts "http"
// before the rest, so only the scheme differs. The "localhost" case reaches the same server under
// a name its certificate does not list. The line break in the header value would begin a second
// header, and the colon in the header name would end the name early; both must fail as malformed.
const FailureCase failureCases[] = {
    {.name = "UntrustedAuthority",
     .url = timeUrl,
     .errorPart = "SSL certificate problem",
     .trustAuthority = false},
    {.name = "NameNotInCertificate",
     .url = [](const auto& server,
               int) { return server.url(kyrtest::TestHttpsServer::timePath, "localhost"); },
     .errorPart = "no alternative certificate subject name matches target host name 'localhost'"},
    {.name = "ErrorStatus",
     .url = [](const auto& server, int) { return server.url("/missing"); },
     .errorPart = "The requested URL returned error: 404",
     .status = 404,
     .requestsReachingServer = 1},
    {.name = "ConnectionRefused",
     .url = [](const auto&, int port) { return "https://127.0.0.1:" + std::to_string(port) + "/"; },
     .errorPart = "Failed to connect to 127.0.0.1 port"},
    {.name = "PlainHttp",
     .url = [](const auto& server, int) { return "http" + server.url("/").substr(5); },
     .errorPart = "Protocol \"http\" not supported"},
    {.name = "HeaderWithLineBreak",
     .url = timeUrl,
     .errorPart = "Malformed request header \"Content-Type\"",
     .headers = {{"Content-Type", "text/plain\r\nX-Injected: yes"}}},
    {.name = "HeaderNameWithColon",
     .url = timeUrl,
     .errorPart = "Malformed request header",
     .headers = {{"X-A: b", "c"}}},
};

class WebClientFailureTest : public WebClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebClientFailureTest, FailsWithAnErrorTextAndNoBody) {
    const auto& failure = GetParam();
    const RefusingPort refusing;
    // Built without the authority file, so it has no reason to accept the certificate of the test
    // server.
    const plat::WebClient untrusting;
    const auto& used = failure.trustAuthority ? client : untrusting;

    const auto response = used.get(
        {.url = failure.url(server, refusing.port()), .headers = failure.headers, .timeoutSeconds = 5});

    EXPECT_FALSE(response.ok);
    EXPECT_EQ(failure.status, response.status);
    EXPECT_EQ("", response.body);
    EXPECT_THAT(response.error, HasSubstr(failure.errorPart));
    EXPECT_EQ(failure.requestsReachingServer, server.requestCount());
}

INSTANTIATE_TEST_SUITE_P(Failures, WebClientFailureTest, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebClientTest, AsyncResultsArriveOnceEachOnTheDrainingThread) {
    std::vector<plat::WebResponse> successes;
    std::vector<plat::WebResponse> failures;
    std::vector<std::thread::id> threads;
    client.getAsync(timeRequest(server.url(kyrtest::TestHttpsServer::timePath)), queue,
                    [&](const plat::WebResponse& response) {
                        successes.push_back(response);
                        threads.push_back(std::this_thread::get_id());
                    });
    client.getAsync(timeRequest(server.url("/missing")), queue, [&](const plat::WebResponse& response) {
        failures.push_back(response);
        threads.push_back(std::this_thread::get_id());
    });

    // Waits for the sum of both lists, since the two requests may finish in either order.
    ASSERT_TRUE(drainUntil([&] { return successes.size() + failures.size() >= 2; }));
    // Leaves time for a result delivered twice to turn up, which the exact counts below would then
    // catch.
    std::this_thread::sleep_for(50ms);
    queue.drain();

    ASSERT_EQ(1u, successes.size());
    EXPECT_TRUE(successes[0].ok);
    EXPECT_EQ(kyrtest::TestHttpsServer::timeBody, successes[0].body);
    ASSERT_EQ(1u, failures.size());
    EXPECT_EQ(404, failures[0].status);
    // Both callbacks must have run on this thread, the one that drains, and not on a worker.
    EXPECT_THAT(threads, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
}

TEST_F(WebClientTest, ResultIsWaitingInTheQueueUntilADrain) {
    // A plain int is enough, as the callback runs inside drain on this thread.
    int calls = 0;
    client.getAsync(timeRequest(server.url(kyrtest::TestHttpsServer::timePath)), queue,
                    [&](const plat::WebResponse&) { ++calls; });
    ASSERT_TRUE(waitUntilQueued());
    EXPECT_EQ(0, calls);
    queue.drain();
    EXPECT_EQ(1, calls);
}

// Destroying the client abandons its requests: a running one stops soon although its limit is far
// away, and nothing is delivered for it, nor for a result that was already queued.
TEST_F(WebClientTest, DestroyedClientStopsItsRequestsAndDeliversNothing) {
    int calls = 0;
    // Held in an optional so that the test can destroy the client at a chosen moment, while the
    // queue and the server live on.
    auto owner = std::make_optional<plat::WebClient>(
        plat::WebClientSettings{kyrtest::TestHttpsServer::authorityFile()});
    owner->getAsync(timeRequest(server.url(kyrtest::TestHttpsServer::timePath)), queue,
                    [&](const plat::WebResponse&) { ++calls; });
    // Makes sure the first result is already in the queue, and leaves it there undrained, before
    // the second request starts.
    ASSERT_TRUE(waitUntilQueued());
    owner->getAsync(timeRequest(server.url(kyrtest::TestHttpsServer::silentPath), 60), queue,
                    [&](const plat::WebResponse&) { ++calls; });
    // Gives the second request time to get under way, so that the reset meets a running request.
    std::this_thread::sleep_for(200ms);

    const auto started = Clock::now();
    owner.reset();
    // Far below the 60 s limit of the silent request, so waiting for that to run out would fail
    // here.
    EXPECT_LT(Clock::now() - started, 3s);

    // Whatever is still in the queue gets its chance to run now; the count must stay 0 even for
    // the result that was queued before the reset.
    queue.drain();
    EXPECT_EQ(0, calls);
}

} // namespace
