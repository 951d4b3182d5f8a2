#include "server/http/connection_registry.h"

#include <utility>
#include <vector>

namespace server::http {

ConnectionRegistry::Key ConnectionRegistry::enroll(Entry entry) {
    std::lock_guard lock(mutex_);
    entries_.push_front(std::move(entry));
    return entries_.begin();
}

void ConnectionRegistry::leave(Key key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
}

// Both calls below run the closers outside the lock: a closer may drop the last hold on its
// connection, whose leave() takes the lock.

void ConnectionRegistry::closeAllWaiting() {
    std::vector<std::function<void()>> closers;
    {
        std::lock_guard lock(mutex_);
        closers.reserve(entries_.size());
        for (const Entry& e : entries_)
            closers.push_back(e.closeIfWaiting);
    }
    for (auto& close : closers)
        close();
}

std::size_t ConnectionRegistry::closeIdle(std::int64_t nowMs) {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        for (const Entry& e : entries_) {
            if (e.idleUntilMs && e.idleUntilMs->load(std::memory_order_relaxed) <= nowMs) {
                due.push_back(e.closeIfIdle);
            }
        }
    }
    for (auto& close : due)
        close();
    return due.size();
}

}  // namespace server::http
