#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace hideaway {

struct HttpResponse {
    bool transferred = false;  // a response arrived in full
    long status = 0;           // its HTTP status
    std::string body;
    std::string error;  // why nothing usable arrived
};

// Blocking HTTP GET, for worker threads. A body larger than `maxBytes` is refused as it arrives; `abort`
// ends the transfer early when it turns true (the game is closing).
class HttpClient {
public:
    // The library's one-time start-up; false when it cannot work in this process.
    static bool Available();
    static HttpResponse Get(const std::string& url, float timeoutSeconds, std::size_t maxBytes,
                            const std::atomic<bool>* abort = nullptr);
};

}  // namespace hideaway
