#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server::http {

// Token buckets per client key (its address): `perSecond` requests a second on average, bursts
// up to `burst`. Time comes from the caller so that tests need no sleeping. Thread-safe.
class RateLimiter {
  public:
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // False when the client has used up its bucket. Always true when perSecond is 0 (off).
    // With `consume` false it only tells whether a request would be allowed.
    [[nodiscard]] bool allow(const std::string& client, std::int64_t nowMs, bool consume = true);

  private:
    struct Bucket {
        double tokens;
        std::int64_t lastMs;
    };
    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::int64_t lastSweepMs_ = 0;
};

}  // namespace server::http
