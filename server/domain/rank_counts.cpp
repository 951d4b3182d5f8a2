#include "server/domain/rank_counts.h"

#include <vector>

#include <spdlog/spdlog.h>

namespace server::domain::ranks {

using storage::Connection;
using storage::Row;

namespace {

void add(Connection& c, const char* table, const char* column, const std::string& title,
         const std::string& stat, std::int64_t key, int delta) {
    const std::string t = table;
    const std::string k = column;
    if (delta > 0) {
        c.execute("INSERT INTO " + t + " (title_id, name, " + k +
                      ", players) VALUES (?, ?, ?, 1) ON CONFLICT (title_id, name, " + k +
                      ") DO UPDATE SET players = " + t + ".players + 1",
                  {title, stat, key});
        return;
    }
    c.execute("UPDATE " + t + " SET players = players - 1 WHERE title_id = ? AND name = ? AND " +
                  k + " = ?",
              {title, stat, key});
    c.execute(
        "DELETE FROM " + t + " WHERE title_id = ? AND name = ? AND " + k + " = ? AND players <= 0",
        {title, stat, key});
}

}  // namespace

void move(Connection& c, const std::string& title, const std::string& stat,
          std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
    if (from && to && *from == *to) return;
    // Values table first, lower value first.
    struct Step {
        std::int64_t key;
        int delta;
    };
    auto ordered = [](std::optional<Step> a, std::optional<Step> b) {
        std::vector<Step> steps;
        if (a) steps.push_back(*a);
        if (b) steps.push_back(*b);
        if (steps.size() == 2 && steps[1].key < steps[0].key) std::swap(steps[0], steps[1]);
        return steps;
    };
    auto step = [](std::optional<std::int64_t> v, int delta) -> std::optional<Step> {
        if (!v) return std::nullopt;
        return Step{*v, delta};
    };
    for (const Step& s : ordered(step(from, -1), step(to, +1))) {
        add(c, "statistic_values", "value", title, stat, s.key, s.delta);
    }
    std::optional<std::int64_t> fromBucket, toBucket;
    if (from) fromBucket = bucketOf(*from);
    if (to) toBucket = bucketOf(*to);
    if (fromBucket && toBucket && *fromBucket == *toBucket) return;
    for (const Step& s : ordered(step(fromBucket, -1), step(toBucket, +1))) {
        add(c, "statistic_buckets", "bucket", title, stat, s.key, s.delta);
    }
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
