#include "platform/web/WebTransport.h"

#include <curl/curl.h>
#include <optional>
#include <string_view>

namespace plat {

namespace {

class CurlGlobal {
public:
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
};

void initCurlOnce() {
    static const CurlGlobal global;
}

struct EasyCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using HeaderList = std::unique_ptr<curl_slist, ListCleanup>;

// Where the answer's body goes, up to its limit: a body beyond it stops the transfer.
struct BodySink {
    std::string& body;
    std::size_t most;
    bool tooLarge = false;
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* into) {
    auto& sink = *static_cast<BodySink*>(into);
    const std::size_t bytes = size * count;
    if (sink.most != 0 && sink.body.size() + bytes > sink.most) {
        sink.tooLarge = true;
        return 0;
    }
    sink.body.append(data, bytes);
    return bytes;
}

// libcurl calls this about once a second even while nothing moves, so an abandoned request ends soon.
int abortWhenStopped(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

// libcurl drops a header written "Name:" with nothing after it; "Name;" is its way to send it empty.
std::string headerLine(const WebHeader& header) {
    return header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
}

std::optional<HeaderList> headerList(const std::vector<WebHeader>& headers, std::string& error) {
    HeaderList list;
    for (const auto& header : headers) {
        curl_slist* extended = curl_slist_append(list.get(), headerLine(header).c_str());
        if (extended == nullptr) {
            error = curl_easy_strerror(CURLE_OUT_OF_MEMORY);
            return std::nullopt;
        }
        static_cast<void>(list.release());
        list.reset(extended);
    }
    return list;
}

void setSecurityOptions(CURL* curl, const std::filesystem::path& caFile) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    }
}

void setRequestOptions(CURL* curl, const WebRequest& request, curl_slist* headers) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
    if (request.maxBodyBytes != 0) {
        // An answer that says its size up front is refused before any of it is read.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    }
    // Signals would reach whichever thread libcurl happens to run on; worker threads must not get them.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

// The error buffer, body and stop flag must outlive the transfer.
void setResultOptions(CURL* curl, char* errorBuffer, BodySink& body, const std::atomic<bool>& stop) {
    // An error status ends the request as a failure, with libcurl's own text for it.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopped);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
}

} // namespace

WebResponse WebTransport::get(const WebRequest& request, const WebClientSettings& settings,
                              const std::atomic<bool>& stop) {
    initCurlOnce();
    WebResponse response;
    auto headers = headerList(request.headers, response.error);
    if (!headers) {
        return response;
    }
    EasyHandle easy{curl_easy_init()};
    if (!easy) {
        response.error = curl_easy_strerror(CURLE_FAILED_INIT);
        return response;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* curl = easy.get();
    setSecurityOptions(curl, settings.caFile);
    setRequestOptions(curl, request, headers->get());
    BodySink body{response.body, request.maxBodyBytes};
    setResultOptions(curl, errorBuffer, body, stop);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
        response.body.clear();
        return response;
    }
    if (result != CURLE_OK) {
        response.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result);
        response.body.clear();
        return response;
    }
    response.ok = true;
    return response;
}

} // namespace plat
