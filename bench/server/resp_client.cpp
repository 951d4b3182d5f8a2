/*
 * Encodes commands as RESP arrays and decodes the replies over one TCP socket. queue() only
 * appends to out_, flush() sends it, and read() pulls bytes through next(), which refills in_ when
 * inPos_ reaches inEnd_. Replies carry no identifier, so they must be read in the order the
 * commands were queued.
 */
#include "bench/server/resp_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace bench {

RespClient::RespClient(const std::string& host, std::uint16_t port) : in_(64 * 1024) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) throw std::runtime_error("resp: socket() failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    // Takes a dotted IPv4 address only; a host name such as "localhost" is rejected, since nothing
    // is resolved here.
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
        throw std::runtime_error("resp: bad address " + host);
    }
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd_);
        throw std::runtime_error("resp: connect failed: " + std::string(std::strerror(errno)));
    }
    // Turns off Nagle's algorithm, so a small request leaves at once instead of waiting for
    // earlier data to be acknowledged.
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

RespClient::~RespClient() {
    if (fd_ >= 0) ::close(fd_);
}

// Lengths are byte counts, so an argument may itself contain line breaks. {"GET", "k"} becomes *2,
// $3, GET, $1, k, each ended by CR LF.
void RespClient::queue(const std::vector<std::string_view>& args) {
    out_ += '*';
    out_ += std::to_string(args.size());
    out_ += "\r\n";
    for (std::string_view arg : args) {
        out_ += '$';
        out_ += std::to_string(arg.size());
        out_ += "\r\n";
        out_ += arg;
        out_ += "\r\n";
    }
}

void RespClient::flush() {
    std::size_t sent = 0;
    while (sent < out_.size()) {
        // send() may take only part of the buffer, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd_, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            throw std::runtime_error("resp: send failed");
        }
        sent += static_cast<std::size_t>(n);
    }
    out_.clear();
}

char RespClient::next() {
    if (inPos_ == inEnd_) {
        ssize_t n;
        do {
            n = ::recv(fd_, in_.data(), in_.size(), 0);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) throw std::runtime_error("resp: connection closed");
        inPos_ = 0;
        inEnd_ = static_cast<std::size_t>(n);
    }
    return in_[inPos_++];
}

std::string RespClient::line() {
    std::string text;
    for (char c = next(); c != '\r'; c = next())
        text += c;
    if (next() != '\n') throw std::runtime_error("resp: missing line feed");
    return text;
}

// An error reply is returned as a value, not thrown, so callers have to look at its type.
RespValue RespClient::read() {
    RespValue value;
    const char kind = next();
    switch (kind) {
        case '+':
            value.type = RespValue::Type::Simple;
            value.text = line();
            break;
        case '-':
            value.type = RespValue::Type::Error;
            value.text = line();
            break;
        case ':':
            value.type = RespValue::Type::Integer;
            value.integer = std::stoll(line());
            break;
        case '$': {
            const long long size = std::stoll(line());
            // Leaves the default type Nil, which keeps "$-1" distinct from the empty string "$0".
            if (size < 0) break;  // nil
            value.type = RespValue::Type::Bulk;
            value.text.reserve(static_cast<std::size_t>(size));
            for (long long i = 0; i < size; ++i)
                value.text += next();
            if (next() != '\r' || next() != '\n') throw std::runtime_error("resp: bad bulk end");
            break;
        }
        case '*': {
            const long long count = std::stoll(line());
            if (count < 0) break;  // nil array
            value.type = RespValue::Type::Array;
            value.elements.reserve(static_cast<std::size_t>(count));
            // Elements may be of any kind, nested arrays included, so each is read recursively.
            for (long long i = 0; i < count; ++i)
                value.elements.push_back(read());
            break;
        }
        default:
            throw std::runtime_error(std::string("resp: unknown reply type ") + kind);
    }
    return value;
}

// Needs all earlier replies to be read already; otherwise it returns the oldest outstanding one.
RespValue RespClient::command(const std::vector<std::string_view>& args) {
    queue(args);
    flush();
    return read();
}

}  // namespace bench
