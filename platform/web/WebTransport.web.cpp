#include "platform/web/WebTransport.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace plat {

namespace {

WebResponse failure(std::string error) {
    WebResponse response;
    response.error = std::move(error);
    return response;
}

WebResponse responseOf(const emscripten_fetch_t& fetch, std::size_t maxBodyBytes) {
    WebResponse response;
    response.status = fetch.status;
    if (fetch.status == 0) {
        response.error = "No answer from " + std::string(fetch.url);
    } else if (fetch.status >= 400) {
        response.error = "The server answered " + std::to_string(fetch.status) + " " + fetch.statusText;
    } else if (maxBodyBytes != 0 && static_cast<std::size_t>(fetch.numBytes) > maxBodyBytes) {
        // The browser has it all by now; the game still does not take it in.
        response.error = "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
    } else {
        response.ok = true;
        response.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    }
    return response;
}

} // namespace

// The browser checks the server's certificate against its own trust store; settings.caFile has
// no say here. The page's one thread cannot wait for a transfer.
WebResponse WebTransport::get(const WebRequest&, const WebClientSettings&, const std::atomic<bool>&) {
    return failure("A request that blocks cannot run on the page's own thread");
}

namespace {

// Lives from the start of a transfer to its end: the browser reads the header list meanwhile.
struct Transfer {
    std::vector<std::string> headerText;
    std::vector<const char*> headers;
    std::size_t maxBodyBytes;
    std::function<void(WebResponse)> done;
};

void finish(emscripten_fetch_t* fetch) {
    std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
    WebResponse response = responseOf(*fetch, transfer->maxBodyBytes);
    emscripten_fetch_close(fetch);
    transfer->done(std::move(response));
}

} // namespace

void WebTransport::getAsync(const WebRequest& request, std::function<void(WebResponse)> done) {
    if (!request.url.starts_with("https://")) {
        done(failure("Only https addresses are fetched: " + request.url));
        return;
    }
    auto transfer = std::make_unique<Transfer>(Transfer{{}, {}, request.maxBodyBytes, std::move(done)});
    for (const auto& header : request.headers) {
        transfer->headerText.push_back(header.name);
        transfer->headerText.push_back(header.value);
    }
    for (const auto& text : transfer->headerText) {
        transfer->headers.push_back(text.c_str());
    }
    transfer->headers.push_back(nullptr);
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.requestHeaders = transfer->headers.data();
    attributes.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds) * 1000UL;
    attributes.userData = transfer.get();
    attributes.onsuccess = finish;
    attributes.onerror = finish;
    Transfer* started = transfer.release();
    if (emscripten_fetch(&attributes, request.url.c_str()) == nullptr) {
        std::unique_ptr<Transfer> refused(started);
        refused->done(failure("The browser refused the request to " + request.url));
    }
}

} // namespace plat
