#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// One reply of the key-value store's wire protocol (RESP2).
struct RespValue {
    enum class Type { Simple, Error, Integer, Bulk, Nil, Array };
    Type type = Type::Nil;
    std::int64_t integer = 0;
    std::string text;
    std::vector<RespValue> elements;
};

// A blocking client on one loopback TCP connection. Commands can be pipelined: queue() several,
// then read() as many replies. Throws std::runtime_error on any socket or protocol fault (this is
// a benchmark tool: a broken connection ends the run).
class RespClient {
  public:
    RespClient(const std::string& host, std::uint16_t port);
    ~RespClient();
    RespClient(const RespClient&) = delete;
    RespClient& operator=(const RespClient&) = delete;

    void queue(const std::vector<std::string_view>& args);
    void flush();
    RespValue read();

    // queue + flush + read.
    RespValue command(const std::vector<std::string_view>& args);

  private:
    char next();
    std::string line();

    int fd_ = -1;
    std::string out_;
    std::vector<char> in_;
    std::size_t inPos_ = 0;
    std::size_t inEnd_ = 0;
};

}  // namespace bench
