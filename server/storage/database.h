#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The storage interface: SQL over a connection, inside transactions the database runs. One SQL
// text serves both back ends: placeholders are written `?` (PostgreSQL's $n are made from them)
// and only the SQL both understand is used. Every value is bound, never pasted into SQL.

namespace server::storage {

// A bound value or a result cell: NULL, a 64-bit integer or text.
using Value = std::variant<std::monostate, std::int64_t, std::string>;

struct Row {
    std::vector<Value> cells;
    [[nodiscard]] bool isNull(std::size_t i) const;
    // Integer cell (text cells are parsed; NULL reads as 0).
    [[nodiscard]] std::int64_t integer(std::size_t i) const;
    // Text cell (integers are formatted; NULL reads as empty).
    [[nodiscard]] std::string text(std::size_t i) const;
};

using Rows = std::vector<Row>;
using Params = std::vector<Value>;

// A unique or primary-key constraint refused a write. Callers turn it into their own error.
class ConstraintError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The store failed (unreachable, disk full, ...). The request gets `unavailable`.
class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A connection inside a running transaction. Not shared between threads.
class Connection {
  public:
    virtual ~Connection() = default;
    // Runs a statement that returns rows.
    virtual Rows query(std::string_view sql, const Params& params = {}) = 0;
    // Runs a statement; returns the number of rows it changed.
    virtual std::int64_t execute(std::string_view sql, const Params& params = {}) = 0;

    // Runs query() and keeps the first row in `out`; false when there is none.
    bool queryOne(std::string_view sql, const Params& params, Row& out) {
        Rows rows = query(sql, params);
        if (rows.empty()) return false;
        out = std::move(rows.front());
        return true;
    }
};

class Database {
  public:
    virtual ~Database() = default;

    // "sqlite" or "postgresql".
    [[nodiscard]] virtual std::string kind() const = 0;

    // Runs `work` in a read transaction (a consistent snapshot).
    virtual void runRead(const std::function<void(Connection&)>& work) = 0;
    // Runs `work`, which issues exactly one read statement, without a transaction around it
    // (one statement is consistent by itself): a round trip less on PostgreSQL per call.
    virtual void runSingleRead(const std::function<void(Connection&)>& work) { runRead(work); }
    // Runs `work` in a write transaction. When it returns the transaction is durably committed;
    // when `work` throws, none of its writes happen and the exception reaches the caller.
    virtual void runWrite(const std::function<void(Connection&)>& work) = 0;

    // Stops accepting work after what is queued; idempotent.
    virtual void close() = 0;

    template <class F>
    auto read(F&& f) {
        using R = decltype(f(std::declval<Connection&>()));
        if constexpr (std::is_void_v<R>) {
            runRead([&](Connection& c) { f(c); });
        } else {
            R result{};
            runRead([&](Connection& c) { result = f(c); });
            return result;
        }
    }
    template <class F>
    auto readOne(F&& f) {
        using R = decltype(f(std::declval<Connection&>()));
        R result{};
        runSingleRead([&](Connection& c) { result = f(c); });
        return result;
    }
    template <class F>
    auto write(F&& f) {
        using R = decltype(f(std::declval<Connection&>()));
        if constexpr (std::is_void_v<R>) {
            runWrite([&](Connection& c) { f(c); });
        } else {
            R result{};
            runWrite([&](Connection& c) { result = f(c); });
            return result;
        }
    }
};

struct DatabaseOptions {
    // "sqlite:PATH", a plain file path (SQLite), or "postgresql://..." / "postgres://..." /
    // "host=... dbname=..." (a libpq connection string).
    std::string url;
    int readConnections = 8;  // SQLite readers / PostgreSQL pool size
};

// Opens the database and brings its schema to the latest version (creating it when new).
// Throws StorageError when it cannot.
[[nodiscard]] std::unique_ptr<Database> openDatabase(const DatabaseOptions& options);

// The schema version the server code expects.
[[nodiscard]] int latestSchemaVersion();

// The schema version stored in an open database.
[[nodiscard]] int storedSchemaVersion(Database& db);

}  // namespace server::storage
