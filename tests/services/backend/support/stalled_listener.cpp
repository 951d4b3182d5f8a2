/*
 * Opens loopback sockets on ports chosen by the system, either to keep clients waiting on a
 * connection or to learn a port number and release it. The listener's thread collects connections
 * until the destructor raises stopping_, joins it and closes every descriptor.
 */
#include "tests/services/backend/support/stalled_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cassert>

namespace services::testing {
namespace {

// Binding to port 0 lets the system choose; getsockname then reads the number back. The caller
// owns the returned descriptor.
int bindLoopback(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    assert(fd >= 0 && "socket() failed");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    [[maybe_unused]] const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    assert(bound == 0 && "bind() on loopback failed");
    socklen_t size = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

StalledListener::StalledListener() {
    listenFd_ = bindLoopback(port_);
    ::listen(listenFd_, 64);
    acceptor_ = std::thread([this] {
        while (!stopping_) {
            pollfd waiting{listenFd_, POLLIN, 0};
            // The 20 ms limit makes the loop look at stopping_ even when nobody connects.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) accepted_.push_back(fd);  // held open, never read or written
        }
    });
}

StalledListener::~StalledListener() {
    stopping_ = true;
    // accepted_ has no lock, so it may be read only after the thread has ended.
    acceptor_.join();
    for (int fd : accepted_)
        ::close(fd);
    ::close(listenFd_);
}

std::uint16_t freeLoopbackPort() {
    std::uint16_t port = 0;
    const int fd = bindLoopback(port);
    ::close(fd);
    return port;
}

}  // namespace services::testing
