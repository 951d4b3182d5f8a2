/*
 * Fills a SQLite or PostgreSQL database with the same synthetic population, derived from player
 * indexes through Population. Both paths write accounts, identities and statistics for all
 * players, then users, links and friendships for the social players, inside one transaction, and
 * refresh the planner statistics after the commit. SQLite goes through prepared statements and
 * run(), PostgreSQL through one Copy per table. Failures surface as exceptions, and the owning
 * pointers then close the connection, which discards an uncommitted transaction.
 */
#include "bench/server/store_seeder.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bench {
namespace {

// Wall-clock milliseconds since the Unix epoch, the unit of all the time columns written below.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Every friendship once per direction, as the server stores them.
std::vector<std::pair<std::int64_t, std::int64_t>> friendships(const Population& population) {
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    // Upper bound: two rows per pick, before self-picks and duplicates drop out. 100 players with
    // 5 friends each reserve room for 1000 pairs.
    pairs.reserve(
        static_cast<std::size_t>(population.socialPlayers * population.friendsPerPlayer * 2));
    for (std::int64_t i = 0; i < population.socialPlayers; ++i) {
        for (int k = 0; k < population.friendsPerPlayer; ++k) {
            const std::int64_t f = population.friendOf(i, k);
            if (f == i) continue;
            pairs.emplace_back(i, f);
            pairs.emplace_back(f, i);
        }
    }
    // Two players may pick each other, which yields both directions twice: 3 picking 7 and 7
    // picking 3 give (3,7), (7,3), (7,3), (3,7). std::unique removes only neighbouring duplicates,
    // so the sort has to come first. It also makes the rows arrive ordered by user, then friend.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

// --- SQLite -------------------------------------------------------------------------------------

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Accepts the two success codes of sqlite3_step as well as SQLITE_OK, so one check serves exec,
// prepare and step. The message is read from the connection, so call this before any other SQLite
// call on it.
void check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(std::string("sqlite seed: ") + what + ": " + sqlite3_errmsg(db));
    }
}

// The SQL text doubles as the error label, so a column missing from the schema is reported along
// with the statement that named it.
Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    check(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr), sql);
    return Statement(s);
}

// Binds the values in order, steps and resets.
template <class... Values>
void run(sqlite3* db, sqlite3_stmt* s, const Values&... values) {
    // SQLite numbers its placeholders from 1. The fold over the comma operator below runs left to
    // right, so the arguments must come in the order of the question marks.
    int index = 1;
    auto bind = [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // Text has to arrive as std::string; other arguments take the integer branch, where a
        // string literal would not compile.
        if constexpr (std::is_same_v<V, std::string>) {
            // SQLITE_TRANSIENT makes SQLite copy the text. Bindings outlive the reset below, while
            // many arguments are temporaries that are gone once run() returns.
            sqlite3_bind_text(s, index++, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(s, index++, static_cast<sqlite3_int64>(v));
        }
    };
    (bind(values), ...);
    check(db, sqlite3_step(s), "insert");
    // A stepped statement must be reset before new values can be bound to it, so this prepares the
    // next call.
    sqlite3_reset(s);
}

// --- PostgreSQL ---------------------------------------------------------------------------------

struct PgCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};

void pgExec(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
    const auto status = PQresultStatus(r);
    // The message belongs to the result, so it is copied before PQclear frees it.
    const std::string message = PQresultErrorMessage(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error(std::string("postgres seed: ") + sql + ": " + message);
    }
}

// Streams rows through COPY ... FROM STDIN (text format; our values need no escaping).
class Copy {
  public:
    // Puts the connection into copy mode. Until finish() has run it takes no other command, so
    // only one Copy may be active on a connection at a time.
    Copy(PGconn* c, const char* sql) : c_(c) {
        PGresult* r = PQexec(c, sql);
        const bool ok = PQresultStatus(r) == PGRES_COPY_IN;
        const std::string message = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok) throw std::runtime_error(std::string("postgres seed: ") + sql + ": " + message);
    }
    void row(const std::string& line) {
        buffer_ += line;
        buffer_ += '\n';
        // Rows are gathered into chunks of about 1 MiB (1048576 bytes), which saves a library call
        // per row and keeps memory use bounded however many players there are.
        if (buffer_.size() > (1 << 20)) flush();
    }
    // Must be called after the last row: no destructor sends what is still buffered or ends the
    // copy. Rows the server rejects, for instance for a duplicate key, are reported here rather
    // than in row().
    void finish() {
        flush();
        if (PQputCopyEnd(c_, nullptr) != 1) throw std::runtime_error("postgres seed: copy end");
        PGresult* r = PQgetResult(c_);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const std::string message = PQresultErrorMessage(r);
        PQclear(r);
        // libpq regards a command as finished only once PQgetResult returns null, so the results
        // are drained before a possible throw.
        while ((r = PQgetResult(c_)) != nullptr)
            PQclear(r);
        if (!ok) throw std::runtime_error("postgres seed: copy failed: " + message);
    }

  private:
    void flush() {
        if (buffer_.empty()) return;
        if (PQputCopyData(c_, buffer_.data(), static_cast<int>(buffer_.size())) != 1) {
            throw std::runtime_error(std::string("postgres seed: ") + PQerrorMessage(c_));
        }
        buffer_.clear();
    }
    PGconn* c_;
    std::string buffer_;
};

// Joins cells into one COPY text row: {"a", "b", "c"} gives a, b and c with tabs between them. The
// first cell must not be empty, because a tab is added only when the line already holds text.
// Cells are not escaped, so they must contain no tab, line break or backslash.
std::string tab(std::initializer_list<std::string> cells) {
    std::string line;
    for (const auto& cell : cells) {
        if (!line.empty()) line += '\t';
        line += cell;
    }
    return line;
}

}  // namespace

void seedSqlite(const std::string& path, const std::string& titleId, const Population& population) {
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed. It is null only when memory ran out, and sqlite3_close accepts null.
        std::string message = raw ? sqlite3_errmsg(raw) : "out of memory";
        sqlite3_close(raw);
        throw std::runtime_error("sqlite seed: cannot open " + path + ": " + message);
    }
    std::unique_ptr<sqlite3, SqliteCloser> db(raw);
    sqlite3* d = db.get();
    // Has to precede BEGIN, since SQLite cannot switch to WAL inside a transaction. WAL mode stays
    // with the database file, whereas synchronous=OFF holds for this connection only and spares
    // the waits for the disk.
    check(d,
          sqlite3_exec(d, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;", nullptr, nullptr,
                       nullptr),
          "pragmas");
    // One transaction around all inserts; without it each row would be a commit of its own.
    check(d, sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr), "begin");
    const std::int64_t now = nowMs();
    {
        // The statements live in this inner block so that they are finalized before the connection
        // closes; sqlite3_close refuses a connection that still has open statements.
        auto account = prepare(d,
                               "INSERT INTO accounts (id, title_id, created_at, display_name,"
                               " display_name_key, avatar_url) VALUES (?, ?, ?, ?, ?, '')");
        auto identity = prepare(d,
                                "INSERT INTO identities (title_id, kind, external_id, account_id,"
                                " linked_at) VALUES (?, 'device', ?, ?, ?)");
        auto statistic = prepare(d,
                                 "INSERT INTO statistics (account_id, name, title_id, value,"
                                 " reached_at) VALUES (?, 'TotalFans', ?, ?, ?)");
        for (std::int64_t i = 0; i < population.players; ++i) {
            const std::string id = Population::accountId(i);
            const std::string name = "Player" + std::to_string(i);
            const std::string key = "player" + std::to_string(i);
            run(d, account.get(), id, titleId, now, name, key);
            run(d, identity.get(), titleId, Population::deviceId(i), id, now);
            // Each player reaches the score one millisecond before the previous one, so players
            // with equal scores still differ in reached_at. With now = 5000, player 3 gets 4997.
            run(d, statistic.get(), id, titleId, Population::score(i), now - i);
        }
        auto user = prepare(d, "INSERT INTO social_users (id, name, created_at) VALUES (?, ?, ?)");
        auto link = prepare(d,
                            "INSERT INTO social_links (account_id, title_id, social_user_id,"
                            " linked_at) VALUES (?, ?, ?, ?)");
        for (std::int64_t i = 0; i < population.socialPlayers; ++i) {
            run(d, user.get(), Population::socialUserId(i), "Social " + std::to_string(i), now);
            run(d, link.get(), Population::accountId(i), titleId, Population::socialUserId(i), now);
        }
        auto friendship = prepare(d,
                                  "INSERT INTO social_friends (user_id, friend_id, created_at)"
                                  " VALUES (?, ?, ?)");
        for (const auto& [a, b] : friendships(population)) {
            run(d, friendship.get(), Population::socialUserId(a), Population::socialUserId(b), now);
        }
    }
    check(d, sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr), "commit");
    // Comes after COMMIT because a checkpoint cannot run inside the writing transaction. TRUNCATE
    // moves the log into the main database file and cuts the log to zero length.
    check(d,
          sqlite3_exec(d, "ANALYZE; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr),
          "analyze");
}

void seedPostgres(const std::string& connection, const std::string& titleId,
                  const Population& population) {
    // PQconnectdb returns an object even when the connection fails; it carries the error text and
    // must still be released, which the owner does on the throw below.
    std::unique_ptr<PGconn, PgCloser> c(PQconnectdb(connection.c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK) {
        throw std::runtime_error(std::string("postgres seed: ") + PQerrorMessage(c.get()));
    }
    PGconn* p = c.get();
    const std::string now = std::to_string(nowMs());
    pgExec(p, "BEGIN");
    {
        // Accounts go first, as the identities, statistics and links that follow refer to their
        // ids.
        Copy accounts(p,
                      "COPY accounts (id, title_id, created_at, display_name, display_name_key,"
                      " avatar_url) FROM STDIN");
        for (std::int64_t i = 0; i < population.players; ++i) {
            accounts.row(tab({Population::accountId(i), titleId, now, "Player" + std::to_string(i),
                              "player" + std::to_string(i), ""}));
        }
        accounts.finish();
    }
    {
        Copy identities(p,
                        "COPY identities (title_id, kind, external_id, account_id, linked_at)"
                        " FROM STDIN");
        for (std::int64_t i = 0; i < population.players; ++i) {
            identities.row(
                tab({titleId, "device", Population::deviceId(i), Population::accountId(i), now}));
        }
        identities.finish();
    }
    {
        Copy statistics(p,
                        "COPY statistics (account_id, name, title_id, value, reached_at)"
                        " FROM STDIN");
        // Spaced as in the SQLite path: player i is stamped i milliseconds before base, so the
        // times are distinct.
        const std::int64_t base = nowMs();
        for (std::int64_t i = 0; i < population.players; ++i) {
            statistics.row(tab({Population::accountId(i), "TotalFans", titleId,
                                std::to_string(Population::score(i)), std::to_string(base - i)}));
        }
        statistics.finish();
    }
    {
        Copy users(p, "COPY social_users (id, name, created_at) FROM STDIN");
        for (std::int64_t i = 0; i < population.socialPlayers; ++i) {
            users.row(tab({Population::socialUserId(i), "Social " + std::to_string(i), now}));
        }
        // Ends the copy of users before the next Copy starts on the same connection, although the
        // users object is still in scope.
        users.finish();
        Copy links(p,
                   "COPY social_links (account_id, title_id, social_user_id, linked_at)"
                   " FROM STDIN");
        for (std::int64_t i = 0; i < population.socialPlayers; ++i) {
            links.row(tab({Population::accountId(i), titleId, Population::socialUserId(i), now}));
        }
        links.finish();
        Copy friends(p, "COPY social_friends (user_id, friend_id, created_at) FROM STDIN");
        for (const auto& [a, b] : friendships(population)) {
            friends.row(tab({Population::socialUserId(a), Population::socialUserId(b), now}));
        }
        friends.finish();
    }
    pgExec(p, "COMMIT");
    pgExec(p, "ANALYZE");
}

}  // namespace bench
