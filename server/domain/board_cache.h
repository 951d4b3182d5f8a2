#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "protocol/leaderboard.h"

namespace server::domain {

// The top rows of each statistic's global board, kept in memory: the game reads the top 50
// far more often than any score there changes. A change that could alter the cached rows (a
// value reaching them, or one of their players changing) drops them, after its commit; reads
// racing with such a change never store what they read. With one server this is exact. With
// several servers on one PostgreSQL, another server's changes are not seen, so entries then
// also expire after `ttlMs` (0: never). Thread-safe.
class BoardCache {
  public:
    static constexpr int kRows = protocol::kLeaderboardMaxResults;

    struct Row {
        protocol::LeaderboardEntry entry;
        std::int64_t reachedAt = 0;
    };

    explicit BoardCache(std::int64_t ttlMs) : ttlMs_(ttlMs) {}

    // The cached rows of `stat` when fresh.
    [[nodiscard]] std::optional<std::vector<Row>> get(const std::string& stat, std::int64_t nowMs);
    // The version to hand back to put(); read it before reading the store.
    [[nodiscard]] std::uint64_t version(const std::string& stat);
    // Stores rows read from the store, unless a change came in since `version`.
    void put(const std::string& stat, std::vector<Row> rows, std::uint64_t version,
             std::int64_t nowMs);
    // A committed value change of a player.
    void onValue(const std::string& stat, const std::string& accountId, std::int64_t value,
                 std::int64_t reachedAt);
    // A committed change of names, pictures or accounts: drop everything.
    void clear();

  private:
    struct Board {
        std::uint64_t version = 0;
        bool cached = false;
        std::int64_t storedAtMs = 0;
        std::vector<Row> rows;
    };
    std::int64_t ttlMs_;
    std::mutex mutex_;
    std::map<std::string, Board> boards_;
};

}  // namespace server::domain
