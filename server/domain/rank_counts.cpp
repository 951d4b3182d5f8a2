/*
 * Maintains player counts per value and per bucket so that a rank can be summed from few rows
 * instead of counting every better player. move() shifts one player between counts when a value
 * changes and must run in the transaction that changes the statistics row. countAhead() and
 * players() read the counts, and countAhead() turns to the statistics rows only for ties.
 * verifyOrRebuild() compares the totals with the statistics table and refills both count tables
 * from it when they differ.
 */
#include "server/domain/rank_counts.h"

#include <vector>

#include <spdlog/spdlog.h>

namespace server::domain::ranks {

using storage::Connection;
using storage::Row;

namespace {

// One change to one count row: the value or bucket number, and +1 or -1 player.
struct Step {
    std::int64_t key;
    int delta;
};

// The decrement and the increment of one level, lower key first.
std::vector<Step> steps(std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
    std::vector<Step> out;
    if (from) out.push_back({*from, -1});
    if (to) out.push_back({*to, +1});
    // A move from 300 to 40 comes out as +1 on 40, then -1 on 300.
    if (out.size() == 2 && out[1].key < out[0].key) std::swap(out[0], out[1]);
    return out;
}

// Adds a player to the count of one value or takes one away. An increment creates the row when it
// is missing; a decrement deletes it once nobody is left, because verifyOrRebuild() treats a row
// with no players as a mismatch.
void addValue(Connection& c, const std::string& title, const std::string& stat, Step s) {
    if (s.delta > 0) {
        c.execute(
            "INSERT INTO statistic_values (title_id, name, value, players) VALUES (?, ?, ?, 1) "
            "ON CONFLICT (title_id, name, value) DO UPDATE SET "
            "players = statistic_values.players + 1",
            {title, stat, s.key});
        return;
    }
    c.execute(
        "UPDATE statistic_values SET players = players - 1 WHERE title_id = ? AND name = ? AND "
        "value = ?",
        {title, stat, s.key});
    c.execute(
        "DELETE FROM statistic_values WHERE title_id = ? AND name = ? AND value = ? AND "
        "players <= 0",
        {title, stat, s.key});
}

// Works as addValue() does, for one bucket of one level.
void addBucket(Connection& c, const std::string& title, const std::string& stat, int level,
               Step s) {
    const std::int64_t lv = level;
    if (s.delta > 0) {
        c.execute(
            "INSERT INTO statistic_levels (title_id, name, level, bucket, players) VALUES "
            "(?, ?, ?, ?, 1) ON CONFLICT (title_id, name, level, bucket) DO UPDATE SET "
            "players = statistic_levels.players + 1",
            {title, stat, lv, s.key});
        return;
    }
    c.execute(
        "UPDATE statistic_levels SET players = players - 1 WHERE title_id = ? AND name = ? AND "
        "level = ? AND bucket = ?",
        {title, stat, lv, s.key});
    c.execute(
        "DELETE FROM statistic_levels WHERE title_id = ? AND name = ? AND level = ? AND "
        "bucket = ? AND players <= 0",
        {title, stat, lv, s.key});
}

// The largest key at a level whose parent is `parent` (truncation puts -255..255 under 0).
std::int64_t lastChild(std::int64_t parent) {
    // Parent 2 covers 512 to 767, so its last child is 767. Below zero truncation turns the range
    // round: parent -1 covers -511 to -256 and ends at -256.
    return parent >= 0 ? parent * kFanOut + kFanOut - 1 : parent * kFanOut;
}

}  // namespace

// `from` must be the value the player is counted under now, or the wrong rows lose a player.
void move(Connection& c, const std::string& title, const std::string& stat,
          std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
    if (from && to && *from == *to) return;
    for (const Step& s : steps(from, to))
        addValue(c, title, stat, s);
    for (int level = 1; level <= kLevels; ++level) {
        std::optional<std::int64_t> f, t;
        if (from) f = keyAt(*from, level);
        if (to) t = keyAt(*to, level);
        // A move from 300 to 600 changes level 1 from bucket 1 to 2, but both values lie in bucket
        // 0 above that, so levels 2 and 3 stay as they are. A new or removed value has just one
        // side and touches all three levels.
        if (f && t && *f == *t) continue;
        for (const Step& s : steps(f, t))
            addBucket(c, title, stat, level, s);
    }
}

// Sums disjoint ranges, so each player ahead is counted once and the player asked about is not;
// the leader gets 0.
std::int64_t countAhead(Connection& c, const std::string& title, const std::string& stat,
                        std::int64_t value, std::int64_t reachedAt, const std::string& accountId) {
    // For value 70000 the keys are 273, 1 and 0. The query then adds values 70001 to 70143,
    // level-1 buckets 274 to 511, level-2 buckets 2 to 255 and level-3 buckets above 0.
    const std::int64_t k1 = keyAt(value, 1), k2 = keyAt(value, 2), k3 = keyAt(value, 3);
    Row row;
    // The parameters are bound by position, so a change to one of the subqueries needs the same
    // change at its place in the list.
    c.queryOne(
        "SELECT "
        // Higher values in the player's level-1 bucket.
        "(SELECT COALESCE(SUM(players), 0) FROM statistic_values WHERE title_id = ? AND "
        " name = ? AND value > ? AND value <= ?) + "
        // Higher level-1 buckets in the player's level-2 bucket, and so on up.
        "(SELECT COALESCE(SUM(players), 0) FROM statistic_levels WHERE title_id = ? AND "
        " name = ? AND level = 1 AND bucket > ? AND bucket <= ?) + "
        "(SELECT COALESCE(SUM(players), 0) FROM statistic_levels WHERE title_id = ? AND "
        " name = ? AND level = 2 AND bucket > ? AND bucket <= ?) + "
        "(SELECT COALESCE(SUM(players), 0) FROM statistic_levels WHERE title_id = ? AND "
        " name = ? AND level = 3 AND bucket > ?) + "
        // The ties ahead.
        "(SELECT COUNT(*) FROM statistics WHERE title_id = ? AND name = ? AND value = ? AND "
        " reached_at < ?) + "
        "(SELECT COUNT(*) FROM statistics WHERE title_id = ? AND name = ? AND value = ? AND "
        " reached_at = ? AND account_id < ?)",
        {title, stat,  value,     lastChild(k1), title, stat,  k1,        lastChild(k2),
         title, stat,  k2,        lastChild(k3), title, stat,  k3,        title,
         stat,  value, reachedAt, title,         stat,  value, reachedAt, accountId},
        row);
    return row.integer(0);
}

std::int64_t players(Connection& c, const std::string& title, const std::string& stat) {
    Row row;
    // Every counted player is in exactly one bucket of each level, so any level would give the
    // same sum; level 3 has the widest buckets and so the fewest rows to add. No rows gives 0.
    c.queryOne(
        "SELECT COALESCE(SUM(players), 0) FROM statistic_levels WHERE title_id = ? AND "
        "name = ? AND level = 3",
        {title, stat}, row);
    return row.integer(0);
}

bool verifyOrRebuild(storage::Database& db) {
    return db.write([](Connection& c) {
        Row row;
        c.queryOne(
            "SELECT (SELECT COUNT(*) FROM statistics), "
            "(SELECT COALESCE(SUM(players), 0) FROM statistic_values), "
            "(SELECT COALESCE(SUM(players), 0) FROM statistic_levels WHERE level = 1), "
            "(SELECT COALESCE(SUM(players), 0) FROM statistic_levels WHERE level = 2), "
            "(SELECT COALESCE(SUM(players), 0) FROM statistic_levels WHERE level = 3), "
            "(SELECT COUNT(*) FROM statistic_values WHERE players <= 0) + "
            "(SELECT COUNT(*) FROM statistic_levels WHERE players <= 0)",
            {}, row);
        const std::int64_t n = row.integer(0);
        // Each player counts once in the value table and once per level, so all four sums must
        // equal the number of statistics rows. These are totals over all titles and statistics
        // together.
        if (row.integer(1) == n && row.integer(2) == n && row.integer(3) == n &&
            row.integer(4) == n && row.integer(5) == 0) {
            return false;
        }
        spdlog::warn("statistics: the rank counts disagree with {} statistics rows; rebuilding", n);
        c.execute("DELETE FROM statistic_values");
        c.execute("DELETE FROM statistic_levels");
        c.execute(
            "INSERT INTO statistic_values (title_id, name, value, players) SELECT title_id, "
            "name, value, COUNT(*) FROM statistics GROUP BY title_id, name, value");
        std::int64_t width = 1;
        for (int level = 1; level <= kLevels; ++level) {
            width *= kFanOut;
            const std::string w = std::to_string(width);
            // The width runs through 256, 65536 and 16777216, and the division must truncate as
            // keyAt() does, or later moves would hit other buckets. It is written into the text so
            // that SELECT and GROUP BY hold the same expression; PostgreSQL would not match two
            // separate placeholders.
            c.execute(
                "INSERT INTO statistic_levels (title_id, name, level, bucket, players) SELECT "
                "title_id, name, " +
                std::to_string(level) + ", value / " + w +
                ", COUNT(*) FROM statistics GROUP BY title_id, name, value / " + w);
        }
        return true;
    });
}

}  // namespace server::domain::ranks
