#include "server/domain/rank_counts.h"

#include <spdlog/spdlog.h>

namespace server::domain::ranks {

using storage::Connection;
using storage::Row;

void adjust(Connection& c, const std::string& title, const std::string& stat, std::int64_t value,
            int delta) {
    if (delta > 0) {
        c.execute(
            "INSERT INTO statistic_values (title_id, name, value, players) VALUES (?, ?, ?, 1) "
            "ON CONFLICT (title_id, name, value) DO UPDATE SET "
            "players = statistic_values.players + 1",
            {title, stat, value});
        c.execute(
            "INSERT INTO statistic_buckets (title_id, name, bucket, players) VALUES (?, ?, ?, 1) "
            "ON CONFLICT (title_id, name, bucket) DO UPDATE SET "
            "players = statistic_buckets.players + 1",
            {title, stat, bucketOf(value)});
        return;
    }
    c.execute(
        "UPDATE statistic_values SET players = players - 1 WHERE title_id = ? AND name = ? AND "
        "value = ?",
        {title, stat, value});
    c.execute(
        "DELETE FROM statistic_values WHERE title_id = ? AND name = ? AND value = ? AND "
        "players <= 0",
        {title, stat, value});
    c.execute(
        "UPDATE statistic_buckets SET players = players - 1 WHERE title_id = ? AND name = ? AND "
        "bucket = ?",
        {title, stat, bucketOf(value)});
    c.execute(
        "DELETE FROM statistic_buckets WHERE title_id = ? AND name = ? AND bucket = ? AND "
        "players <= 0",
        {title, stat, bucketOf(value)});
}

std::int64_t countAhead(Connection& c, const std::string& title, const std::string& stat,
                        std::int64_t value, std::int64_t reachedAt, const std::string& accountId) {
    const std::int64_t bucket = bucketOf(value);
    // The largest value of the player's bucket (truncation puts -1023..1023 in bucket 0).
    const std::int64_t bucketTop =
        bucket >= 0 ? bucket * kBucketWidth + kBucketWidth - 1 : bucket * kBucketWidth;
    Row row;
    c.queryOne(
        "SELECT "
        "(SELECT COALESCE(SUM(players), 0) FROM statistic_buckets WHERE title_id = ? AND "
        " name = ? AND bucket > ?) + "
        "(SELECT COALESCE(SUM(players), 0) FROM statistic_values WHERE title_id = ? AND "
        " name = ? AND value > ? AND value <= ?) + "
        "(SELECT COUNT(*) FROM statistics WHERE title_id = ? AND name = ? AND value = ? AND "
        " reached_at < ?) + "
        "(SELECT COUNT(*) FROM statistics WHERE title_id = ? AND name = ? AND value = ? AND "
        " reached_at = ? AND account_id < ?)",
        {title, stat, bucket, title, stat, value, bucketTop, title, stat, value, reachedAt, title,
         stat, value, reachedAt, accountId},
        row);
    return row.integer(0);
}

bool verifyOrRebuild(storage::Database& db) {
    return db.write([](Connection& c) {
        Row row;
        c.queryOne(
            "SELECT (SELECT COUNT(*) FROM statistics), "
            "(SELECT COALESCE(SUM(players), 0) FROM statistic_values), "
            "(SELECT COALESCE(SUM(players), 0) FROM statistic_buckets), "
            "(SELECT COUNT(*) FROM statistic_values WHERE players <= 0)",
            {}, row);
        if (row.integer(0) == row.integer(1) && row.integer(0) == row.integer(2) &&
            row.integer(3) == 0) {
            return false;
        }
        spdlog::warn("statistics: the rank counts disagree with {} statistics rows; rebuilding",
                     row.integer(0));
        c.execute("DELETE FROM statistic_values");
        c.execute("DELETE FROM statistic_buckets");
        c.execute(
            "INSERT INTO statistic_values (title_id, name, value, players) SELECT title_id, "
            "name, value, COUNT(*) FROM statistics GROUP BY title_id, name, value");
        c.execute(
            "INSERT INTO statistic_buckets (title_id, name, bucket, players) SELECT title_id, "
            "name, value / 1024, COUNT(*) FROM statistics GROUP BY title_id, name, value / 1024");
        return true;
    });
}

}  // namespace server::domain::ranks
