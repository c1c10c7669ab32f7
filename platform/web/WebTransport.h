#pragma once
// One HTTPS GET that blocks the calling thread until it ends: libcurl natively (WebTransport.cpp),
// the browser's fetch in the browser build (WebTransport.web.cpp). Header lines arrive checked.
#include "platform/web/WebClient.h"

#include <atomic>

namespace plat {

class WebTransport {
public:
    // Ends soon after `stop` turns true, as a failure.
    static WebResponse get(const WebRequest& request, const WebClientSettings& settings,
                           const std::atomic<bool>& stop);
};

} // namespace plat
