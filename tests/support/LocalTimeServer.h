#pragma once
// A stand-in for the time service: HTTPS on 127.0.0.1 (a free port, its own thread) with a
// certificate signed by a throw-away authority that the openssl tool makes once per test run. It
// either answers the time path with a fixed body or holds every request unanswered until it is
// destroyed.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kyrtest {

class LocalTimeServer {
public:
    enum class Mode { Answer, Silent };

    static constexpr const char* kBody = R"({"currentDateTime":"2024-05-06T07:08:09Z"})";

    // The authority to trust in the client under test.
    static const std::filesystem::path& authorityFile();

    explicit LocalTimeServer(Mode mode = Mode::Answer);
    ~LocalTimeServer();
    LocalTimeServer(const LocalTimeServer&) = delete;
    LocalTimeServer& operator=(const LocalTimeServer&) = delete;

    // "127.0.0.1:<port>", to be used as the time service's host.
    std::string host() const;
    // The method, path and Content-Type header of each request that got through TLS.
    std::vector<std::string> requests() const;

private:
    void answer(const httplib::Request& request, httplib::Response& response);

    Mode mode_;
    httplib::SSLServer server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool closing_ = false;
    std::vector<std::string> requests_;
};

} // namespace kyrtest
