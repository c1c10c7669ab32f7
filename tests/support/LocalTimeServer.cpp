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
        std::lock_guard lock(mutex_);
        requests_.push_back(request.method + " " + request.path + " " + request.get_header_value("Content-Type"));
    }
    if (mode_ == Mode::Silent) {
        server_.holdUntilClosed();
        return;
    }
    response.set_content(kBody, "application/json");
}

} // namespace kyrtest
