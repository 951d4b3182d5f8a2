/*
 * Keeps a token bucket per client under one mutex, refilled by elapsed time when a call looks at
 * it.
 */
#include "server/http/rate_limiter.h"

#include <algorithm>

namespace server::http {

bool RateLimiter::allow(const std::string& client, std::int64_t nowMs, bool consume) {
    if (perSecond_ <= 0) return true;
    std::lock_guard lock(mutex_);
    // Forget idle clients now and then, so the table cannot grow without bound.
    if (nowMs - lastSweepMs_ > 60'000 || buckets_.size() > 100'000) {
        // By then a bucket has refilled, so dropping it changes no answer: burst 10 at 2 per
        // second gives 6000 ms.
        const auto idleMs = static_cast<std::int64_t>(burst_ / perSecond_ * 1000) + 1000;
        std::erase_if(buckets_, [&](const auto& kv) { return nowMs - kv.second.lastMs > idleMs; });
        lastSweepMs_ = nowMs;
    }
    auto [it, fresh] = buckets_.try_emplace(client, Bucket{burst_, nowMs});
    Bucket& b = it->second;
    // An older nowMs must not subtract tokens.
    if (!fresh && nowMs > b.lastMs) {
        b.tokens = std::min(burst_, b.tokens + (nowMs - b.lastMs) * perSecond_ / 1000.0);
        b.lastMs = nowMs;
    }
    if (b.tokens < 1.0) return false;
    // Without consume the call only asks.
    if (consume) b.tokens -= 1.0;
    return true;
}

}  // namespace server::http
