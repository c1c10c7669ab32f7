/*
 * Sets up the routes of an HTTPS test server and records what its handlers see. Handlers write the
 * request count and the header list under one mutex, and the getters take the same mutex, so a
 * test may read them while requests are being served. Every request passes the counting hook first
 * and then goes on to its path's handler.
 */
#include "tests/platform/web/TestHttpsServer.h"

namespace kyrtest {

// server_ is the last member, so the mutex and the records already exist when its construction
// calls route.
TestHttpsServer::TestHttpsServer() : server_([this](httplib::SSLServer& server) { route(server); }) {}

void TestHttpsServer::route(httplib::SSLServer& server) {
    server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        const std::lock_guard lock(mutex_);
        ++requestCount_;
        // Unhandled lets normal routing go on; reporting the request as handled would end it here.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get(std::string(timePath), [this](const httplib::Request& request, httplib::Response& response) {
        {
            const std::lock_guard lock(mutex_);
            contentTypes_.push_back(
                request.has_header("Content-Type") ? request.get_header_value("Content-Type") : "<none>");
        }
        response.set_content(std::string(timeBody), "application/json");
    });
    server.Get(std::string(silentPath), [this](const httplib::Request&, httplib::Response& response) {
        // The mutex is not held during this wait, so the counts stay readable while a request
        // hangs.
        server_.holdUntilClosed();
        response.set_content("too late", "text/plain");
    });
}

std::string TestHttpsServer::url(std::string_view path, std::string_view host) const {
    return "https://" + std::string(host) + ":" + std::to_string(server_.port()) + std::string(path);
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
