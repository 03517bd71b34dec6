/*
 * Performs a blocking GET through libcurl, which is loaded at run time. OpenCurl fills a table of
 * function pointers once per process, and Get then uses a fresh handle for each call. The
 * callbacks Receive and Progress run inside perform on the calling thread and share one Transfer
 * on Get's stack. A finished exchange counts as transferred whatever its HTTP status, so a 404
 * arrives with transferred true and callers must check status themselves.
 */
#include "game/services/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "engine/core/SharedLibrary.h"

namespace hideaway {

namespace {

// The state libcurl hands back to both callbacks through their user pointer. The abort flag
// belongs to the caller, may be null, and must stay alive until Get returns.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* abort = nullptr;
};

// Called once per piece of the body. Returning a count other than the one offered makes libcurl
// stop. With a limit of 100 bytes and 80 held, a piece of 30 would make 110, so it is dropped
// whole and the transfer ends.
size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // ends the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A nonzero result makes libcurl abandon the transfer, so an abort takes effect at the next call
// rather than at once. Relaxed order is enough because no other data is read on the strength of
// the flag.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.abort && transfer.abort->load(std::memory_order_relaxed) ? 1 : 0;
}

// The library is opened on first use rather than linked: with the TLS and protocol libraries it brings, it is
// about 6 MB resident, and a launch with no remote address never fetches anything.
struct Curl {
    // The types come from the curl header, while the addresses are filled in by OpenCurl; decltype
    // does not evaluate its operand, so no link to the library arises.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) init = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
};

// Null when the library cannot be opened or lacks a function; it stays open for the rest of the process.
const Curl* OpenCurl() {
    static std::once_flag once;
    static Curl curl;
    static bool opened = false;
    // Threads arriving together wait for the first one to finish. A failure is remembered as well:
    // later calls return null without trying again.
    std::call_once(once, [] {
        std::string error;
        void* library = engine::SharedLibrary::open("libcurl.so.4", error);
        if (!library) return;
        // The chain stops at the first missing function, so globalInit is called only after all
        // seven pointers are set.
        opened = engine::SharedLibrary::resolve(library, "curl_global_init", curl.globalInit) &&
                 engine::SharedLibrary::resolve(library, "curl_easy_init", curl.init) &&
                 engine::SharedLibrary::resolve(library, "curl_easy_setopt", curl.setopt) &&
                 engine::SharedLibrary::resolve(library, "curl_easy_perform", curl.perform) &&
                 engine::SharedLibrary::resolve(library, "curl_easy_getinfo", curl.getinfo) &&
                 engine::SharedLibrary::resolve(library, "curl_easy_strerror", curl.strerror) &&
                 engine::SharedLibrary::resolve(library, "curl_easy_cleanup", curl.cleanup) &&
                 curl.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    return opened ? &curl : nullptr;
}

}  // namespace

bool HttpClient::Available() {
    return OpenCurl() != nullptr;
}

HttpResponse HttpClient::Get(const std::string& url, float timeoutSeconds, std::size_t maxBytes,
                             const std::atomic<bool>* abort) {
    HttpResponse response;
    const Curl* api = OpenCurl();
    if (!api) {
        response.error = "the HTTP library could not start";
        return response;
    }
    // Hands the handle to cleanup on every return path below.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(api->init(), api->cleanup);
    if (!curl) {
        response.error = "the HTTP library could not open a transfer";
        return response;
    }
    Transfer transfer;
    transfer.maxBytes = maxBytes;
    transfer.abort = abort;
    // Starts empty so that the error branch can tell whether libcurl wrote a message of its own.
    char errorText[CURL_ERROR_SIZE] = {};
    // 5.0 seconds becomes 5000. A positive time below one millisecond would become 0, which
    // libcurl takes as no overall limit.
    const long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0f);
    CURL* c = curl.get();
    api->setopt(c, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable on a worker
    // thread.
    api->setopt(c, CURLOPT_NOSIGNAL, 1L);
    api->setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    api->setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    api->setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    api->setopt(c, CURLOPT_MAXREDIRS, 3L);
    api->setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    api->setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->setopt(c, CURLOPT_WRITEFUNCTION, &Receive);
    api->setopt(c, CURLOPT_WRITEDATA, &transfer);
    api->setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
    api->setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // Progress reporting is off by default in libcurl; without this line Progress would not run
    // and the abort flag would go unread.
    api->setopt(c, CURLOPT_NOPROGRESS, 0L);
    api->setopt(c, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode result = api->perform(c);
    // Tested before the result code, because refusing a piece also makes perform fail, with a less
    // telling write error.
    if (transfer.tooLarge) {
        response.error = "the response is larger than " + std::to_string(maxBytes) + " bytes";
        return response;
    }
    if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : api->strerror(result);
        return response;
    }
    api->getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    response.transferred = true;
    response.body = std::move(transfer.body);
    return response;
}

}  // namespace hideaway
