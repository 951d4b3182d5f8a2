#pragma once

#include <cstdint>
#include <string>

#include "server/storage/database.h"

// The players-per-value and players-per-bucket counts that make a leaderboard position cheap
// (schema version 2). Every write of a statistic value keeps them in step, inside the same
// transaction.

namespace server::domain::ranks {

inline constexpr std::int64_t kBucketWidth = 1024;

// The bucket of a value: truncating division, the same as the SQL `value / 1024`.
[[nodiscard]] constexpr std::int64_t bucketOf(std::int64_t value) {
    return value / kBucketWidth;
}

// One more (delta 1) or one fewer (delta -1) player at `value`.
void adjust(storage::Connection& c, const std::string& title, const std::string& stat,
            std::int64_t value, int delta);

// Players ranking ahead of (value, reachedAt, accountId): value desc, reached_at asc,
// account id asc.
[[nodiscard]] std::int64_t countAhead(storage::Connection& c, const std::string& title,
                                      const std::string& stat, std::int64_t value,
                                      std::int64_t reachedAt, const std::string& accountId);

// Recomputes the counts when they disagree with the statistics (rows written by an outside
// tool, say). Returns true when it had to rebuild.
bool verifyOrRebuild(storage::Database& db);

}  // namespace server::domain::ranks
