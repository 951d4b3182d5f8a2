/*
 * Speaks raw TCP to a local server and cuts the byte stream into HTTP replies. The constructor
 * connects, send writes the caller's bytes unchanged, and readReply collects input in pending_
 * until one reply is whole, leaving any surplus there for the next call. Both reading methods turn
 * their wait into one fixed deadline and poll before each recv, so slow trickles of data cannot
 * stretch it.
 */
#include "tests/server/support/raw_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <stdexcept>

namespace server::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait without end".
int msLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

RawSocket::RawSocket(int port, const std::string& from) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) throw std::runtime_error("socket() failed");
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (!from.empty()) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        // The local port stays 0, so the kernel picks a free one. The descriptor is closed by hand
        // on failure, since a throwing constructor never reaches the destructor.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot bind to " + from);
        }
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd_);
        throw std::runtime_error("cannot connect");
    }
}

RawSocket::~RawSocket() {
    if (fd_ >= 0) ::close(fd_);
}

RawSocket::RawSocket(RawSocket&& other) noexcept
    : fd_(other.fd_), pending_(std::move(other.pending_)) {
    // Leaves the source without a descriptor, so its destructor does not close the one just moved.
    other.fd_ = -1;
}

bool RawSocket::send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
        // to a closed peer into an error return instead of SIGPIPE.
        const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string RawSocket::readReply(std::chrono::milliseconds wait) {
    const auto deadline = Clock::now() + wait;
    for (;;) {
        const std::size_t end = pending_.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t length = 0;
            const std::string head = pending_.substr(0, end);
            for (std::size_t at = head.find("\r\n"); at != std::string::npos;
                 at = head.find("\r\n", at + 2)) {
                // On the last header line the inner find gives npos, and the resulting huge count
                // makes substr take the rest.
                const std::string line = head.substr(at + 2, head.find("\r\n", at + 2) - at - 2);
                if (line.size() > 15 && ::strncasecmp(line.c_str(), "content-length:", 15) == 0) {
                    length = std::stoul(line.substr(15));
                }
            }
            // With end = 40 and length = 5 the reply is 49 bytes; if 60 have arrived, 11 stay for
            // the next pipelined reply.
            if (pending_.size() >= end + 4 + length) {
                std::string reply = pending_.substr(0, end + 4 + length);
                pending_.erase(0, end + 4 + length);
                return reply;
            }
        }
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, msLeft(deadline)) <= 0) return {};
        char buf[16384];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return {};
        pending_.append(buf, static_cast<std::size_t>(n));
    }
}

// Reads straight from the socket, so the dropped bytes never reach pending_ and a later readReply
// cannot return them.
bool RawSocket::closedWithin(std::chrono::milliseconds wait) {
    const auto deadline = Clock::now() + wait;
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, msLeft(deadline)) <= 0) return false;
        char buf[16384];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return true;
    }
}

int statusOf(const std::string& reply) {
    // "HTTP/1.1 " is 9 characters, so the three digits end at 12; atoi stops at the space after
    // them.
    if (reply.rfind("HTTP/1.", 0) != 0 || reply.size() < 12) return 0;
    return std::atoi(reply.c_str() + 9);
}

}  // namespace server::testing
