#include "server/domain/statistics.h"

#include <algorithm>
#include <map>

#include "server/core/api_error.h"
#include "server/core/text.h"

namespace server::domain {

using protocol::ErrorCode;
using protocol::LeaderboardEntry;
using storage::Connection;
using storage::Row;

namespace {

constexpr int kMaxFriends = 5000;

void checkName(const std::string& name) {
    if (!text::isKey(name, protocol::kStatisticNameMaxLength, false)) {
        throw ApiError(ErrorCode::InvalidRequest,
                       "statistic names are 1 to 64 letters, digits or '_'");
    }
}

void checkBoardRequest(const protocol::LeaderboardRequest& req) {
    checkName(req.statisticName);
    if (req.maxResults < 1 || req.maxResults > protocol::kLeaderboardMaxResults) {
        throw ApiError(ErrorCode::InvalidRequest, "maxResults must be 1 to 100");
    }
    if (req.startPosition < 0) {
        throw ApiError(ErrorCode::InvalidRequest, "startPosition must not be negative");
    }
}

LeaderboardEntry entryFrom(const Row& r, std::int64_t position) {
    // Columns: account_id, value, display_name, avatar_url.
    return LeaderboardEntry{r.text(0), static_cast<std::int32_t>(position), r.text(2), r.text(3),
                            static_cast<std::int32_t>(r.integer(1))};
}

std::vector<LeaderboardEntry> pageOfGlobal(Connection& c, const std::string& title,
                                           const std::string& stat, std::int64_t start,
                                           std::int64_t count) {
    std::vector<LeaderboardEntry> out;
    if (count <= 0) return out;
    storage::Rows rows = c.query(
        "SELECT s.account_id, s.value, COALESCE(a.display_name, ''), a.avatar_url "
        "FROM statistics s JOIN accounts a ON a.id = s.account_id "
        "WHERE s.title_id = ? AND s.name = ? "
        "ORDER BY s.value DESC, s.reached_at, s.account_id LIMIT ? OFFSET ?",
        {title, stat, count, start});
    out.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out.push_back(entryFrom(rows[i], start + static_cast<std::int64_t>(i)));
    }
    return out;
}

// Rows ranking ahead of (value, reachedAt, accountId). Three range counts, each one a range of
// the statistics_rank index (an OR of the three would defeat the index).
std::int64_t countAhead(Connection& c, const std::string& title, const std::string& stat,
                        std::int64_t value, std::int64_t reachedAt, const std::string& accountId) {
    Row row;
    c.queryOne(
        "SELECT "
        "(SELECT COUNT(*) FROM statistics WHERE title_id = ? AND name = ? AND value > ?) + "
        "(SELECT COUNT(*) FROM statistics WHERE title_id = ? AND name = ? AND value = ? AND "
        "reached_at < ?) + "
        "(SELECT COUNT(*) FROM statistics WHERE title_id = ? AND name = ? AND value = ? AND "
        "reached_at = ? AND account_id < ?)",
        {title, stat, value, title, stat, value, reachedAt, title, stat, value, reachedAt,
         accountId},
        row);
    return row.integer(0);
}

LeaderboardEntry selfEntry(Connection& c, const std::string& accountId, std::int64_t position) {
    Row row;
    c.queryOne("SELECT id, 0, COALESCE(display_name, ''), avatar_url FROM accounts WHERE id = ?",
               {accountId}, row);
    LeaderboardEntry e = entryFrom(row, position);
    e.accountId = accountId;
    return e;
}

std::int64_t centredStart(std::int64_t position, std::int64_t count) {
    return std::max<std::int64_t>(0, position - (count - 1) / 2);
}

}  // namespace

protocol::StatisticsResponse updateStatistics(Context& ctx, const Session& s,
                                              const protocol::UpdateStatisticsRequest& req) {
    if (req.statistics.empty() ||
        req.statistics.size() > static_cast<std::size_t>(protocol::kMaxStatisticsPerUpdate)) {
        throw ApiError(ErrorCode::InvalidRequest, "send 1 to 16 statistics");
    }
    std::map<std::string, std::int32_t> best;
    for (const auto& st : req.statistics) {
        checkName(st.name);
        auto [it, fresh] = best.emplace(st.name, st.value);
        if (!fresh) it->second = std::max(it->second, st.value);
    }
    return ctx.db.write([&](Connection& c) {
        const std::int64_t now = ctx.clock.nowMs();
        protocol::StatisticsResponse res;
        for (const auto& [name, value] : best) {
            c.execute(
                "INSERT INTO statistics (account_id, name, title_id, value, reached_at) "
                "VALUES (?, ?, ?, ?, ?) ON CONFLICT (account_id, name) DO UPDATE SET "
                "value = excluded.value, reached_at = excluded.reached_at "
                "WHERE excluded.value > statistics.value",
                {s.accountId, name, ctx.config.titleId, std::int64_t{value}, now});
            Row row;
            c.queryOne("SELECT value FROM statistics WHERE account_id = ? AND name = ?",
                       {s.accountId, name}, row);
            res.statistics.push_back({name, static_cast<std::int32_t>(row.integer(0))});
        }
        return res;
    });
}

protocol::StatisticsResponse getStatistics(Context& ctx, const Session& s,
                                           const protocol::GetStatisticsRequest& req) {
    for (const auto& n : req.names)
        checkName(n);
    return ctx.db.read([&](Connection& c) {
        protocol::StatisticsResponse res;
        for (const Row& r : c.query("SELECT name, value FROM statistics WHERE account_id = ? "
                                    "ORDER BY name",
                                    {s.accountId})) {
            std::string name = r.text(0);
            if (req.names.empty() ||
                std::find(req.names.begin(), req.names.end(), name) != req.names.end()) {
                res.statistics.push_back({name, static_cast<std::int32_t>(r.integer(1))});
            }
        }
        return res;
    });
}

protocol::LeaderboardResponse globalBoard(Context& ctx, const protocol::LeaderboardRequest& req) {
    checkBoardRequest(req);
    return ctx.db.read([&](Connection& c) {
        return protocol::LeaderboardResponse{pageOfGlobal(c, ctx.config.titleId, req.statisticName,
                                                          req.startPosition, req.maxResults)};
    });
}

protocol::LeaderboardResponse aroundBoard(Context& ctx, const Session& s,
                                          const protocol::LeaderboardRequest& req) {
    checkBoardRequest(req);
    const std::string& title = ctx.config.titleId;
    return ctx.db.read([&](Connection& c) {
        protocol::LeaderboardResponse res;
        Row mine;
        if (c.queryOne("SELECT value, reached_at FROM statistics WHERE account_id = ? AND "
                       "name = ?",
                       {s.accountId, req.statisticName}, mine)) {
            const std::int64_t pos = countAhead(c, title, req.statisticName, mine.integer(0),
                                                mine.integer(1), s.accountId);
            res.entries = pageOfGlobal(c, title, req.statisticName,
                                       centredStart(pos, req.maxResults), req.maxResults);
            return res;
        }
        // No value yet: the player stands after everyone who has one.
        Row total;
        c.queryOne("SELECT COUNT(*) FROM statistics WHERE title_id = ? AND name = ?",
                   {title, req.statisticName}, total);
        const std::int64_t pos = total.integer(0);
        const std::int64_t before = req.maxResults - 1;
        res.entries = pageOfGlobal(c, title, req.statisticName,
                                   std::max<std::int64_t>(0, pos - before), before);
        res.entries.push_back(selfEntry(c, s.accountId, pos));
        return res;
    });
}

protocol::LeaderboardResponse friendsBoard(Context& ctx, const Session& s,
                                           const protocol::LeaderboardRequest& req,
                                           bool aroundPlayer) {
    checkBoardRequest(req);
    return ctx.db.read([&](Connection& c) {
        storage::Rows rows = c.query(
            "SELECT s.account_id, s.value, COALESCE(a.display_name, ''), a.avatar_url "
            "FROM statistics s JOIN accounts a ON a.id = s.account_id "
            "WHERE s.title_id = ? AND s.name = ? AND s.account_id IN ("
            " SELECT l2.account_id FROM social_links l1"
            " JOIN social_friends f ON f.user_id = l1.social_user_id"
            " JOIN social_links l2 ON l2.social_user_id = f.friend_id AND l2.title_id = "
            "l1.title_id"
            " WHERE l1.account_id = ?"
            " UNION SELECT ?) "
            "ORDER BY s.value DESC, s.reached_at, s.account_id LIMIT ?",
            {ctx.config.titleId, req.statisticName, s.accountId, s.accountId,
             std::int64_t{kMaxFriends + 1}});
        std::vector<LeaderboardEntry> board;
        std::int64_t self = -1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            board.push_back(entryFrom(rows[i], static_cast<std::int64_t>(i)));
            if (board.back().accountId == s.accountId) self = static_cast<std::int64_t>(i);
        }
        if (self < 0) {
            self = static_cast<std::int64_t>(board.size());
            board.push_back(selfEntry(c, s.accountId, self));
        }
        const std::int64_t start =
            aroundPlayer ? centredStart(self, req.maxResults) : req.startPosition;
        protocol::LeaderboardResponse res;
        for (std::int64_t i = start;
             i < static_cast<std::int64_t>(board.size()) && i < start + req.maxResults; ++i) {
            res.entries.push_back(board[static_cast<std::size_t>(i)]);
        }
        return res;
    });
}

}  // namespace server::domain
