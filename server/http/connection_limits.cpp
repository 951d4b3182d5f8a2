/*
 * Counts open connections under one mutex; each Admitted verdict must be matched by one release
 * with the same address, while refusals change no count.
 */
#include "server/http/connection_limits.h"

namespace server::http {

ConnectionLimits::Verdict ConnectionLimits::admit(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (open_ >= total_) return Verdict::ServerFull;
    int& mine = byAddress_[address];
    if (perAddress_ > 0 && mine >= perAddress_) return Verdict::AddressFull;
    ++mine;
    ++open_;
    return Verdict::Admitted;
}

void ConnectionLimits::release(const std::string& address) {
    std::lock_guard lock(mutex_);
    --open_;
    auto it = byAddress_.find(address);
    // Dropping an address at zero keeps the map from growing with past clients.
    if (it != byAddress_.end() && --it->second <= 0) byAddress_.erase(it);
}

int ConnectionLimits::open() const {
    std::lock_guard lock(mutex_);
    return open_;
}

}  // namespace server::http
