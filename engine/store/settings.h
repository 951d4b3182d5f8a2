#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class SettingType { Int, Float, String };

// Index order matches SettingType.
using SettingValue = std::variant<std::int32_t, float, std::string>;

[[nodiscard]] inline SettingType settingTypeOf(const SettingValue& value) {
    return static_cast<SettingType>(value.index());
}
// "int", "float", "string".
[[nodiscard]] std::string_view settingTypeName(SettingType type);

// One stored key, as listed for the debug dump.
struct Setting {
    std::string key;
    SettingValue value;
};

// The stored-settings store: integers, floats and texts under string keys, one SQLite file
// (settings.db, write-ahead log) in the data folder. Reads and writes work on memory; flush()
// commits every change since the last flush in one durable transaction, and the destructor
// flushes too. A key holds one type at a time: setting another type replaces the value, and
// reading with the wrong type gives the default.
//
// A store file that is not a database, fails its integrity check or has a foreign schema is
// renamed aside with a time stamp (with its -wal and -shm files) and replaced by a fresh store;
// a file that cannot be opened at all (permissions, locked, disk) is left untouched and the
// settings live in memory for the session. Both are logged once; neither throws.
//
// Main thread only.
class Settings {
  public:
    static constexpr const char* kFileName = "settings.db";

    // The store in defaultDataDir().
    Settings();
    // The store in `folder`, created if missing.
    explicit Settings(const std::filesystem::path& folder);
    // A store without a file: flush() only forgets the change list. For tools and tests.
    struct InMemory {};
    explicit Settings(InMemory);
    ~Settings();

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    [[nodiscard]] std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    [[nodiscard]] float getFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // The same text written into `out`, whose buffer is reused (no allocation once it is big
    // enough).
    void readString(std::string_view key, std::string& out, std::string_view fallback = {}) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    [[nodiscard]] bool hasKey(std::string_view key) const;
    [[nodiscard]] std::optional<SettingType> typeOf(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Commits all changes since the last flush in one transaction (synchronous=FULL): once it
    // returns true they survive a crash or power loss. On failure the changes stay pending for
    // the next flush and false is returned. True at once when nothing changed.
    bool flush();
    [[nodiscard]] bool hasPendingChanges() const { return pending_; }

    // Every key with its value, sorted by key.
    [[nodiscard]] std::vector<Setting> listing() const;
    [[nodiscard]] std::size_t size() const { return live_; }

    // False when the settings only live in memory (by request, or the file could not be opened).
    [[nodiscard]] bool isPersistent() const { return db_ != nullptr; }
    [[nodiscard]] const std::filesystem::path& filePath() const { return path_; }
    // Where an unreadable store file was moved when this store opened; empty if none was.
    [[nodiscard]] const std::filesystem::path& setAsidePath() const { return setAside_; }

  private:
    // monostate marks a key deleted since the last flush (deleted from the file on flush).
    using Slot = std::variant<std::monostate, std::int32_t, float, std::string>;
    struct Entry {
        Slot value;
        bool dirty = false;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    // settings_open.cpp
    enum class OpenFailure { None, Unreadable, Unavailable };
    void open();
    OpenFailure openFile(std::string& reason);
    OpenFailure checkSchema(bool& fresh, std::string& reason);
    OpenFailure loadEntries(std::string& reason);
    bool moveAside(std::string& reason);
    void forgetEntries();
    void close();

    const Slot* find(std::string_view key) const;
    Entry& slotFor(std::string_view key);
    void assertOwner() const;
    bool writeChanges();

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path setAside_;
    Entries entries_;
    std::size_t live_ = 0;  // entries that are not deletion marks
    bool pending_ = false;
    bool clearFile_ = false;  // deleteAll() since the last flush
    bool memoryByRequest_ = false;
    bool flushFailing_ = false;
    std::thread::id owner_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

}  // namespace engine
