// The native form of the asynchronous requests: one worker thread each (WebClientWorkers.web.cpp is
// the browser's).
#include "platform/engine/MainThreadQueue.h"
#include "platform/web/WebClient.h"

namespace plat {

// Runs each asynchronous request on its own thread, which posts the result to the caller's queue;
// the client sets the worker's stop flag, and the worker sets finished.
WebClient::WebClient(WebClientSettings settings) : settings_(std::move(settings)) {}

WebClient::~WebClient() {
    // Dropped before the joins, so a result posted while they wait is discarded too.
    alive_.reset();
    // Every flag is set before the first join, so the workers wind down together, not one after
    // another.
    for (auto& worker : workers_) {
        worker.stop->store(true);
    }
    for (auto& worker : workers_) {
        worker.thread.join();
    }
}

void WebClient::getAsync(WebRequest request, MainThreadQueue& queue,
                         std::function<void(const WebResponse&)> done) {
    joinFinishedWorkers();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto work = [this, request = std::move(request), &queue, done = std::move(done),
                 alive = std::weak_ptr(alive_), finished, stop]() mutable {
        auto response = perform(request, *stop);
        queue.post([alive, done = std::move(done), response = std::move(response)] {
            if (alive.lock()) {
                done(response);
            }
        });
        // Set last, so joinFinishedWorkers() joins only a thread about to end and hardly waits.
        finished->store(true);
    };
    workers_.push_back({finished, stop, std::thread(std::move(work))});
}

void WebClient::joinFinishedWorkers() {
    workers_.remove_if([](Worker& worker) {
        if (!worker.finished->load()) {
            return false;
        }
        worker.thread.join();
        return true;
    });
}

} // namespace plat
