#pragma once
// An HTTPS server on 127.0.0.1, on a free port and its own thread, with a certificate from a test
// authority that is made with the openssl tool when first needed. It serves the time path, a path
// that never answers until the server is destroyed, and 404 for everything else.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kyrtest {

class TestHttpsServer {
  public:
    static constexpr std::string_view timePath = "/TimeAPI/GetCurrentTime";
    static constexpr std::string_view timeBody = R"({"utc":"2024-01-02T03:04:05Z"})";
    static constexpr std::string_view silentPath = "/silent";

    // The authority that signed the server's certificate, to be trusted by the client under test.
    static const std::filesystem::path& authorityFile();

    TestHttpsServer();
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    std::string url(std::string_view path, std::string_view host = "127.0.0.1") const;
    // Every request that got through TLS, whatever its path.
    int requestCount() const;
    // The Content-Type header of each request for the time path ("<none>" when it had none).
    std::vector<std::string> timeRequestContentTypes() const;

  private:
    void route();

    httplib::SSLServer server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable releaseSilent_;
    bool stopping_ = false;
    int requestCount_ = 0;
    std::vector<std::string> contentTypes_;
};

} // namespace kyrtest
