/*
 * Keeps each account's best value per statistic and serves three leaderboards from the same table.
 * updateStatistics changes the rows and the rank counts in one write, then tells the board cache,
 * if there is one, what changed. globalBoard answers from that cache when the page lies within its
 * rows, while aroundBoard uses the rank counts to find a position without walking the board, and
 * friendsBoard ranks a small set in memory. All the queries must agree on one order (value down,
 * then reached_at and account_id up), or positions and neighbours would contradict each other.
 */
#include "server/domain/statistics.h"

#include <algorithm>
#include <map>

#include "server/core/api_error.h"
#include "server/core/text.h"
#include "server/domain/board_cache.h"
#include "server/domain/rank_counts.h"

namespace server::domain {

using protocol::ErrorCode;
using protocol::LeaderboardEntry;
using storage::Connection;
using storage::Row;

namespace {

// friendsBoard asks for one row more than this, which leaves room for the player's own row beside
// the friends.
constexpr int kMaxFriends = 5000;

void checkName(const std::string& name) {
    if (!text::isKey(name, protocol::kStatisticNameMaxLength, false)) {
        throw ApiError(ErrorCode::InvalidRequest,
                       "statistic names are 1 to 64 letters, digits or '_'");
    }
}

// Called by all three boards before they touch the database or the cache.
void checkBoardRequest(const protocol::LeaderboardRequest& req) {
    checkName(req.statisticName);
    // The lower bound matters to aroundBoard, which uses maxResults - 1 as a row limit: 1 gives a
    // limit of 0, while 0 would give -1.
    if (req.maxResults < 1 || req.maxResults > protocol::kLeaderboardMaxResults) {
        throw ApiError(ErrorCode::InvalidRequest, "maxResults must be 1 to 100");
    }
    // A negative start would become a negative OFFSET, or a huge index once cast to std::size_t
    // for the cached rows.
    if (req.startPosition < 0) {
        throw ApiError(ErrorCode::InvalidRequest, "startPosition must not be negative");
    }
}

// Positions count from zero. Every query that feeds this must select these four columns first and
// in this order; further columns, such as reached_at in globalRows, are ignored here.
LeaderboardEntry entryFrom(const Row& r, std::int64_t position) {
    // Columns: account_id, value, display_name, avatar_url.
    return LeaderboardEntry{r.text(0), static_cast<std::int32_t>(position), r.text(2), r.text(3),
                            static_cast<std::int32_t>(r.integer(1))};
}

// Rows of the global board from `start`: account_id, value, display_name, avatar_url,
// reached_at. The page is cut from the index alone; only its rows are joined with their
// accounts (joining first would look up every skipped row).
storage::Rows globalRows(Connection& c, const std::string& title, const std::string& stat,
                         std::int64_t start, std::int64_t count) {
    if (count <= 0) return {};
    // The order is given twice because a join need not keep the order of its subquery. Ending on
    // account_id leaves no ties, so consecutive pages neither repeat nor skip a row on an
    // unchanged board. LIMIT comes before OFFSET in the text, so count is bound before start.
    return c.query(
        "SELECT s.account_id, s.value, COALESCE(a.display_name, ''), a.avatar_url, s.reached_at "
        "FROM (SELECT account_id, value, reached_at FROM statistics "
        "      WHERE title_id = ? AND name = ? "
        "      ORDER BY value DESC, reached_at, account_id LIMIT ? OFFSET ?) s "
        "JOIN accounts a ON a.id = s.account_id "
        "ORDER BY s.value DESC, s.reached_at, s.account_id",
        {title, stat, count, start});
}

std::vector<LeaderboardEntry> pageOfGlobal(Connection& c, const std::string& title,
                                           const std::string& stat, std::int64_t start,
                                           std::int64_t count) {
    storage::Rows rows = globalRows(c, title, stat, start, count);
    std::vector<LeaderboardEntry> out;
    out.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The row's place in the page is added to the page's start: with start 20, the third row
        // (i = 2) gets position 22. A start past the end yields an empty page.
        out.push_back(entryFrom(rows[i], start + static_cast<std::int64_t>(i)));
    }
    return out;
}

// Up to `count` rows on each side of the player (value, reachedAt, accountId), nearest first.
// Each side is three ranges of the statistics_rank index (same value and time, same value,
// other values) walked from the player outwards, so the cost is the window, not the position.
std::vector<Row> neighbours(Connection& c, const std::string& title, const std::string& stat,
                            std::int64_t value, std::int64_t reachedAt,
                            const std::string& accountId, std::int64_t count, bool ahead) {
    const char* select =
        "SELECT s.account_id, s.value, COALESCE(a.display_name, ''), a.avatar_url FROM "
        "statistics s JOIN accounts a ON a.id = s.account_id WHERE s.title_id = ? AND "
        "s.name = ? AND ";
    // These walk the board's order backwards, so each sort direction is reversed. For a player
    // with value 50 reached at 200, they take equal rows with a smaller id, then value 50 reached
    // before 200 with the latest first, then values above 50 with the lowest first.
    const char* const aheadParts[3] = {
        "s.value = ? AND s.reached_at = ? AND s.account_id < ? ORDER BY s.account_id DESC",
        "s.value = ? AND s.reached_at < ? ORDER BY s.reached_at DESC, s.account_id DESC",
        "s.value > ? ORDER BY s.value, s.reached_at DESC, s.account_id DESC"};
    // The mirror of the ranges above, in the board's own order. In both arrays the ranges must
    // stay in this sequence, since a later one is farther from the player.
    const char* const behindParts[3] = {
        "s.value = ? AND s.reached_at = ? AND s.account_id > ? ORDER BY s.account_id",
        "s.value = ? AND s.reached_at > ? ORDER BY s.reached_at, s.account_id",
        "s.value < ? ORDER BY s.value DESC, s.reached_at, s.account_id"};
    const char* const* parts = ahead ? aheadParts : behindParts;
    std::vector<Row> out;
    // Stops as soon as the window is full, so most of the ranges may go unread; a count of 0 runs
    // no query.
    for (int i = 0; i < 3 && static_cast<std::int64_t>(out.size()) < count; ++i) {
        storage::Params params{title, stat, value};
        // The parameters must match the placeholders of the chosen part: value, time and id for
        // the first, value and time for the second, value alone for the third.
        if (i == 0) {
            params.emplace_back(reachedAt);
            params.emplace_back(accountId);
        } else if (i == 1) {
            params.emplace_back(reachedAt);
        }
        // Each range may fill only what is left: with count 4 and one row found so far, the next
        // limit is 3.
        params.emplace_back(count - static_cast<std::int64_t>(out.size()));
        for (Row& r : c.query(std::string(select) + parts[i] + " LIMIT ?", params)) {
            out.push_back(std::move(r));
        }
    }
    return out;
}

// Builds the entry of a player who has no value in the statistic. The constant 0 stands in the
// value column so that the row has the shape entryFrom reads.
LeaderboardEntry selfEntry(Connection& c, const std::string& accountId, std::int64_t position) {
    Row row;
    c.queryOne("SELECT id, 0, COALESCE(display_name, ''), avatar_url FROM accounts WHERE id = ?",
               {accountId}, row);
    LeaderboardEntry e = entryFrom(row, position);
    e.accountId = accountId;
    return e;
}

// Puts the player in the middle of the page, with the extra row behind when count is even.
// Position 10 with count 5 starts at 8; with count 10 it starts at 6, giving four ahead and five
// behind. Near the top the start stops at 0.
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
    // Merges repeated names, keeping the highest value: 5 and 9 for one name become 9. Each
    // statistic is then written at most once per request, and the answer comes out sorted by name.
    // The whole list is checked before the write starts, so one bad entry stores nothing.
    std::map<std::string, std::int32_t> best;
    for (const auto& st : req.statistics) {
        checkName(st.name);
        // Each name is a leaderboard: only the title's own statistics may be written.
        const auto& allowed = ctx.config.statisticNames;
        if (std::find(allowed.begin(), allowed.end(), st.name) == allowed.end()) {
            throw ApiError(ErrorCode::InvalidRequest,
                           "'" + st.name + "' is not a statistic of this title");
        }
        if (st.name == protocol::kStatTotalFans && st.value < 0) {
            throw ApiError(ErrorCode::InvalidRequest,
                           "TotalFans is 0 to 2147483647; it cannot be negative");
        }
        // emplace leaves an existing entry alone and returns it, so a repeated name has to be
        // raised by hand.
        auto [it, fresh] = best.emplace(st.name, st.value);
        if (!fresh) it->second = std::max(it->second, st.value);
    }
    const std::string& title = ctx.config.titleId;
    // A value that was really stored, kept until the write is over so that the cache can be told.
    struct Change {
        std::string name;
        std::int64_t value;
    };
    std::vector<Change> changes;
    // Read once, so all values of a request share one reached_at and the cache receives the same
    // time as the rows.
    const std::int64_t now = ctx.clock.nowMs();
    protocol::StatisticsResponse out = ctx.db.write([&](Connection& c) {
        changes.clear();  // PostgreSQL may run the transaction again
        // One writer per account at a time (a row lock on PostgreSQL), so that the old value
        // read here is still the old value when the rank counts are adjusted.
        c.execute("UPDATE accounts SET created_at = created_at WHERE id = ?", {s.accountId});
        protocol::StatisticsResponse res;
        for (const auto& [name, value] : best) {
            Row row;
            const bool had =
                c.queryOne("SELECT value FROM statistics WHERE account_id = ? AND name = ?",
                           {s.accountId, name}, row);
            std::int64_t stored = had ? row.integer(0) : 0;
            // A missing row is not the same as a stored 0: a first value is inserted even when it
            // is zero or negative, which a comparison with stored would drop.
            if (!had) {
                c.execute(
                    "INSERT INTO statistics (account_id, name, title_id, value, reached_at) "
                    "VALUES (?, ?, ?, ?, ?)",
                    {s.accountId, name, title, std::int64_t{value}, now});
                // No old value to take out of the counts, hence nullopt. The move belongs in the
                // same transaction as the row, because aroundBoard derives positions from these
                // counts.
                ranks::move(c, title, name, std::nullopt, value);
                changes.push_back({name, value});
                stored = value;
            } else if (value > stored) {
                // Only a higher value gets here. Sending an equal one leaves reached_at alone, so
                // a player does not fall behind others with the same value by repeating a result.
                c.execute(
                    "UPDATE statistics SET value = ?, reached_at = ? WHERE account_id = ? AND "
                    "name = ?",
                    {std::int64_t{value}, now, s.accountId, name});
                ranks::move(c, title, name, stored, value);
                changes.push_back({name, value});
                stored = value;
            }
            // Answers what is now stored, not what was sent: sending 10 when 25 is stored returns
            // 25.
            res.statistics.push_back({name, static_cast<std::int32_t>(stored)});
        }
        return res;
    });
    // Done only after the write has returned, so the cache never hears of values from a run that
    // was rolled back.
    if (ctx.boards) {
        for (const auto& ch : changes)
            ctx.boards->onValue(ch.name, s.accountId, ch.value, now);
    }
    return out;
}

// An empty list of names means all of the player's statistics. Names without a stored value are
// left out of the answer, which is sorted by name and not in the order asked.
protocol::StatisticsResponse getStatistics(Context& ctx, const Session& s,
                                           const protocol::GetStatisticsRequest& req) {
    for (const auto& n : req.names)
        checkName(n);
    return ctx.db.readOne([&](Connection& c) {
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
    const std::string& title = ctx.config.titleId;
    // Added in 64 bits, because a start near 2147483647 plus maxResults would overflow an int.
    const std::int64_t end = std::int64_t{req.startPosition} + req.maxResults;
    // A page that reaches even one row past the cached ones is read wholly from the database,
    // never pieced together from both.
    if (!ctx.boards || end > BoardCache::kRows) {
        return ctx.db.readOne([&](Connection& c) {
            return protocol::LeaderboardResponse{
                pageOfGlobal(c, title, req.statisticName, req.startPosition, req.maxResults)};
        });
    }
    const std::int64_t now = ctx.clock.nowMs();
    auto rows = ctx.boards->get(req.statisticName, now);
    if (!rows) {
        // Taken before the rows are read and handed to put with them. Taken afterwards, it could
        // mark rows read before an update with the version that follows it.
        const std::uint64_t version = ctx.boards->version(req.statisticName);
        // Loads the top kRows whatever page was asked for, so that later requests for other pages
        // can use the same rows.
        rows = ctx.db.readOne([&](Connection& c) {
            std::vector<BoardCache::Row> top;
            storage::Rows found = globalRows(c, title, req.statisticName, 0, BoardCache::kRows);
            for (std::size_t i = 0; i < found.size(); ++i) {
                top.push_back(
                    {entryFrom(found[i], static_cast<std::int64_t>(i)), found[i].integer(4)});
            }
            return top;
        });
        ctx.boards->put(req.statisticName, *rows, version, now);
    }
    protocol::LeaderboardResponse res;
    // A start beyond the last row gives an empty page, and a page that crosses the end is cut
    // short.
    for (std::int64_t i = req.startPosition; i < end && i < static_cast<std::int64_t>(rows->size());
         ++i) {
        res.entries.push_back((*rows)[static_cast<std::size_t>(i)].entry);
    }
    return res;
}

// The page depends on the player's position alone; startPosition is checked but not used.
protocol::LeaderboardResponse aroundBoard(Context& ctx, const Session& s,
                                          const protocol::LeaderboardRequest& req) {
    checkBoardRequest(req);
    const std::string& title = ctx.config.titleId;
    return ctx.db.read([&](Connection& c) {
        protocol::LeaderboardResponse res;
        Row mine;
        if (c.queryOne("SELECT s.value, s.reached_at, COALESCE(a.display_name, ''), "
                       "a.avatar_url FROM statistics s JOIN accounts a ON a.id = s.account_id "
                       "WHERE s.account_id = ? AND s.name = ?",
                       {s.accountId, req.statisticName}, mine)) {
            const std::int64_t value = mine.integer(0);
            const std::int64_t reached = mine.integer(1);
            const std::int64_t pos =
                ranks::countAhead(c, title, req.statisticName, value, reached, s.accountId);
            // Centred on the player: as many ahead as fit, then the rest behind.
            const std::int64_t wantAhead = std::min<std::int64_t>(pos, (req.maxResults - 1) / 2);
            // With maxResults 10, a player at position 50 gets four rows ahead and five behind; at
            // position 2 there are only two ahead, so seven are asked for behind.
            std::vector<Row> aheadRows = neighbours(c, title, req.statisticName, value, reached,
                                                    s.accountId, wantAhead, true);
            std::vector<Row> behindRows =
                neighbours(c, title, req.statisticName, value, reached, s.accountId,
                           req.maxResults - 1 - static_cast<std::int64_t>(aheadRows.size()), false);
            // The rows ahead arrive nearest first, so they are added in reverse, from the position
            // of the farthest. With the player at 50 and four rows, p starts at 46 and ends at 50.
            std::int64_t p = pos - static_cast<std::int64_t>(aheadRows.size());
            for (auto it = aheadRows.rbegin(); it != aheadRows.rend(); ++it) {
                res.entries.push_back(entryFrom(*it, p++));
            }
            res.entries.push_back(LeaderboardEntry{s.accountId, static_cast<std::int32_t>(pos),
                                                   mine.text(2), mine.text(3),
                                                   static_cast<std::int32_t>(value)});
            // Steps over the player's own entry, which was added without advancing p.
            p = pos + 1;
            for (const Row& r : behindRows)
                res.entries.push_back(entryFrom(r, p++));
            return res;
        }
        // No value yet: the player stands after everyone who has one.
        const std::int64_t pos = ranks::players(c, title, req.statisticName);
        // The bottom of the board, read upwards from the last row.
        storage::Rows last = c.query(
            "SELECT s.account_id, s.value, COALESCE(a.display_name, ''), a.avatar_url FROM "
            "statistics s JOIN accounts a ON a.id = s.account_id WHERE s.title_id = ? AND "
            "s.name = ? ORDER BY s.value, s.reached_at DESC, s.account_id DESC LIMIT ?",
            {title, req.statisticName, std::int64_t{req.maxResults - 1}});
        // Positions start at zero, so the number of ranked players is also the position just after
        // the last one. With 120 players and maxResults 10, nine rows take 111 to 119 and the
        // player stands at 120.
        std::int64_t p = pos - static_cast<std::int64_t>(last.size());
        for (auto it = last.rbegin(); it != last.rend(); ++it) {
            res.entries.push_back(entryFrom(*it, p++));
        }
        res.entries.push_back(selfEntry(c, s.accountId, pos));
        return res;
    });
}

// Positions here are places among the player and friends, not on the global board. With
// aroundPlayer set, startPosition is ignored.
protocol::LeaderboardResponse friendsBoard(Context& ctx, const Session& s,
                                           const protocol::LeaderboardRequest& req,
                                           bool aroundPlayer) {
    checkBoardRequest(req);
    // The members are the friends whose social account is linked to an account of the same title,
    // plus the player. UNION also removes duplicates, so nobody is ranked twice.
    return ctx.db.read([&](Connection& c) {
        // Start from the (small) set of members and look each one up by primary key; CROSS
        // JOIN keeps SQLite from scanning the whole board in index order instead.
        storage::Rows rows = c.query(
            "SELECT s.account_id, s.value, COALESCE(a.display_name, ''), a.avatar_url "
            "FROM (SELECT l2.account_id AS id FROM social_links l1"
            "      JOIN social_friends f ON f.user_id = l1.social_user_id"
            "      JOIN social_links l2 ON l2.social_user_id = f.friend_id"
            "       AND l2.title_id = l1.title_id"
            "      WHERE l1.account_id = ?"
            "      UNION SELECT ?) m "
            "CROSS JOIN statistics s CROSS JOIN accounts a "
            "WHERE s.account_id = m.id AND s.name = ? AND s.title_id = ? AND a.id = s.account_id "
            "ORDER BY s.value DESC, s.reached_at, s.account_id LIMIT ?",
            {s.accountId, s.accountId, req.statisticName, ctx.config.titleId,
             std::int64_t{kMaxFriends + 1}});
        std::vector<LeaderboardEntry> board;
        // Stays -1 until the player's own row turns up, since 0 is a real position.
        std::int64_t self = -1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            board.push_back(entryFrom(rows[i], static_cast<std::int64_t>(i)));
            if (board.back().accountId == s.accountId) self = static_cast<std::int64_t>(i);
        }
        // A player without a value goes last with 0, even below friends whose values are negative,
        // just as aroundBoard places them.
        if (self < 0) {
            self = static_cast<std::int64_t>(board.size());
            board.push_back(selfEntry(c, s.accountId, self));
        }
        const std::int64_t start =
            aroundPlayer ? centredStart(self, req.maxResults) : req.startPosition;
        protocol::LeaderboardResponse res;
        // The start is not moved back to fill a page at the bottom: with 12 entries, the player at
        // 11 and maxResults 5, it is 9 and three entries are returned.
        for (std::int64_t i = start;
             i < static_cast<std::int64_t>(board.size()) && i < start + req.maxResults; ++i) {
            res.entries.push_back(board[static_cast<std::size_t>(i)]);
        }
        return res;
    });
}

}  // namespace server::domain
