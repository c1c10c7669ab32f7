#include "tests/support/LocalTimeServer.h"

#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace kyrtest {

namespace {

namespace fs = std::filesystem;

// An authority and a 127.0.0.1 certificate it signed, valid for a day.
class TestAuthority {
public:
    TestAuthority() {
        openssl("req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                " -subj '/CN=Kyrron Time Test CA' -keyout " +
                file("ca.key") + " -out " + file("ca.pem"));
        openssl("req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj '/CN=127.0.0.1'"
                " -keyout " +
                file("server.key") + " -out " + file("server.csr"));
        std::ofstream(path("server.ext"))
            << "subjectAltName=IP:127.0.0.1\nbasicConstraints=critical,CA:FALSE\n";
        openssl("x509 -req -days 1 -in " + file("server.csr") + " -CA " + file("ca.pem") + " -CAkey " +
                file("ca.key") + " -CAcreateserial -extfile " + file("server.ext") + " -out " +
                file("server.pem"));
    }

    fs::path path(const char* name) const { return dir_.path() / name; }

private:
    std::string file(const char* name) const { return "'" + path(name).string() + "'"; }
    static void openssl(const std::string& arguments) {
        const std::string command = "openssl " + arguments + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("making the test certificates failed: " + command);
        }
    }

    TempDir dir_{"kyrron-time-ca"};
};

const TestAuthority& authority() {
    static const TestAuthority made;
    return made;
}

} // namespace

const fs::path& LocalTimeServer::authorityFile() {
    static const fs::path file = authority().path("ca.pem");
    return file;
}

LocalTimeServer::LocalTimeServer(Mode mode)
    : mode_(mode), server_(authority().path("server.pem").c_str(), authority().path("server.key").c_str()) {
    if (!server_.is_valid()) {
        throw std::runtime_error("the local time server could not load its certificate");
    }
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        answer(request, response);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ < 0) {
        throw std::runtime_error("the local time server could not bind to 127.0.0.1");
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() reaches only a server whose accept loop runs.
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LocalTimeServer::~LocalTimeServer() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
}

std::string LocalTimeServer::host() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> LocalTimeServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LocalTimeServer::answer(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    requests_.push_back(request.method + " " + request.path + " " + request.get_header_value("Content-Type"));
    if (mode_ == Mode::Silent) {
        released_.wait(lock, [this] { return closing_; });
        return;
    }
    response.set_content(kBody, "application/json");
}

} // namespace kyrtest
