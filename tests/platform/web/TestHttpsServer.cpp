#include "tests/platform/web/TestHttpsServer.h"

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
    if (std::system((command + " 2>/dev/null").c_str()) != 0) {
        throw std::runtime_error("test certificate command failed: " + command);
    }
}

// Short-lived P-256 keys: quick to make, and nothing outlives the test run.
struct Certificates {
    Certificates() {
        const std::string newKey =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2";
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
    static const Certificates made;
    return made;
}

} // namespace

const fs::path& TestHttpsServer::authorityFile() {
    return certificates().authority;
}

TestHttpsServer::TestHttpsServer()
    : server_(certificates().server.c_str(), certificates().serverKey.c_str()) {
    if (!server_.is_valid()) {
        throw std::runtime_error("test HTTPS server could not load its certificate");
    }
    route();
    server_.set_keep_alive_timeout(1);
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

TestHttpsServer::~TestHttpsServer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    releaseSilent_.notify_all();
    server_.stop();
    thread_.join();
}

void TestHttpsServer::route() {
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        const std::lock_guard lock(mutex_);
        ++requestCount_;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Get(std::string(timePath), [this](const httplib::Request& request, httplib::Response& response) {
        {
            const std::lock_guard lock(mutex_);
            contentTypes_.push_back(
                request.has_header("Content-Type") ? request.get_header_value("Content-Type") : "<none>");
        }
        response.set_content(std::string(timeBody), "application/json");
    });
    server_.Get(std::string(silentPath), [this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        releaseSilent_.wait(lock, [this] { return stopping_; });
        response.set_content("too late", "text/plain");
    });
}

std::string TestHttpsServer::url(std::string_view path, std::string_view host) const {
    return "https://" + std::string(host) + ":" + std::to_string(port_) + std::string(path);
}

int TestHttpsServer::requestCount() const {
    const std::lock_guard lock(mutex_);
    return requestCount_;
}

std::vector<std::string> TestHttpsServer::timeRequestContentTypes() const {
    const std::lock_guard lock(mutex_);
    return contentTypes_;
}

} // namespace kyrtest
