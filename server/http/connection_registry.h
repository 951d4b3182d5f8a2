#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <mutex>

namespace server::http {

// The open connections as the listener sees them: how to close each when the server stops, and
// when it has waited too long for its next request. One sweep over them keeps every idle
// time-out, so a keep-alive connection arms and cancels no timer of its own per request.
// Thread-safe.
class ConnectionRegistry {
  public:
    static constexpr std::int64_t kNotIdle = std::numeric_limits<std::int64_t>::max();

    struct Entry {
        std::function<void()> closeIfWaiting;  // on a stop: close unless a request is in hand
        std::function<void()> closeIfIdle;     // its idle time looks up: it checks and closes
        // Steady-clock milliseconds until which the connection may wait for a request, or
        // kNotIdle. Owned by the connection, which leaves before it goes.
        const std::atomic<std::int64_t>* idleUntilMs = nullptr;
    };
    using Key = std::list<Entry>::iterator;

    Key enroll(Entry entry);
    void leave(Key key);

    // Calls every connection's closeIfWaiting.
    void closeAllWaiting();
    // Calls closeIfIdle of every connection whose idle time ended at or before `nowMs`; returns
    // how many.
    std::size_t closeIdle(std::int64_t nowMs);

  private:
    std::mutex mutex_;
    std::list<Entry> entries_;
};

}  // namespace server::http
