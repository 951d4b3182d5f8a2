#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/domain/context.h"

namespace server::domain {

// Checked sessions by ticket hash, so that a request does not read the store just to learn who
// sent it. Logout and account deletion through this server drop their entries at once; entries
// also expire after `ttlMs`, which bounds how long a change made elsewhere (an admin command,
// another server) goes unseen. Expiry of the session itself is checked on every use.
// Thread-safe; holds at most kMaxEntries (then starts over).
class SessionCache {
  public:
    static constexpr std::size_t kMaxEntries = 200'000;

    explicit SessionCache(std::int64_t ttlMs) : ttlMs_(ttlMs) {}

    [[nodiscard]] std::optional<Session> get(const std::string& ticketHash, std::int64_t nowMs);
    void put(const Session& session, std::int64_t nowMs);
    void erase(const std::string& ticketHash);
    void eraseAccount(const std::string& accountId);

  private:
    struct Entry {
        Session session;
        std::int64_t cachedAtMs;
    };
    std::int64_t ttlMs_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace server::domain
