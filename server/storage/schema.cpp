#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "server/storage/database.h"
#include "server/storage/pg_database.h"
#include "server/storage/sqlite_database.h"
#include "server/storage/store_concurrency.h"

// The schema and its migrations. One list of versions for both back ends; the few words that
// differ between them are written as {TOKENS} and replaced per dialect.

namespace server::storage {
namespace {

// One step from the version before it to this one. The statements run in order, so a table must
// come before its indexes and the inserts that fill it.
struct Migration {
    int version;
    std::vector<const char*> statements;
};

const std::vector<Migration>& migrations() {
    static const std::vector<Migration> list{
        {1,
         {
             "CREATE TABLE accounts ("
             " id TEXT PRIMARY KEY, title_id TEXT NOT NULL, created_at BIGINT NOT NULL,"
             " display_name TEXT, display_name_key TEXT, avatar_url TEXT NOT NULL DEFAULT '')",
             "CREATE UNIQUE INDEX accounts_display_name ON accounts (title_id, display_name_key)",
             "CREATE TABLE identities ("
             " title_id TEXT NOT NULL, kind TEXT NOT NULL, external_id TEXT NOT NULL,"
             " account_id TEXT NOT NULL, linked_at BIGINT NOT NULL,"
             " PRIMARY KEY (title_id, kind, external_id))",
             "CREATE INDEX identities_account ON identities (account_id)",
             "CREATE TABLE sessions ("
             " ticket_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL, login_kind TEXT NOT NULL,"
             " login_id TEXT NOT NULL, created_at BIGINT NOT NULL, expires_at BIGINT NOT NULL)",
             "CREATE INDEX sessions_account ON sessions (account_id)",
             "CREATE TABLE social_links ("
             " account_id TEXT PRIMARY KEY, title_id TEXT NOT NULL, social_user_id TEXT NOT NULL,"
             " linked_at BIGINT NOT NULL)",
             "CREATE UNIQUE INDEX social_links_user ON social_links (title_id, social_user_id)",
             "CREATE TABLE user_data ("
             " account_id TEXT NOT NULL, data_key TEXT NOT NULL, value TEXT NOT NULL,"
             " size_bytes BIGINT NOT NULL, updated_at BIGINT NOT NULL,"
             " PRIMARY KEY (account_id, data_key))",
             "CREATE TABLE statistics ("
             " account_id TEXT NOT NULL, name TEXT NOT NULL, title_id TEXT NOT NULL,"
             " value BIGINT NOT NULL, reached_at BIGINT NOT NULL,"
             " PRIMARY KEY (account_id, name))",
             // The leaderboard order; positions are counted on it.
             "CREATE INDEX statistics_rank ON statistics"
             " (title_id, name, value DESC, reached_at, account_id)",
             "CREATE TABLE title_data ("
             " title_id TEXT NOT NULL, data_key TEXT NOT NULL, value TEXT NOT NULL,"
             " updated_at BIGINT NOT NULL, PRIMARY KEY (title_id, data_key))",
             "CREATE TABLE analytics_events ("
             " id {AUTO_ID}, title_id TEXT NOT NULL, account_id TEXT NOT NULL,"
             " name TEXT NOT NULL, param_name TEXT NOT NULL, param_text TEXT, param_int BIGINT,"
             " event_time BIGINT NOT NULL, received_at BIGINT NOT NULL)",
             "CREATE INDEX analytics_events_time ON analytics_events (received_at)",
             "CREATE TABLE reports ("
             " id TEXT PRIMARY KEY, title_id TEXT NOT NULL, account_id TEXT NOT NULL,"
             " created_at BIGINT NOT NULL, email TEXT NOT NULL, fields_json TEXT NOT NULL,"
             " dimensions_json TEXT NOT NULL)",
             "CREATE INDEX reports_created ON reports (created_at)",
             "CREATE TABLE report_attachments ("
             " report_id TEXT NOT NULL, ordinal BIGINT NOT NULL, name TEXT NOT NULL,"
             " file_name TEXT NOT NULL, content_type TEXT NOT NULL, size_bytes BIGINT NOT NULL,"
             " data_base64 TEXT NOT NULL, PRIMARY KEY (report_id, ordinal))",
             "CREATE TABLE social_users ("
             " id TEXT PRIMARY KEY, name TEXT NOT NULL, created_at BIGINT NOT NULL)",
             "CREATE TABLE social_friends ("
             " user_id TEXT NOT NULL, friend_id TEXT NOT NULL, created_at BIGINT NOT NULL,"
             " PRIMARY KEY (user_id, friend_id))",
             "CREATE TABLE social_tokens ("
             " token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, permissions TEXT NOT NULL,"
             " created_at BIGINT NOT NULL, expires_at BIGINT NOT NULL)",
             "CREATE TABLE social_scores ("
             " user_id TEXT PRIMARY KEY, score BIGINT NOT NULL, updated_at BIGINT NOT NULL)",
             "CREATE TABLE social_app_requests ("
             " id TEXT PRIMARY KEY, from_user_id TEXT NOT NULL, message TEXT NOT NULL,"
             " title TEXT NOT NULL, to_json TEXT NOT NULL, created_at BIGINT NOT NULL)",
             "CREATE TABLE social_shares ("
             " id TEXT PRIMARY KEY, user_id TEXT NOT NULL, url TEXT NOT NULL, title TEXT NOT NULL,"
             " description TEXT NOT NULL, image_url TEXT NOT NULL, created_at BIGINT NOT NULL)",
         }},
        {2,
         {
             // Players per value and per bucket of 1024 values: a position is the sum of the
             // buckets above, the values above in the player's bucket and the ties ahead, so
             // it costs about a thousand rows instead of one row per player ahead. Kept by the
             // statistics writes; checked and rebuilt at start (domain/rank_counts.cpp).
             "CREATE TABLE statistic_values ("
             " title_id TEXT NOT NULL, name TEXT NOT NULL, value BIGINT NOT NULL,"
             " players BIGINT NOT NULL, PRIMARY KEY (title_id, name, value))",
             "CREATE TABLE statistic_buckets ("
             " title_id TEXT NOT NULL, name TEXT NOT NULL, bucket BIGINT NOT NULL,"
             " players BIGINT NOT NULL, PRIMARY KEY (title_id, name, bucket))",
             "INSERT INTO statistic_values (title_id, name, value, players)"
             " SELECT title_id, name, value, COUNT(*) FROM statistics"
             " GROUP BY title_id, name, value",
             "INSERT INTO statistic_buckets (title_id, name, bucket, players)"
             " SELECT title_id, name, value / 1024, COUNT(*) FROM statistics"
             " GROUP BY title_id, name, value / 1024",
         }},
        {3,
         {
             // Buckets on three levels (256, 65536 and 16777216 values wide) instead of one:
             // a position then adds at most a few hundred count rows whatever the spread of
             // the values (domain/rank_counts.cpp).
             "CREATE TABLE statistic_levels ("
             " title_id TEXT NOT NULL, name TEXT NOT NULL, level BIGINT NOT NULL,"
             " bucket BIGINT NOT NULL, players BIGINT NOT NULL,"
             " PRIMARY KEY (title_id, name, level, bucket))",
             "INSERT INTO statistic_levels (title_id, name, level, bucket, players)"
             " SELECT title_id, name, 1, value / 256, COUNT(*) FROM statistics"
             " GROUP BY title_id, name, value / 256",
             "INSERT INTO statistic_levels (title_id, name, level, bucket, players)"
             " SELECT title_id, name, 2, value / 65536, COUNT(*) FROM statistics"
             " GROUP BY title_id, name, value / 65536",
             "INSERT INTO statistic_levels (title_id, name, level, bucket, players)"
             " SELECT title_id, name, 3, value / 16777216, COUNT(*) FROM statistics"
             " GROUP BY title_id, name, value / 16777216",
             "DROP TABLE statistic_buckets",
         }},
        {4,
         {
             // The social stand-in's test users sign in with a password (a salted hash; users
             // made before have none and cannot sign in until given one), through one-time
             // codes bound to the client, its redirect address and its PKCE challenge.
             "ALTER TABLE social_users ADD COLUMN password_hash TEXT NOT NULL DEFAULT ''",
             "CREATE TABLE social_auth_codes ("
             " code_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, client_id TEXT NOT NULL,"
             " redirect_uri TEXT NOT NULL, code_challenge TEXT NOT NULL,"
             " expires_at BIGINT NOT NULL)",
             // Display names are unique by their confusable skeleton too (names set before
             // have none until they are set again).
             "ALTER TABLE accounts ADD COLUMN display_name_skeleton TEXT",
             "CREATE UNIQUE INDEX accounts_display_name_skeleton ON accounts"
             " (title_id, display_name_skeleton)",
             // Use of the per-account quotas, one row per account, kind and time window.
             "CREATE TABLE quota_usage ("
             " account_id TEXT NOT NULL, kind TEXT NOT NULL, window_start BIGINT NOT NULL,"
             " used BIGINT NOT NULL, PRIMARY KEY (account_id, kind, window_start))",
         }},
        {5,
         {
             // Analytics user properties (the sign-up method), the last value per account.
             "CREATE TABLE analytics_user_properties ("
             " title_id TEXT NOT NULL, account_id TEXT NOT NULL, name TEXT NOT NULL,"
             " value TEXT NOT NULL, updated_at BIGINT NOT NULL,"
             " PRIMARY KEY (account_id, name))",
         }},
        {6,
         {
             // The client's id of an analytics event: a batch sent again (the client did not
             // hear that the first copy was taken) stores each event once.
             "ALTER TABLE analytics_events ADD COLUMN event_id TEXT",
             "CREATE UNIQUE INDEX analytics_events_event_id ON analytics_events"
             " (title_id, event_id)",
         }},
    };
    return list;
}

// Returns the statement with its token filled in for the back end; a statement without the token
// comes back unchanged. In version 1, "id {AUTO_ID}, title_id" becomes "id INTEGER PRIMARY KEY,
// title_id" on SQLite.
std::string dialect(const std::string& sql, bool postgres) {
    std::string out = sql;
    const std::string token = "{AUTO_ID}";
    // Both forms carry PRIMARY KEY, so the table definition must not name another one. In SQLite,
    // a column declared as exactly INTEGER PRIMARY KEY stands for the rowid and gets its number on
    // insert.
    const std::string replacement =
        postgres ? "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY" : "INTEGER PRIMARY KEY";
    // The search starts from the beginning each time, and it ends because the replacement doesn't
    // contain the token.
    for (auto pos = out.find(token); pos != std::string::npos; pos = out.find(token)) {
        out.replace(pos, token.size(), replacement);
    }
    return out;
}

// Needs the schema_version table to exist already.
int readVersion(Connection& c) {
    Row row;
    if (!c.queryOne("SELECT MAX(version) FROM schema_version", {}, row)) return 0;
    // MAX over an empty table still yields one row, holding NULL, which integer() turns into 0. A
    // new database therefore counts as version 0 and gets every migration.
    return static_cast<int>(row.integer(0));
}

// Safe to call on each start: a database at the latest version passes through without a schema
// change.
void migrate(Database& db) {
    // Must match the text PgDatabase::kind() returns; with any other value the SQLite wording is
    // used and no lock is taken.
    const bool postgres = db.kind() == "postgresql";
    // One transaction for all pending versions. Both back ends can roll back CREATE and DROP
    // TABLE, so a failing statement undoes the earlier ones as well. PostgreSQL may run this
    // lambda more than once, which is why it reads the version anew inside.
    db.write([&](Connection& c) {
        // SQLite needs no such lock, as its write transactions start with BEGIN IMMEDIATE, which
        // lets in one writer at a time. The PostgreSQL lock is freed by the end of the
        // transaction, whether it commits or not.
        if (postgres) {
            // Several servers may start at once against one database: one migrates, the
            // others wait here and then find the work done.
            c.query("SELECT pg_advisory_xact_lock(?)", {std::int64_t{0x5A00}});
        }
        c.execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        // Read after the lock is held, otherwise a server that had waited would act on the version
        // from before the other's migration.
        int current = readVersion(c);
        // An older server must not work on tables whose layout it doesn't know, so it stops here.
        if (current > latestSchemaVersion()) {
            throw StorageError("the database has schema version " + std::to_string(current) +
                               ", newer than this server's " +
                               std::to_string(latestSchemaVersion()));
        }
        for (const auto& m : migrations()) {
            // With version 1 stored, entry 1 is skipped and entries 2 and 3 run.
            if (m.version <= current) continue;
            for (const char* statement : m.statements)
                c.execute(dialect(statement, postgres));
            // Adds a row per version instead of updating one, which is why readVersion() asks for
            // the maximum. It commits together with the statements it vouches for.
            c.execute("INSERT INTO schema_version (version) VALUES (?)", {std::int64_t{m.version}});
            spdlog::info("storage: migrated the schema to version {}", m.version);
        }
    });
}

// rfind with position 0 can match only at the start, so the rest of a long string isn't searched.
bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

int latestSchemaVersion() {
    return migrations().back().version;
}

// Expects a database that openDatabase() has migrated, since the query fails without the
// schema_version table.
int storedSchemaVersion(Database& db) {
    return db.read([](Connection& c) { return readVersion(c); });
}

std::unique_ptr<Database> openDatabase(const DatabaseOptions& options) {
    const std::string& url = options.url;
    std::unique_ptr<Database> db;
    if (isPostgresUrl(url)) {
        db = openPostgres(url, options.readConnections);
    } else {
        std::string path = startsWith(url, "sqlite:") ? url.substr(7) : url;
        if (path.empty()) throw StorageError("no database path given");
        db = openSqlite(path, options.readConnections);
    }
    migrate(*db);
    return db;
}

}  // namespace server::storage
