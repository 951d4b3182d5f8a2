#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace services::testing {

// A loopback TCP listener that accepts every connection and never answers: the stand-in for a
// server that hangs. Clients talking to it must run into their request time-out.
class StalledListener {
  public:
    StalledListener();
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    [[nodiscard]] std::uint16_t port() const { return port_; }

  private:
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::vector<int> accepted_;
    std::thread acceptor_;
};

// A loopback port that nothing listens on (bound once, then released).
[[nodiscard]] std::uint16_t freeLoopbackPort();

}  // namespace services::testing
