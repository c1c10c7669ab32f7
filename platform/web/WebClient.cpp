/*
 * Checks a request's headers and passes it to WebTransport, on the caller's thread or on a new
 * worker thread per asynchronous request. A worker posts its result to the queue, then marks
 * itself finished; the next getAsync joins such workers, and the destructor stops and joins the
 * rest.
 */
#include "platform/web/WebClient.h"

#include "platform/engine/MainThreadQueue.h"
#include "platform/web/WebTransport.h"

#include <string_view>

namespace plat {

namespace {

// A line break in a name or value would let the caller's text add header lines of its own.
bool isWellFormed(const WebHeader& header) {
    // The explicit length keeps the null character in the set; without it the view would end
    // before it.
    constexpr std::string_view forbidden{"\r\n\0", 3};
    return !header.name.empty() && header.name.find_first_of(forbidden) == std::string::npos &&
           header.name.find(':') == std::string::npos &&
           header.value.find_first_of(forbidden) == std::string::npos;
}

} // namespace

WebClient::WebClient(WebClientSettings settings) : settings_(std::move(settings)) {}

WebClient::~WebClient() {
    // Dropped first, so results still queued find the weak reference expired and skip `done`.
    alive_.reset();
    // Every worker is told to stop before the first join, so they wind down together.
    for (auto& worker : workers_) {
        worker.stop->store(true);
    }
    for (auto& worker : workers_) {
        worker.thread.join();
    }
}

WebResponse WebClient::get(const WebRequest& request) const {
    const std::atomic<bool> never{false};
    return perform(request, never);
}

WebResponse WebClient::perform(const WebRequest& request, const std::atomic<bool>& stop) const {
    for (const auto& header : request.headers) {
        if (!isWellFormed(header)) {
            WebResponse response;
            response.error = "Malformed request header \"" + header.name + "\"";
            return response;
        }
    }
    return WebTransport::get(request, settings_, stop);
}

void WebClient::getAsync(WebRequest request, MainThreadQueue& queue,
                         std::function<void(const WebResponse&)> done) {
    joinFinishedWorkers();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // Capturing `this` holds because the destructor joins each worker before the members go.
    auto work = [this, request = std::move(request), &queue, done = std::move(done),
                 alive = std::weak_ptr(alive_), finished, stop]() mutable {
        auto response = perform(request, *stop);
        queue.post([alive, done = std::move(done), response = std::move(response)] {
            if (alive.lock()) {
                done(response);
            }
        });
        finished->store(true);
    };
    workers_.push_back({finished, stop, std::thread(std::move(work))});
}

void WebClient::joinFinishedWorkers() {
    workers_.remove_if([](Worker& worker) {
        if (!worker.finished->load()) {
            return false;
        }
        // Joined before its entry is erased: destroying a joinable std::thread terminates the
        // program.
        worker.thread.join();
        return true;
    });
}

} // namespace plat
