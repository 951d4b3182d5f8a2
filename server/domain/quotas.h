#pragma once

#include <cstdint>
#include <string>

#include "server/storage/database.h"

namespace server::domain {

// Per-account quotas, with the defaults of a live title: generous for a player, small for a
// script. Windows are fixed (a calendar minute or UTC day of the server's clock), counted in the
// store, so several servers on one PostgreSQL share them.
struct Quotas {
    std::int64_t reportsPerDay = 10;
    std::int64_t reportBytes = 3 * 1024 * 1024;  // fields, dimensions and attachments of one
    std::int64_t eventsPerMinute = 600;
    std::int64_t eventsPerDay = 20'000;
    std::int64_t userDataBytes = 256 * 1024;  // keys and values an account keeps
};

inline constexpr std::int64_t kMinuteMs = 60'000;
inline constexpr std::int64_t kDayMs = 86'400'000;

// Adds `amount` to the account's use of `kind` in the window of `windowMs` around `nowMs`,
// inside the caller's write. Throws quota_exceeded (with the seconds until the window ends)
// when that would pass `limit`; nothing is counted then.
void chargeQuota(storage::Connection& c, const std::string& accountId, const char* kind,
                 std::int64_t nowMs, std::int64_t windowMs, std::int64_t amount,
                 std::int64_t limit);

}  // namespace server::domain
