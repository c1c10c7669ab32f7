#pragma once
// The web client's test server: it serves the time path, a path that never answers until the
// server is destroyed, and 404 for everything else, and counts what reaches it.
#include "tests/support/HttpsTestServer.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kyrtest {

class TestHttpsServer {
public:
    static constexpr std::string_view timePath = "/TimeAPI/GetCurrentTime";
    static constexpr std::string_view timeBody = R"({"utc":"2024-01-02T03:04:05Z"})";
    static constexpr std::string_view silentPath = "/silent";

    // The authority that signed the server's certificate, to be trusted by the client under test.
    static const std::filesystem::path& authorityFile() { return HttpsTestServer::authorityFile(); }

    TestHttpsServer();

    std::string url(std::string_view path, std::string_view host = "127.0.0.1") const;
    // Every request that got through TLS, whatever its path.
    int requestCount() const;
    // The Content-Type header of each request for the time path ("<none>" when it had none).
    std::vector<std::string> timeRequestContentTypes() const;

private:
    void route(httplib::SSLServer& server);

    mutable std::mutex mutex_;
    int requestCount_ = 0;
    std::vector<std::string> contentTypes_;
    HttpsTestServer server_; // last: it stops before what its handlers record is gone
};

} // namespace kyrtest
