/*
 * Serves a fixed HTTP response to tests from a thread of its own. The constructor opens the port
 * and starts the thread, which takes clients one at a time: it reads the request, counts it, waits
 * while answers are held, then replies and closes the connection. The two threads share a flag
 * under a mutex and two atomics.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace hideaway::testing {

// A tiny blocking HTTP server on 127.0.0.1 and an ephemeral port that answers every request with one fixed
// response. It lives at most `lifetime` and stops by itself; a held server keeps its answers back until
// Release().
class LocalHttpServer {
public:
    // The socket is listening before the constructor returns, so a client may connect before the
    // thread accepts. If any socket call fails, port_ stays 0, no thread starts and Running() is
    // false.
    explicit LocalHttpServer(std::string body, int status = 200,
                             std::chrono::seconds lifetime = std::chrono::seconds(20))
        : body_(std::move(body)), status_(status), deadline_(std::chrono::steady_clock::now() + lifetime) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // The order matters: the flag is set before Release() wakes a held answer, and the
        // listener is closed only after the join, since the thread still polls it.
        stop_ = true;
        Release();
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }

    // Holds every answer until Release(); the request is read and counted meanwhile.
    void Hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }
    std::string Url(const std::string& path = "/remote-config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Requests() const { return requests_; }
    bool Running() const { return port_ != 0; }

private:
    void Serve() {
        while (!stop_ && std::chrono::steady_clock::now() < deadline_) {
            pollfd waiting{listener_, POLLIN, 0};
            // Waking every 50 ms bounds how long the destructor waits for an idle thread to notice
            // stop_.
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            ReadRequest(client);
            ++requests_;
            {
                std::unique_lock lock(mutex_);
                // A hold that nobody releases ends at the deadline, and the answer is then sent
                // all the same.
                released_.wait_until(lock, deadline_, [this] { return !held_ || stop_; });
            }
            const std::string response =
                "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Type: application/json\r\n" +
                "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            // One send may take only part of a large response. MSG_NOSIGNAL turns a client that
            // has hung up into an error return instead of a SIGPIPE that would end the process.
            for (size_t sent = 0; sent < response.size();) {
                const ssize_t n =
                    ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(client);
        }
    }
    static void ReadRequest(int client) {
        std::string request;
        char buffer[1024];
        // Stops at the blank line that ends the headers, so a request body is not waited for; a
        // second of silence or 16 KiB also ends it.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 1000) <= 0) return;
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
    }

    std::string body_;
    int status_;
    std::chrono::steady_clock::time_point deadline_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    bool held_ = false;
    std::mutex mutex_;
    std::condition_variable released_;
    std::thread thread_;
};

}  // namespace hideaway::testing
