/*
 * Refuses requests with malformed headers and hands the rest to WebTransport, blocking the caller
 * until the transfer ends. Both get() and the native worker threads come through perform(), so
 * neither can skip the header check.
 */
#include "platform/web/WebClient.h"

#include "platform/web/WebTransport.h"

#include <string_view>

namespace plat {

namespace {

// A line break in a name or value would let the caller's text add header lines of its own.
bool isWellFormed(const WebHeader& header) {
    // The length 3 keeps the NUL in the set; built from the bare literal, the view would end
    // before it.
    constexpr std::string_view forbidden{"\r\n\0", 3};
    return !header.name.empty() && header.name.find_first_of(forbidden) == std::string::npos &&
           header.name.find(':') == std::string::npos &&
           header.value.find_first_of(forbidden) == std::string::npos;
}

} // namespace

WebResponse WebClient::get(const WebRequest& request) const {
    // Stays false, so only the transfer itself ends the request.
    const std::atomic<bool> never{false};
    return perform(request, never);
}

std::optional<WebResponse> WebClient::refusal(const WebRequest& request) {
    for (const auto& header : request.headers) {
        if (!isWellFormed(header)) {
            WebResponse response;
            response.error = "Malformed request header \"" + header.name + "\"";
            return response;
        }
    }
    return std::nullopt;
}

WebResponse WebClient::perform(const WebRequest& request, const std::atomic<bool>& stop) const {
    if (auto refused = refusal(request)) {
        return *refused;
    }
    return WebTransport::get(request, settings_, stop);
}

} // namespace plat
