/*
 * Runs storage work on PostgreSQL: a call borrows a connection from a fixed pool, reopens it if it
 * was dropped, hands it to the caller's work and gives it back, also when the work throws.
 * Transactional calls put BEGIN and COMMIT around the work, and writes start over when the server
 * asks for it. SQL comes in with ? placeholders, is rewritten and prepared on first use, and then
 * runs from the connection's own cache. A connection serves one borrower at a time; the free list
 * and the closed flag are shared under one mutex.
 */
#include "server/storage/pg_database.h"

#include <condition_variable>
#include <mutex>
#include <unordered_map>

#include <libpq-fe.h>
#include <spdlog/spdlog.h>

namespace server::storage {

// Copies character by character; quote holds the open quote mark, or 0 outside quotes. A doubled
// quote closes and reopens the literal, so it needs no case of its own: "a = ? AND b = 'it''s ?'
// AND c = ?" becomes "a = $1 AND b = 'it''s ?' AND c = $2".
std::string toDollarPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    char quote = 0;
    for (char c : sql) {
        if (quote) {
            if (c == quote) quote = 0;
            out.push_back(c);
        } else if (c == '\'' || c == '"') {
            quote = c;
            out.push_back(c);
        } else if (c == '?') {
            out += '$';
            out += std::to_string(++n);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

namespace {

// Total runs of a write's work, the first one included.
constexpr int kWriteAttempts = 4;

// A transaction the server asked to run again (serialization failure, deadlock).
class RetryableError : public StorageError {
  public:
    using StorageError::StorageError;
};

// One libpq connection and the statements prepared on it. It has no lock, so one thread at a time
// may use it.
class PgConnection final : public Connection {
  public:
    explicit PgConnection(const std::string& conninfo) : conninfo_(conninfo) { connect(); }
    ~PgConnection() override {
        if (conn_) PQfinish(conn_);
    }
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Reconnects a connection that the server or the network dropped.
    void ensureOpen() {
        if (conn_ && PQstatus(conn_) == CONNECTION_OK) return;
        if (conn_) PQfinish(conn_);
        conn_ = nullptr;
        // Prepared statements belong to the server session, so the old names mean nothing in the
        // new one.
        prepared_.clear();
        connect();
    }

    void run(const char* sql) {
        PGresult* res = PQexec(conn_, sql);
        check(res);
        PQclear(res);
    }

    Rows query(std::string_view sql, const Params& params) override {
        PGresult* res = exec(sql, params);
        Rows rows;
        const int nrows = PQntuples(res);
        const int ncols = PQnfields(res);
        rows.reserve(nrows);
        for (int r = 0; r < nrows; ++r) {
            Row row;
            row.cells.reserve(ncols);
            for (int c = 0; c < ncols; ++c) {
                if (PQgetisnull(res, r, c)) {
                    row.cells.emplace_back(std::monostate{});
                } else {
                    // Results are asked for as text, so numbers arrive as strings too and
                    // Row::integer parses them. PQclear frees the value's memory, hence the copy.
                    row.cells.emplace_back(
                        std::string(PQgetvalue(res, r, c), PQgetlength(res, r, c)));
                }
            }
            rows.push_back(std::move(row));
        }
        PQclear(res);
        return rows;
    }

    std::int64_t execute(std::string_view sql, const Params& params) override {
        PGresult* res = exec(sql, params);
        const char* n = PQcmdTuples(res);
        // PQcmdTuples gives an empty string for commands that count no rows, such as CREATE TABLE.
        std::int64_t changed = (n && *n) ? std::stoll(n) : 0;
        PQclear(res);
        return changed;
    }

  private:
    void connect() {
        conn_ = PQconnectdb(conninfo_.c_str());
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            std::string msg = conn_ ? PQerrorMessage(conn_) : "out of memory";
            if (conn_) PQfinish(conn_);
            // Left null so that the connection isn't finished twice and the next ensureOpen tries
            // again.
            conn_ = nullptr;
            while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' '))
                msg.pop_back();
            throw StorageError("cannot connect to PostgreSQL: " + msg);
        }
        // By default libpq prints server notices to stderr.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    }

    // Prepares a given SQL text once per session, then runs it by name. The caller owns the
    // returned result and must clear it.
    PGresult* exec(std::string_view sql, const Params& params) {
        std::string key(sql);
        auto it = prepared_.find(key);
        if (it == prepared_.end()) {
            // Entries are only added during a session, so the size gives an unused name: s0, s1,
            // s2.
            std::string name = "s" + std::to_string(prepared_.size());
            std::string text = toDollarPlaceholders(sql);
            PGresult* res = PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr);
            check(res);
            PQclear(res);
            it = prepared_.emplace(std::move(key), std::move(name)).first;
        }
        // values points into texts and params, so both must stay unchanged until PQexecPrepared
        // returns. An entry left null is sent as SQL NULL.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
                texts[i] = std::to_string(*n);
                values[i] = texts[i].c_str();
            } else if (const auto* s = std::get_if<std::string>(&params[i])) {
                values[i] = s->c_str();
            }
        }
        PGresult* res = PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(params.size()),
                                       values.data(), nullptr, nullptr, 0);
        check(res);
        return res;
    }

    // Clears a failed result before throwing, so callers clear only after success.
    void check(PGresult* res) {
        const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return;
        std::string state;
        std::string msg;
        if (res) {
            const char* s = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            state = s ? s : "";
            const char* m = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
            msg = m ? m : PQresultErrorMessage(res);
            PQclear(res);
        } else {
            msg = PQerrorMessage(conn_);
        }
        // SQLSTATE 23505 is a unique violation, 40001 a serialization failure and 40P01 a
        // deadlock. The last two make transaction() run the work again.
        if (state == "23505") throw ConstraintError(msg);
        if (state == "40001" || state == "40P01") throw RetryableError(msg);
        throw StorageError("PostgreSQL " + state + ": " + msg);
    }

    std::string conninfo_;
    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;
};

class PgDatabase final : public Database {
  public:
    PgDatabase(const std::string& conninfo, int poolSize) {
        // At least one connection, since acquire() would wait forever on an empty pool.
        for (int i = 0; i < std::max(1, poolSize); ++i) {
            pool_.push_back(std::make_unique<PgConnection>(conninfo));
            free_.push_back(pool_.back().get());
        }
    }

    std::string kind() const override { return "postgresql"; }

    void runRead(const std::function<void(Connection&)>& work) override {
        // Repeatable read gives all queries of the work one snapshot. With one attempt, a
        // retryable error goes straight to the caller.
        transaction(work, "BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY", 1);
    }
    void runWrite(const std::function<void(Connection&)>& work) override {
        transaction(work, "BEGIN", kWriteAttempts);
    }
    void runSingleRead(const std::function<void(Connection&)>& work) override {
        PgConnection* conn = acquire();
        // The destructor returns the connection on every way out, exceptions from ensureOpen and
        // work included.
        struct Release {
            PgDatabase* self;
            PgConnection* conn;
            ~Release() { self->release(conn); }
        } release{this, conn};
        conn->ensureOpen();
        work(*conn);  // autocommit: the statement is its own transaction
    }
    void close() override {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }

  private:
    // The work may run again from its start, so whatever it changes outside the database must
    // stand repetition. With 4 attempts, retryable failures 1 to 3 loop and the fourth is
    // rethrown.
    void transaction(const std::function<void(Connection&)>& work, const char* begin,
                     int attempts) {
        PgConnection* conn = acquire();
        struct Release {
            PgDatabase* self;
            PgConnection* conn;
            ~Release() { self->release(conn); }
        } release{this, conn};
        for (int attempt = 1;; ++attempt) {
            conn->ensureOpen();
            try {
                conn->run(begin);
                work(*conn);
                // Inside the try because a serialization failure can also show up at commit.
                conn->run("COMMIT");
                return;
            } catch (const RetryableError&) {
                rollback(conn);
                if (attempt >= attempts) throw;
            } catch (...) {
                rollback(conn);
                throw;
            }
        }
    }

    // Logs a failure instead of throwing it, so that the error that caused the rollback is the one
    // that reaches the caller.
    static void rollback(PgConnection* conn) {
        try {
            conn->run("ROLLBACK");
        } catch (const std::exception& e) {
            spdlog::warn("storage: PostgreSQL rollback failed: {}", e.what());
        }
    }

    PgConnection* acquire() {
        std::unique_lock lock(mutex_);
        if (closed_) throw StorageError("the database is closed");
        freed_.wait(lock, [this] { return !free_.empty(); });
        PgConnection* c = free_.back();
        free_.pop_back();
        return c;
    }
    void release(PgConnection* c) {
        {
            std::lock_guard lock(mutex_);
            free_.push_back(c);
        }
        freed_.notify_one();
    }

    std::vector<std::unique_ptr<PgConnection>> pool_;
    // Idle connections, pointing into pool_, which owns them; guarded by mutex_, as is closed_.
    std::vector<PgConnection*> free_;
    std::mutex mutex_;
    std::condition_variable freed_;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<Database> openPostgres(const std::string& conninfo, int poolSize) {
    return std::make_unique<PgDatabase>(conninfo, poolSize);
}

}  // namespace server::storage
