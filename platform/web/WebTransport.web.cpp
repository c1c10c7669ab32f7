#include "platform/web/WebTransport.h"

#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <cstring>
#include <vector>

namespace plat {

namespace {

WebResponse failure(std::string error) {
    WebResponse response;
    response.error = std::move(error);
    return response;
}

// The browser's fetch wants the header names and values in one list that ends with a null.
std::vector<const char*> headerArray(const std::vector<WebHeader>& headers) {
    std::vector<const char*> list;
    for (const auto& header : headers) {
        list.push_back(header.name.c_str());
        list.push_back(header.value.c_str());
    }
    list.push_back(nullptr);
    return list;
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
// no say here. A transfer cannot be stopped half-way, so `stop` is honoured before it starts.
WebResponse WebTransport::get(const WebRequest& request, const WebClientSettings&,
                              const std::atomic<bool>& stop) {
    if (!request.url.starts_with("https://")) {
        return failure("Only https addresses are fetched: " + request.url);
    }
    if (emscripten_is_main_browser_thread()) {
        return failure("A request that blocks cannot run on the page's own thread");
    }
    if (stop.load()) {
        return failure("The request was abandoned");
    }
    const std::vector<const char*> headers = headerArray(request.headers);
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attributes.requestHeaders = headers.data();
    attributes.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds) * 1000UL;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request.url.c_str());
    if (fetch == nullptr) {
        return failure("The browser refused the request to " + request.url);
    }
    WebResponse response = responseOf(*fetch, request.maxBodyBytes);
    emscripten_fetch_close(fetch);
    return response;
}

} // namespace plat
