#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/storage/database.h"

// The player counts that make a leaderboard position cheap: players per value
// (statistic_values) and per bucket on three levels, 256, 65536 and 16777216 values wide
// (statistic_levels). A position is then the players in the higher top-level buckets, plus
// those in the higher sibling buckets at each lower level, plus those at higher values in the
// player's smallest bucket, plus the ties ahead: at most a few hundred count rows. Every write
// of a statistic value keeps the counts in step, inside the same transaction.

namespace server::domain::ranks {

inline constexpr int kLevels = 3;
inline constexpr std::int64_t kFanOut = 256;

// The key of a value at a level (0: the value itself): truncating division by 256^level, the
// same as SQL's integer `/`. Truncation composes, so a key's parent is key / 256.
[[nodiscard]] constexpr std::int64_t keyAt(std::int64_t value, int level) {
    for (int i = 0; i < level; ++i)
        value /= kFanOut;
    return value;
}

// A player's value moves from `from` to `to` (either may be missing: a new value, a removed
// one). Rows are touched in one order (values, then levels low to high, lower keys first) so
// that concurrent writers on PostgreSQL cannot deadlock; unchanged buckets are left alone.
void move(storage::Connection& c, const std::string& title, const std::string& stat,
          std::optional<std::int64_t> from, std::optional<std::int64_t> to);

// Players ranking ahead of (value, reachedAt, accountId): value desc, reached_at asc,
// account id asc.
[[nodiscard]] std::int64_t countAhead(storage::Connection& c, const std::string& title,
                                      const std::string& stat, std::int64_t value,
                                      std::int64_t reachedAt, const std::string& accountId);

// Players with a value for the statistic.
[[nodiscard]] std::int64_t players(storage::Connection& c, const std::string& title,
                                   const std::string& stat);

// Recomputes the counts when they disagree with the statistics (rows written by an outside
// tool, say). Returns true when it had to rebuild.
bool verifyOrRebuild(storage::Database& db);

}  // namespace server::domain::ranks
