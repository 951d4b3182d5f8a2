// Opening the store file: validation, setting an unreadable file aside, loading into memory.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include "engine/store/settings.h"

namespace engine {

namespace {

// Marks our files, so a foreign database that happens to sit at the path is not taken as ours.
constexpr int kApplicationId = 0x5a4f4f53;  // "ZOOS"
constexpr int kSchemaVersion = 1;

// Codes that mean the bytes on disk are bad, as opposed to the file being out of reach.
bool isUnreadable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string describe(sqlite3* db, int rc) {
    std::string what = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return what + " (code " + std::to_string(rc) + ")";
}

// Runs a one-row query, leaving the first column as text in `out`.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return buf;
}

// A new or renamed file's name survives power loss only once its folder is synced as well.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
    return std::filesystem::path(p.string() + std::string(suffix));
}

}  // namespace

void Settings::open() {
    std::string reason;
    OpenFailure failure = openFile(reason);
    if (failure == OpenFailure::Unreadable) {
        close();
        std::string moveError;
        if (!moveAside(moveError)) {
            spdlog::error(
                "Settings store {} is unreadable ({}) and could not be moved aside ({}); it is "
                "left as it is and settings stay in memory this session",
                path_.string(), reason, moveError);
            forgetEntries();
            return;
        }
        spdlog::error(
            "Settings store {} is unreadable ({}); moved it to {} and started a fresh store",
            path_.string(), reason, setAside_.string());
        forgetEntries();
        failure = openFile(reason);
    }
    if (failure != OpenFailure::None) {
        close();
        forgetEntries();
        spdlog::error(
            "Settings store {} cannot be opened ({}); settings stay in memory this "
            "session and are not saved",
            path_.string(), reason);
    }
}

Settings::OpenFailure Settings::openFile(std::string& reason) {
    std::error_code ec;
    if (std::filesystem::create_directories(folder_, ec)) syncFolder(folder_.parent_path());
    if (ec) {
        reason = "cannot create folder " + folder_.string() + ": " + ec.message();
        return OpenFailure::Unavailable;
    }

    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](int code) {
        reason = describe(db_, code);
        return isUnreadable(code) ? OpenFailure::Unreadable : OpenFailure::Unavailable;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game holding the file gets a moment to finish its commit.
    sqlite3_busy_timeout(db_, 2000);
    // Until the file is known to be ours, closing must not checkpoint or delete its log: an
    // unreadable store is set aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string text;
    // The first read of the header: random bytes fail here with "not a database".
    rc = queryText(db_, "SELECT count(*) FROM sqlite_schema", text);
    if (rc == SQLITE_OK) rc = queryText(db_, "PRAGMA integrity_check(1)", text);
    if (rc != SQLITE_OK) return failed(rc);
    if (text != "ok") {
        reason = "integrity check failed: " + text;
        return OpenFailure::Unreadable;
    }

    bool fresh = false;
    if (OpenFailure f = checkSchema(fresh, reason); f != OpenFailure::None) return f;
    if (!fresh) {
        if (OpenFailure f = loadEntries(reason); f != OpenFailure::None) return f;
    }

    // WAL: a commit appends to the log, so a crash mid-commit never damages committed data.
    rc = queryText(db_, "PRAGMA journal_mode=WAL", text);
    if (rc != SQLITE_OK) return failed(rc);
    if (text != "wal") {
        spdlog::warn("Settings store {}: write-ahead log unavailable, using journal mode {}",
                     path_.string(), text);
    }
    // FULL syncs the log on every commit: a flushed write survives power loss, not only a crash.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);

    if (fresh) {
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
            "WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) +
            ";"
            "COMMIT;";
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed(rc);
        }
        syncFolder(folder_);
    }

    rc = sqlite3_prepare_v3(db_,
                            "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1,
                                SQLITE_PREPARE_PERSISTENT, &remove_, nullptr);
    }
    if (rc != SQLITE_OK) return failed(rc);
    // Ours and sound: closing may fold the log back into the file again.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenFailure::None;
}

Settings::OpenFailure Settings::checkSchema(bool& fresh, std::string& reason) {
    std::string tables, appId, version;
    int rc = queryText(db_, "SELECT group_concat(name, ',') FROM sqlite_schema", tables);
    if (rc == SQLITE_OK) rc = queryText(db_, "PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = queryText(db_, "PRAGMA user_version", version);
    std::string columns;
    if (rc == SQLITE_OK) {
        rc = queryText(db_, "SELECT group_concat(name, ',') FROM pragma_table_info('settings')",
                       columns);
    }
    if (rc != SQLITE_OK) {
        reason = describe(db_, rc);
        return isUnreadable(rc) ? OpenFailure::Unreadable : OpenFailure::Unavailable;
    }
    // A new (or zero-length) file: the schema is laid out once the journal mode is set.
    fresh = tables.empty();
    if (fresh) return OpenFailure::None;
    if (appId != std::to_string(kApplicationId) || version != std::to_string(kSchemaVersion) ||
        columns != "key,type,value") {
        reason = "not a settings store of this version (tables " + tables + ", application id " +
                 appId + ", version " + version + ")";
        return OpenFailure::Unreadable;
    }
    return OpenFailure::None;
}

void Settings::forgetEntries() {
    entries_.clear();
    live_ = 0;
}

Settings::OpenFailure Settings::loadEntries(std::string& reason) {
    forgetEntries();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &stmt, nullptr);
    int skipped = 0;
    if (rc == SQLITE_OK) rc = SQLITE_ROW;
    while (rc == SQLITE_ROW && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const std::string_view type = typeText ? typeText : "";
        const int storage = sqlite3_column_type(stmt, 2);
        Slot value;
        if (type == "int" && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                value = static_cast<std::int32_t>(v);
            }
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            value = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else if (type == "float" && storage == SQLITE_NULL) {
            value = std::numeric_limits<float>::quiet_NaN();
        } else if (type == "string" && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
            value = std::string(bytes ? bytes : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
        }
        if (std::holds_alternative<std::monostate>(value)) {
            // Left in the file untouched; the key reads as absent until the game sets it.
            if (skipped++ == 0) {
                spdlog::error(
                    "Settings store {}: key '{}' holds a value that does not fit its type "
                    "'{}'; it reads as absent",
                    path_.string(), key, type);
            }
            continue;
        }
        entries_.insert_or_assign(std::move(key), Entry{std::move(value), false});
        ++live_;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        reason = describe(db_, rc);
        return isUnreadable(rc) ? OpenFailure::Unreadable : OpenFailure::Unavailable;
    }
    if (skipped > 1) {
        spdlog::error("Settings store {}: {} keys in all read as absent", path_.string(), skipped);
    }
    return OpenFailure::None;
}

bool Settings::moveAside(std::string& reason) {
    const std::string stamp = ".unreadable-" + timeStamp();
    // Keeps "<aside>-wal" next to "<aside>", so the pair still opens together for inspection.
    std::filesystem::path aside = withSuffix(path_, stamp);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = withSuffix(path_, stamp + "-" + std::to_string(n));
    }
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    setAside_ = aside;
    for (const char* companion : {"-wal", "-shm"}) {
        const auto from = withSuffix(path_, companion);
        if (!std::filesystem::exists(from, ec)) continue;
        // Opening a store in WAL mode leaves an empty log behind; it holds nothing to keep.
        if (companion == std::string_view("-wal") && std::filesystem::file_size(from, ec) == 0) {
            std::filesystem::remove(from, ec);
            continue;
        }
        std::filesystem::rename(from, withSuffix(aside, companion), ec);
        if (ec) {
            // A stale log left here would be replayed into the fresh store: remove it instead.
            spdlog::warn("Settings store: could not move {} aside ({}), removing it", from.string(),
                         ec.message());
            std::filesystem::remove(from, ec);
        }
    }
    syncFolder(folder_);
    return true;
}

void Settings::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = nullptr;
    remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace engine
