#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace server::http {

// Open connections in total and per client address. A connection is admitted only while both
// are under their limits, so one address cannot take every connection the server will hold.
// Thread-safe.
class ConnectionLimits {
  public:
    enum class Verdict { Admitted, ServerFull, AddressFull };

    // perAddress 0: no per-address limit (behind a proxy every connection has its address).
    ConnectionLimits(int total, int perAddress) : total_(total), perAddress_(perAddress) {}

    [[nodiscard]] Verdict admit(const std::string& address);
    // Once for every admitted connection, when it closes.
    void release(const std::string& address);
    [[nodiscard]] int open() const;

  private:
    const int total_;
    const int perAddress_;
    mutable std::mutex mutex_;
    int open_ = 0;
    std::unordered_map<std::string, int> byAddress_;
};

}  // namespace server::http
