/*
 * Charges an account's use against a fixed time window by reading its quota_usage row, refusing
 * before any write if the limit would be passed, and otherwise adding the amount.
 */
#include "server/domain/quotas.h"

#include "server/core/api_error.h"

namespace server::domain {

void chargeQuota(storage::Connection& c, const std::string& accountId, const char* kind,
                 std::int64_t nowMs, std::int64_t windowMs, std::int64_t amount,
                 std::int64_t limit) {
    // Rounds down to the start of the window: 125'000 with windows of 60'000 gives 120'000, so
    // calls within one window share a row.
    const std::int64_t start = nowMs - nowMs % windowMs;
    storage::Row row;
    const std::int64_t used =
        c.queryOne(
            "SELECT used FROM quota_usage WHERE account_id = ? AND kind = ? AND "
            "window_start = ?",
            {accountId, std::string(kind), start}, row)
            ? row.integer(0)
            : 0;
    if (used + amount > limit) {
        // Rounded up to whole seconds, so that waiting this long reaches the next window: 54'001
        // ms left gives 55.
        const std::int64_t retry = (start + windowMs - nowMs + 999) / 1000;
        throw ApiError(protocol::ErrorCode::QuotaExceeded,
                       std::string("quota of ") + kind + " used up (" + std::to_string(limit) +
                           "); try again in " + std::to_string(retry) + " s",
                       retry);
    }
    if (used == 0) {
        // A new window: the account's older windows of this kind are of no more use.
        c.execute("DELETE FROM quota_usage WHERE account_id = ? AND kind = ? AND window_start < ?",
                  {accountId, std::string(kind), start});
    }
    // Adds to an existing row instead of overwriting it, so earlier charges in the window stay
    // counted.
    c.execute(
        "INSERT INTO quota_usage (account_id, kind, window_start, used) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (account_id, kind, window_start) DO UPDATE SET used = quota_usage.used + "
        "excluded.used",
        {accountId, std::string(kind), start, amount});
}

}  // namespace server::domain
