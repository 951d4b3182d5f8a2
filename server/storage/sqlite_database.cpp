/*
 * Runs SQL on one SQLite file, with many readers side by side and writes funnelled through one
 * thread. A read borrows a connection from a pool, runs on the caller's thread and hands the
 * connection back. A write is queued as a job while its caller blocks on a future; the writer
 * thread takes what has queued up, runs it in one transaction and answers each caller after the
 * commit. Many waiting writes thus share the cost of one sync to disk, yet each can fail alone.
 * Closing refuses new writes, drains the queue and joins the thread.
 */
#include "server/storage/sqlite_database.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include "server/storage/fair_pool.h"

namespace server::storage {
namespace {

// Upper bound on the jobs in one transaction: 600 queued writes are committed as 512, then 88.
constexpr std::size_t kMaxBatch = 512;

class SqliteConnection final : public Connection {
  public:
    SqliteConnection(const std::string& path, bool readOnly) {
        // NOMUTEX drops SQLite's own locking of the handle, so a connection must be used by one
        // thread at a time; the pool and the single writer thread ensure that.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            // SQLite may hand back a handle even when opening fails, and the destructor does not
            // run for a constructor that throws, so it is closed here.
            sqlite3_close(db_);
            db_ = nullptr;
            throw StorageError("cannot open SQLite database '" + path + "': " + msg);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 10000);
        run("PRAGMA journal_mode=WAL");
        // In WAL mode FULL syncs the log at each commit, which the durability promised by
        // runWrite() rests on.
        run("PRAGMA synchronous=FULL");
        run("PRAGMA foreign_keys=ON");
        // Read pages straight from the OS page cache (shared by all connections) instead of
        // copying them into each connection's small private cache.
        run("PRAGMA mmap_size=4294967296");
        // A negative size is in KiB, so this is 16 MiB per connection.
        run("PRAGMA cache_size=-16384");
        if (readOnly) run("PRAGMA query_only=1");
    }
    ~SqliteConnection() override {
        // Statements go first: sqlite3_close() refuses to close a handle that still has some.
        for (auto& [sql, stmt] : cache_)
            sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Statements without parameters or results (transaction control, pragmas).
    void run(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "unknown error";
            sqlite3_free(err);
            throw StorageError(std::string("SQLite: ") + msg + " in " + sql);
        }
    }

    Rows query(std::string_view sql, const Params& params) override {
        sqlite3_stmt* stmt = prepare(sql, params);
        Rows rows;
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                Row row;
                const int n = sqlite3_column_count(stmt);
                row.cells.reserve(n);
                for (int i = 0; i < n; ++i) {
                    switch (sqlite3_column_type(stmt, i)) {
                        case SQLITE_NULL:
                            row.cells.emplace_back(std::monostate{});
                            break;
                        case SQLITE_INTEGER:
                            row.cells.emplace_back(
                                static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
                            break;
                        // Other types, such as floats, are read as text. The text must be fetched
                        // before its length, since the fetch may convert the cell and change its
                        // size.
                        default: {
                            const auto* p =
                                reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                            int len = sqlite3_column_bytes(stmt, i);
                            row.cells.emplace_back(std::string(p ? p : "", len));
                        }
                    }
                }
                rows.push_back(std::move(row));
            } else if (rc == SQLITE_DONE) {
                break;
            } else {
                fail(stmt, rc);
            }
        }
        // The statement stays cached, so it is reset to end its read and unbound to free the
        // copied parameters.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rows;
    }

    std::int64_t execute(std::string_view sql, const Params& params) override {
        sqlite3_stmt* stmt = prepare(sql, params);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) fail(stmt, rc);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return sqlite3_changes64(db_);
    }

  private:
    // Returns a statement with its parameters bound, compiled once per distinct SQL text and kept
    // until the connection closes. Callers must reset it after stepping, as query(), execute() and
    // fail() do, because a statement in mid-run cannot be bound again.
    sqlite3_stmt* prepare(std::string_view sql, const Params& params) {
        std::string key(sql);
        auto it = cache_.find(key);
        sqlite3_stmt* stmt = nullptr;
        if (it == cache_.end()) {
            if (sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()),
                                   SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
                throw StorageError(std::string("SQLite prepare: ") + sqlite3_errmsg(db_));
            }
            cache_.emplace(std::move(key), stmt);
        } else {
            stmt = it->second;
        }
        // SQLite would silently read a placeholder left unbound as NULL.
        if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt)) {
            throw StorageError("SQLite: wrong number of parameters");
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int idx = static_cast<int>(i + 1);
            int rc;
            if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
                rc = sqlite3_bind_int64(stmt, idx, *n);
            } else if (const auto* s = std::get_if<std::string>(&params[i])) {
                // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on
                // how long `params` lives.
                rc = sqlite3_bind_text64(stmt, idx, s->data(), s->size(), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
            } else {
                rc = sqlite3_bind_null(stmt, idx);
            }
            if (rc != SQLITE_OK) throw StorageError("SQLite bind failed");
        }
        return stmt;
    }

    [[noreturn]] void fail(sqlite3_stmt* stmt, int rc) {
        // The message is copied before the reset, as later calls on the handle can replace it.
        std::string msg = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // Extended codes keep the primary code in the low byte: a unique violation is 2067, and
        // 2067 & 0xff is 19, SQLITE_CONSTRAINT.
        if ((rc & 0xff) == SQLITE_CONSTRAINT) throw ConstraintError(msg);
        throw StorageError("SQLite: " + msg);
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

class SqliteDatabase final : public Database {
  public:
    SqliteDatabase(const std::string& path, int readers) {
        // The writer first: it creates the file and switches it to WAL before readers open it.
        writer_ = std::make_unique<SqliteConnection>(path, false);
        // At least one reader even for zero or less; with an empty pool acquire() would block
        // forever.
        for (int i = 0; i < std::max(1, readers); ++i) {
            readers_.push_back(std::make_unique<SqliteConnection>(path, true));
            freeReaders_.add(readers_.back().get());
        }
        writerThread_ = std::thread([this] { writerLoop(); });
    }
    ~SqliteDatabase() override { close(); }

    std::string kind() const override { return "sqlite"; }

    void runRead(const std::function<void(Connection&)>& work) override {
        SqliteConnection* conn = acquireReader();
        // Set up before BEGIN, so the connection returns to the pool on every way out, and only
        // after the COMMIT or ROLLBACK has run.
        struct Release {
            SqliteDatabase* self;
            SqliteConnection* conn;
            ~Release() { self->releaseReader(conn); }
        } release{this, conn};
        conn->run("BEGIN");
        try {
            work(*conn);
        } catch (...) {
            conn->run("ROLLBACK");
            throw;
        }
        conn->run("COMMIT");
    }

    void runSingleRead(const std::function<void(Connection&)>& work) override {
        SqliteConnection* conn = acquireReader();
        struct Release {
            SqliteDatabase* self;
            SqliteConnection* conn;
            ~Release() { self->releaseReader(conn); }
        } release{this, conn};
        work(*conn);
    }

    // The job only points at `work`, which stays valid because this call blocks until the writer
    // has answered. `work` runs on the writer thread, so it must not call runWrite() itself: it
    // would wait for its own thread. Whatever it throws is rethrown here by get().
    void runWrite(const std::function<void(Connection&)>& work) override {
        Job job{&work, {}};
        // Taken before the job is moved into the queue, which leaves the local promise empty.
        std::future<void> done = job.result.get_future();
        {
            std::lock_guard lock(mutex_);
            if (closed_) throw StorageError("the database is closed");
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
        done.get();
    }

    void close() override {
        {
            std::lock_guard lock(mutex_);
            if (closed_) return;
            closed_ = true;
        }
        wake_.notify_all();
        // Returns once the writes already queued are committed or failed, so it must not be called
        // from inside a write.
        if (writerThread_.joinable()) writerThread_.join();
    }

  private:
    struct Job {
        const std::function<void(Connection&)>* work;
        std::promise<void> result;
    };

    SqliteConnection* acquireReader() { return freeReaders_.acquire(); }
    void releaseReader(SqliteConnection* c) { freeReaders_.release(c); }

    void writerLoop() {
        std::vector<Job> batch;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return closed_ || !queue_.empty(); });
                // Leaves only when closed and drained, so a job accepted before close() still gets
                // its answer.
                if (queue_.empty() && closed_) return;
                while (!queue_.empty() && batch.size() < kMaxBatch) {
                    batch.push_back(std::move(queue_.front()));
                    queue_.pop_front();
                }
            }
            // Runs without the lock, so callers can queue the next batch meanwhile.
            commitBatch(batch);
            batch.clear();
        }
    }

    // Runs every job of the batch in one transaction, each inside a savepoint, and commits once.
    void commitBatch(std::vector<Job>& batch) {
        // Outcomes are held back until after COMMIT, since before it no write is durable. If the
        // second of three jobs throws, the other two are still committed and only the second
        // caller gets the exception.
        std::vector<std::exception_ptr> errors(batch.size());
        try {
            // IMMEDIATE takes the write lock at once, so waiting for another process happens
            // before any job runs, not halfway through one.
            writer_->run("BEGIN IMMEDIATE");
        } catch (...) {
            for (auto& job : batch)
                job.result.set_exception(std::current_exception());
            return;
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            try {
                writer_->run("SAVEPOINT job");
                (*batch[i].work)(*writer_);
                writer_->run("RELEASE job");
            } catch (...) {
                errors[i] = std::current_exception();
                try {
                    writer_->run("ROLLBACK TO job");
                    // ROLLBACK TO undoes the job's changes but leaves the savepoint open; RELEASE
                    // removes it, so the next job starts at the outer level.
                    writer_->run("RELEASE job");
                } catch (const std::exception& e) {
                    spdlog::error("storage: rollback of a failed write failed: {}", e.what());
                }
            }
        }
        std::exception_ptr commitError;
        try {
            writer_->run("COMMIT");
        } catch (...) {
            commitError = std::current_exception();
            try {
                // A failed COMMIT can leave the transaction open, which would make the next BEGIN
                // fail. If SQLite has already rolled back, this errors harmlessly and the commit
                // error is the one reported.
                writer_->run("ROLLBACK");
            } catch (...) {
            }
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // A job's own error takes precedence over a commit failure, which goes to the jobs
            // that had succeeded.
            if (errors[i]) {
                batch[i].result.set_exception(errors[i]);
            } else if (commitError) {
                batch[i].result.set_exception(commitError);
            } else {
                batch[i].result.set_value();
            }
        }
    }

    // Used by the writer thread alone once the constructor has started it.
    std::unique_ptr<SqliteConnection> writer_;
    // Owns the readers; the pool below holds plain pointers to them.
    std::vector<std::unique_ptr<SqliteConnection>> readers_;
    FairPool<SqliteConnection> freeReaders_;  // lent in arrival order

    // Guards queue_ and closed_; wake_ signals a change in either.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool closed_ = false;
    std::thread writerThread_;
};

}  // namespace

std::unique_ptr<Database> openSqlite(const std::string& path, int readConnections) {
    return std::make_unique<SqliteDatabase>(path, readConnections);
}

}  // namespace server::storage
