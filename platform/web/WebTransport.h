#pragma once
// One HTTPS GET that blocks the calling thread until it ends (or, in the browser, one that
// does not): libcurl natively (WebTransport.cpp),
// the browser's fetch in the browser build (WebTransport.web.cpp). Header lines arrive checked.
#include "platform/web/WebClient.h"

#include <atomic>
#include <functional>

namespace plat {

class WebTransport {
public:
    // Ends soon after `stop` turns true, as a failure.
    static WebResponse get(const WebRequest& request, const WebClientSettings& settings,
                           const std::atomic<bool>& stop);
    // The browser build's asynchronous form (only there): starts the transfer and returns; `done`
    // runs from the page's event loop once the transfer ends.
    static void getAsync(const WebRequest& request, std::function<void(WebResponse)> done);
};

} // namespace plat
