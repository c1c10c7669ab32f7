// The browser form of the asynchronous requests: the browser's fetch on the page's one thread.
#include "platform/engine/MainThreadQueue.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebTransport.h"

namespace plat {

WebClient::WebClient(WebClientSettings settings) : settings_(std::move(settings)) {}

// A transfer still running cannot be stopped; its result finds the client gone and is dropped.
WebClient::~WebClient() = default;

void WebClient::getAsync(WebRequest request, MainThreadQueue& queue,
                         std::function<void(const WebResponse&)> done) {
    auto deliver = [&queue, done = std::move(done), alive = std::weak_ptr(alive_)](WebResponse response) {
        if (alive.lock()) {
            queue.post([alive, done, response = std::move(response)] {
                if (alive.lock()) {
                    done(response);
                }
            });
        }
    };
    if (auto refused = refusal(request)) {
        deliver(std::move(*refused));
        return;
    }
    WebTransport::getAsync(request, std::move(deliver));
}

} // namespace plat
