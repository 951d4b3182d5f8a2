/*
 * Holds recently checked sessions in a map behind one mutex, copying them in and out so that no
 * caller keeps a reference into it.
 */
#include "server/domain/session_cache.h"

namespace server::domain {

std::optional<Session> SessionCache::get(const std::string& ticketHash, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(ticketHash);
    if (it == entries_.end()) return std::nullopt;
    // Age counts from put, and a hit doesn't renew it: with a ttl of 1000, an entry put at 5000 is
    // served at 5999 and dropped at 6000.
    if (nowMs - it->second.cachedAtMs >= ttlMs_) {
        entries_.erase(it);
        return std::nullopt;
    }
    return it->second.session;
}

void SessionCache::put(const Session& session, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    // Dropping everything costs only fresh store reads, since authenticate refills the cache on a
    // miss.
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_[session.ticketHash] = Entry{session, nowMs};
}

void SessionCache::erase(const std::string& ticketHash) {
    std::lock_guard lock(mutex_);
    entries_.erase(ticketHash);
}

void SessionCache::eraseAccount(const std::string& accountId) {
    std::lock_guard lock(mutex_);
    // The map is keyed by ticket hash, so finding an account's sessions takes a full scan under
    // the lock.
    std::erase_if(entries_,
                  [&](const auto& kv) { return kv.second.session.accountId == accountId; });
}

}  // namespace server::domain
