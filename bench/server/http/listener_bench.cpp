// The HTTP layer alone: keep-alive requests through the listener to a handler that answers at
// once, so what is measured is parsing, the hand-off to a worker and back, the reply and the
// time-outs, not a store. Pin it for steady figures, e.g.
//   taskset -c 4-7 build/bench/server/http/bench_listener
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "server/http/listener.h"

namespace {

using server::http::Listener;
using server::http::ListenerOptions;
using server::http::Request;
using server::http::Response;

// One listener for the whole run: 2 I/O threads and 8 workers, like a small server.
class ServedListener {
  public:
    ServedListener() {
        ListenerOptions options;
        options.ioThreads = 2;
        options.workerThreads = 8;
        listener_ = std::make_unique<Listener>(
            options,
            [](const Request& req, Response& res) {
                res.body = R"({"ok":true,"echo":)" + std::to_string(req.body.size()) + "}";
            },
            [](std::string_view) -> std::size_t { return 64 * 1024; });
        port_ = listener_->bind("127.0.0.1", 0);
        thread_ = std::thread([this] { listener_->run(); });
    }
    ~ServedListener() {
        listener_->stop();
        thread_.join();
    }
    [[nodiscard]] int port() const { return port_; }

  private:
    std::unique_ptr<Listener> listener_;
    int port_ = 0;
    std::thread thread_;
};

ServedListener& served() {
    static ServedListener listener;
    return listener;
}

// A blocking keep-alive client that sends one request and reads its whole reply.
class Client {
  public:
    explicit Client(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            throw std::runtime_error("cannot connect to the listener");
        }
    }
    ~Client() { ::close(fd_); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // False when the connection failed or the reply was not a 200.
    bool roundTrip(const std::string& request) {
        if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size())) {
            return false;
        }
        in_.clear();
        std::size_t headerEnd = std::string::npos;
        std::size_t length = 0;
        for (;;) {
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            in_.append(chunk, static_cast<std::size_t>(n));
            if (headerEnd == std::string::npos) {
                headerEnd = in_.find("\r\n\r\n");
                if (headerEnd == std::string::npos) continue;
                const std::size_t at = in_.find("Content-Length: ");
                if (at == std::string::npos || at > headerEnd) return false;
                length = std::strtoul(in_.c_str() + at + 16, nullptr, 10);
            }
            if (in_.size() >= headerEnd + 4 + length) return in_.compare(9, 3, "200") == 0;
        }
    }

  private:
    int fd_ = -1;
    std::string in_;
};

// Each benchmark thread is one keep-alive connection sending a small POST, closed loop.
void BM_KeepAliveRequests(benchmark::State& state) {
    Client client(served().port());
    const std::string body = R"({"statistics":[{"statisticName":"TotalFans","value":1234}]})";
    const std::string request =
        "POST /api/v1/statistics/update HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Authorization: Bearer 0123456789abcdef0123456789abcdef\r\n"
        "Content-Type: application/json\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    std::int64_t failed = 0;
    for (auto _ : state) {
        if (!client.roundTrip(request)) {
            ++failed;
            state.SkipWithError("a request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_KeepAliveRequests)->Threads(1)->Threads(8)->Threads(32)->UseRealTime();

}  // namespace
