#pragma once

#include <cstdint>
#include <optional>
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

// A player's value moves from `from` to `to` (either may be missing: a new value, a removed
// one). Rows are touched in one order, the values table before the buckets table and lower
// keys first, so that concurrent writers on PostgreSQL cannot deadlock; a move within one
// bucket leaves the bucket row alone.
void move(storage::Connection& c, const std::string& title, const std::string& stat,
          std::optional<std::int64_t> from, std::optional<std::int64_t> to);

// Players ranking ahead of (value, reachedAt, accountId): value desc, reached_at asc,
// account id asc.
[[nodiscard]] std::int64_t countAhead(storage::Connection& c, const std::string& title,
                                      const std::string& stat, std::int64_t value,
                                      std::int64_t reachedAt, const std::string& accountId);

// Recomputes the counts when they disagree with the statistics (rows written by an outside
// tool, say). Returns true when it had to rebuild.
bool verifyOrRebuild(storage::Database& db);

}  // namespace server::domain::ranks
