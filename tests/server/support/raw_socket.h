#pragma once

#include <chrono>
#include <string>

namespace server::testing {

// A plain TCP connection to the server for tests that must send exactly the bytes they choose
// (slow headers, pipelining, broken framing). Every wait has a bound, so a test cannot hang.
class RawSocket {
  public:
    // Connects to 127.0.0.1:port; `from` binds the local end to another loopback address
    // (127.x.y.z) so that a test can act as many clients. Throws when it cannot connect.
    explicit RawSocket(int port, const std::string& from = "");
    ~RawSocket();
    RawSocket(RawSocket&& other) noexcept;
    RawSocket& operator=(RawSocket&&) = delete;
    RawSocket(const RawSocket&) = delete;

    // False when the peer closed or reset the connection.
    bool send(const std::string& bytes);
    // Reads one whole reply (headers and a Content-Length body); "" when none came within
    // `wait` or the connection ended first.
    std::string readReply(std::chrono::milliseconds wait = std::chrono::seconds(5));
    // True once the server has closed the connection (end of stream or reset) within `wait`;
    // whatever arrives before is dropped.
    bool closedWithin(std::chrono::milliseconds wait);

  private:
    int fd_ = -1;
    std::string pending_;
};

// The status code of a raw reply ("HTTP/1.1 200 OK..." -> 200), 0 when there is none.
int statusOf(const std::string& reply);

}  // namespace server::testing
