/*
 * Runs an HTTPS server on its own thread, with certificates made by calling the openssl tool. The
 * first use of the authority path or of a server creates one certificate set for the whole
 * process, which later servers share. A constructor loads the certificate, adds the routes, binds,
 * then starts the thread and waits for its accept loop. The destructor releases held handlers
 * before it stops the server and joins.
 */
#include "tests/support/HttpsTestServer.h"

#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace kyrtest {

namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

void run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
        throw std::runtime_error("test certificate command failed: " + command);
    }
}

// Short-lived P-256 keys: quick to make, and nothing outlives the test run.
struct Certificates {
    Certificates() {
        const std::string newKey =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2";
        // The authority comes first because the next command signs the server certificate with its
        // key.
        run(newKey + " -subj '/CN=Kyrron Test Authority' -keyout " + quoted(authorityKey) + " -out " +
            quoted(authority));
        run(newKey + " -subj '/CN=127.0.0.1' -addext subjectAltName=IP:127.0.0.1" +
            " -addext basicConstraints=critical,CA:FALSE -CA " + quoted(authority) + " -CAkey " +
            quoted(authorityKey) + " -keyout " + quoted(serverKey) + " -out " + quoted(server));
    }

    TempDir dir{"kyrron-test-authority"};
    fs::path authority = dir.path() / "authority.pem";
    fs::path authorityKey = dir.path() / "authority.key";
    fs::path server = dir.path() / "server.pem";
    fs::path serverKey = dir.path() / "server.key";
};

const Certificates& certificates() {
    // Made on the first call, also when threads race for it; if the constructor throws, the next
    // call tries again.
    static const Certificates made;
    return made;
}

} // namespace

const fs::path& HttpsTestServer::authorityFile() {
    return certificates().authority;
}

HttpsTestServer::HttpsTestServer(const std::function<void(httplib::SSLServer&)>& route)
    : server_(certificates().server.c_str(), certificates().serverKey.c_str()) {
    if (!server_.is_valid()) {
        throw std::runtime_error("test HTTPS server could not load its certificate");
    }
    route(server_);
    server_.set_keep_alive_timeout(1);
    // Binding before the thread starts means the port is known, and a failure can be thrown,
    // before the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ < 0) {
        throw std::runtime_error("test HTTPS server could not bind to 127.0.0.1");
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only reaches a server whose accept loop is running.
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

HttpsTestServer::~HttpsTestServer() {
    {
        // Set under the mutex so that a handler between its check and its wait cannot miss the
        // notification. A handler still held would block the join below.
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    closed_.notify_all();
    server_.stop();
    thread_.join();
}

void HttpsTestServer::holdUntilClosed() {
    std::unique_lock lock(mutex_);
    closed_.wait(lock, [this] { return closing_; });
}

} // namespace kyrtest
