/*
 * Keeps the top rows of each statistic's board in memory and decides when they stop being true. A
 * reader that misses takes a version, reads the store and hands both to put(), which keeps the
 * rows only if no change has raised the version meanwhile. A value change drops a board only when
 * it can touch the rows. One mutex guards all boards.
 */
#include "server/domain/board_cache.h"

#include <tuple>

namespace server::domain {

std::optional<std::vector<BoardCache::Row>> BoardCache::get(const std::string& stat,
                                                            std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = boards_.find(stat);
    if (it == boards_.end() || !it->second.cached) return std::nullopt;
    if (ttlMs_ > 0 && nowMs - it->second.storedAtMs >= ttlMs_) return std::nullopt;
    return it->second.rows;
}

std::uint64_t BoardCache::version(const std::string& stat) {
    std::lock_guard lock(mutex_);
    return boards_[stat].version;
}

void BoardCache::put(const std::string& stat, std::vector<Row> rows, std::uint64_t version,
                     std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Board& b = boards_[stat];
    if (b.version != version) return;
    b.rows = std::move(rows);
    b.cached = true;
    b.storedAtMs = nowMs;
}

void BoardCache::onValue(const std::string& stat, const std::string& accountId, std::int64_t value,
                         std::int64_t reachedAt) {
    std::lock_guard lock(mutex_);
    Board& b = boards_[stat];
    // A board that is not cached still gets a new version, since a reader may be filling it right
    // now; a short board has room for any player. Past this test the board holds at least kRows
    // rows, so back() is valid.
    bool affects = !b.cached || b.rows.size() < static_cast<std::size_t>(kRows);
    if (!affects) {
        const Row& last = b.rows.back();
        // Ranks at or ahead of the last cached row: value desc, time asc, account id asc.
        affects = std::make_tuple(-value, reachedAt, accountId) <=
                  std::make_tuple(-static_cast<std::int64_t>(last.entry.value), last.reachedAt,
                                  last.entry.accountId);
    }
    // A cached player whose value got worse now ranks behind the last row, yet the cached rows are
    // still outdated.
    if (!affects) {
        for (const Row& r : b.rows) {
            if (r.entry.accountId == accountId) {
                affects = true;
                break;
            }
        }
    }
    if (affects) {
        ++b.version;
        b.cached = false;
        b.rows.clear();
    }
}

void BoardCache::clear() {
    std::lock_guard lock(mutex_);
    for (auto& [stat, b] : boards_) {
        ++b.version;
        b.cached = false;
        b.rows.clear();
    }
}

}  // namespace server::domain
