#pragma once
// HTTPS GET requests: a blocking get() for code that may wait, and getAsync(), which runs the request
// on a worker thread (in the browser build, in the browser's own fetch on the page's one thread)
// and hands the result to the main thread through its queue. WebTransport does the
// transfer (libcurl natively, the browser's fetch in the browser build).
#include <atomic>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace plat {

class MainThreadQueue;

struct WebHeader {
    std::string name;
    std::string value;
};

struct WebRequest {
    std::string url; // https only
    std::vector<WebHeader> headers;
    // Limit for the whole request in whole seconds; 0 waits as long as it takes.
    int timeoutSeconds = 0;
    // The longest body taken; a longer answer ends the request as a failure. 0: no limit.
    std::size_t maxBodyBytes = 0;
};

struct WebResponse {
    // True when an answer arrived with a status below 400; otherwise `error` says what went wrong.
    bool ok = false;
    long status = 0;   // 0 when no answer arrived
    std::string body;  // empty unless ok
    std::string error; // the transport's own text; empty when ok
};

struct WebClientSettings {
    // Certificate authorities to trust instead of the system's (a test authority, say); empty for the
    // system's. Peer and host name are verified either way.
    std::filesystem::path caFile;
};

class WebClient {
public:
    explicit WebClient(WebClientSettings settings = {});
    // Abandons requests still running: their workers stop within about a second and are joined, and
    // nothing is delivered for them any more, even results already waiting in a queue.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Blocks until the request ends; safe from any thread.
    WebResponse get(const WebRequest& request) const;

    // `done` runs exactly once, at a drain of `queue` after the request has ended, unless this client
    // is destroyed first. Call from the main thread; `queue` must outlive the client.
    void getAsync(WebRequest request, MainThreadQueue& queue, std::function<void(const WebResponse&)> done);

private:
    struct Worker {
        std::shared_ptr<std::atomic<bool>> finished;
        std::shared_ptr<std::atomic<bool>> stop;
        std::thread thread;
    };

    // The failure a request gets without being sent, if any.
    static std::optional<WebResponse> refusal(const WebRequest& request);
    WebResponse perform(const WebRequest& request, const std::atomic<bool>& stop) const;
    void joinFinishedWorkers();

    WebClientSettings settings_;
    // Results hold a weak reference to this and are dropped once it is gone.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    std::list<Worker> workers_;
};

} // namespace plat
