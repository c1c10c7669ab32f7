#pragma once
// An HTTPS server on 127.0.0.1 (a free port, its own thread) with a certificate signed by a
// throw-away authority that the openssl tool makes once per test run. Its owner adds the routes;
// the test servers of the web client and of the time service are both built on it.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kyrtest {

class HttpsTestServer {
public:
    // The authority to trust in the client under test.
    static const std::filesystem::path& authorityFile();

    // `route` adds the handlers before the server starts listening. An owner keeps this server as
    // its last member, so the server stops before the data its handlers use is gone.
    explicit HttpsTestServer(const std::function<void(httplib::SSLServer&)>& route);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:<port>".
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

    // For a handler that must never answer: returns once the server is being destroyed.
    void holdUntilClosed();

private:
    httplib::SSLServer server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable closed_;
    bool closing_ = false;
};

} // namespace kyrtest
