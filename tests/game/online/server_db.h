#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zoomaloo::testing {

// Reads the server's SQLite file directly (read-only, beside the running server): what really
// reached the store, not what the server answered.
class ServerDb {
  public:
    explicit ServerDb(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        if (db_) sqlite3_busy_timeout(db_, 5000);
    }
    ~ServerDb() { sqlite3_close(db_); }
    ServerDb(const ServerDb&) = delete;
    ServerDb& operator=(const ServerDb&) = delete;

    // Every row of `sql` with `args` bound in order, each column as text ("" for NULL).
    std::vector<std::vector<std::string>> rows(const std::string& sql,
                                               const std::vector<std::string>& args = {}) const {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
        for (std::size_t i = 0; i < args.size(); ++i)
            sqlite3_bind_text(st, static_cast<int>(i + 1), args[i].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* text = sqlite3_column_text(st, c);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        return out;
    }
    // The first column of the first row, or "" when there is none.
    std::string value(const std::string& sql, const std::vector<std::string>& args = {}) const {
        auto r = rows(sql, args);
        return r.empty() || r[0].empty() ? std::string{} : r[0][0];
    }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace zoomaloo::testing
