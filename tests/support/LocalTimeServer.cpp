/*
 * Records each GET request, then answers it as the mode says: a fixed body, one of two floods, or
 * nothing until shutdown. Handlers run on the server's threads, so the recorded list is shared
 * with requests() under a mutex.
 */
#include "tests/support/LocalTimeServer.h"

namespace kyrtest {

LocalTimeServer::LocalTimeServer(Mode mode)
    : mode_(mode), server_([this](httplib::SSLServer& server) {
          server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
              answer(request, response);
          });
      }) {}

std::vector<std::string> LocalTimeServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LocalTimeServer::answer(const httplib::Request& request, httplib::Response& response) {
    {
        // The lock ends before the switch; held through Silent's wait, it would block requests()
        // until the server closes.
        std::lock_guard lock(mutex_);
        requests_.push_back(request.method + " " + request.path + " " +
                            request.get_header_value("Content-Type"));
    }
    switch (mode_) {
    case Mode::Silent:
        server_.holdUntilClosed();
        return;
    case Mode::Flood:
        response.set_content(std::string(kFloodBytes, ' '), "application/json");
        return;
    case Mode::FloodChunked:
        // Each call sends 1 MiB of spaces while fewer than 50 MiB are out, so fifty full chunks
        // precede done().
        response.set_chunked_content_provider(
            "application/json", [](std::size_t sent, httplib::DataSink& sink) {
                const std::string chunk(std::size_t{1} << 20, ' ');
                if (sent < kFloodBytes && sink.write(chunk.data(), chunk.size())) {
                    return true;
                }
                sink.done();
                return true;
            });
        return;
    case Mode::Answer:
        break;
    }
    response.set_content(kBody, "application/json");
}

} // namespace kyrtest
