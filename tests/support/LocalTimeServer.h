#pragma once
// A stand-in for the time service: it answers the time path with a fixed body, holds every request
// unanswered until it is destroyed, or floods the client with a body far too large for a time.
#include "tests/support/HttpsTestServer.h"

#include <mutex>
#include <string>
#include <vector>

namespace kyrtest {

class LocalTimeServer {
public:
    // Flood answers 50 MB saying so up front, FloodChunked sends it in chunks without a size.
    enum class Mode { Answer, Silent, Flood, FloodChunked };
    static constexpr std::size_t kFloodBytes = std::size_t{50} << 20;

    static constexpr const char* kBody = R"({"currentDateTime":"2024-05-06T07:08:09Z"})";

    static const std::filesystem::path& authorityFile() { return HttpsTestServer::authorityFile(); }

    explicit LocalTimeServer(Mode mode = Mode::Answer);

    // "127.0.0.1:<port>", to be used as the time service's host.
    std::string host() const { return server_.host(); }
    // The method, path and Content-Type header of each request that got through TLS.
    std::vector<std::string> requests() const;

private:
    void answer(const httplib::Request& request, httplib::Response& response);

    Mode mode_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    HttpsTestServer server_; // last: it stops before the requests it records are gone
};

} // namespace kyrtest
