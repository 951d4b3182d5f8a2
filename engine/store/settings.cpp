/*
 * Keeps typed settings in a sorted map in memory and writes only the changed ones to SQLite. Reads
 * go through find(), which hides deletion marks, while the setters go through slotFor(), which
 * marks the entry dirty and the store pending. flush() passes the dirty entries to writeChanges()
 * and, once they are committed, drops the marks and flags. With no database open the same steps
 * run, minus the writing.
 */
#include "engine/store/settings.h"

#include <cassert>

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include "engine/store/data_dir.h"

namespace engine {

std::string_view settingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Int:
            return "int";
        case SettingType::Float:
            return "float";
        case SettingType::String:
            return "string";
    }
    return "unknown";
}

Settings::Settings() : Settings(defaultDataDir()) {}

Settings::Settings(const std::filesystem::path& folder)
    : folder_(folder), path_(folder / kFileName), owner_(std::this_thread::get_id()) {
    open();
}

Settings::Settings(InMemory) : memoryByRequest_(true), owner_(std::this_thread::get_id()) {}

Settings::~Settings() {
    // Must come before close(), which finalizes the statements that writing needs.
    flush();
    close();
}

// Compiled out when NDEBUG is defined, so release builds don't check the thread.
void Settings::assertOwner() const {
    assert(std::this_thread::get_id() == owner_ && "Settings is used from one thread only");
}

// Null for an absent key and for a deletion mark alike, so a deleted key reads as the fallback
// even before the flush. The pointer leads into the map's own entry and must not be kept once that
// entry may be erased.
const Settings::Slot* Settings::find(std::string_view key) const {
    assertOwner();
    auto it = entries_.find(key);
    if (it == entries_.end() || std::holds_alternative<std::monostate>(it->second.value)) {
        return nullptr;
    }
    return &it->second.value;
}

std::int32_t Settings::getInt(std::string_view key, std::int32_t fallback) const {
    const Slot* slot = find(key);
    const auto* v = slot ? std::get_if<std::int32_t>(slot) : nullptr;
    return v ? *v : fallback;
}

float Settings::getFloat(std::string_view key, float fallback) const {
    const Slot* slot = find(key);
    const auto* v = slot ? std::get_if<float>(slot) : nullptr;
    return v ? *v : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const Slot* slot = find(key);
    const auto* v = slot ? std::get_if<std::string>(slot) : nullptr;
    return v ? *v : std::string(fallback);
}

void Settings::readString(std::string_view key, std::string& out, std::string_view fallback) const {
    const Slot* slot = find(key);
    const auto* v = slot ? std::get_if<std::string>(slot) : nullptr;
    if (v)
        out.assign(*v);
    else
        out.assign(fallback);
}

bool Settings::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

std::optional<SettingType> Settings::typeOf(std::string_view key) const {
    const Slot* slot = find(key);
    if (!slot) return std::nullopt;
    // Slot has monostate at index 0, so its indexes sit one above SettingType: a float is index 2
    // and gives 1, Float. find() has already ruled out monostate, so the result can't be -1.
    return static_cast<SettingType>(slot->index() - 1);
}

// Finds or creates the entry and does the bookkeeping for a write. The caller must store a value
// at once: the key is already counted as live, yet an entry left as monostate would be flushed as
// a deletion.
Settings::Entry& Settings::slotFor(std::string_view key) {
    assertOwner();
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
    // Tested before the new value goes in: a new or deleted key raises the count, overwriting a
    // live one does not.
    if (std::holds_alternative<std::monostate>(it->second.value)) ++live_;
    it->second.dirty = true;
    pending_ = true;
    return it->second;
}

void Settings::setInt(std::string_view key, std::int32_t value) {
    slotFor(key).value = value;
}

void Settings::setFloat(std::string_view key, float value) {
    slotFor(key).value = value;
}

void Settings::setString(std::string_view key, std::string_view value) {
    Entry& entry = slotFor(key);
    // Reuses the held string's buffer when the key already holds text.
    if (auto* text = std::get_if<std::string>(&entry.value)) {
        text->assign(value);
    } else {
        entry.value.emplace<std::string>(value);
    }
}

void Settings::deleteKey(std::string_view key) {
    assertOwner();
    auto it = entries_.find(key);
    // A second delete stops here, so `live_` drops only once per key.
    if (it == entries_.end() || std::holds_alternative<std::monostate>(it->second.value)) return;
    // Kept as a mark until the flush removes the row from the file.
    it->second.value = std::monostate{};
    it->second.dirty = true;
    --live_;
    pending_ = true;
}

void Settings::deleteAll() {
    assertOwner();
    // No marks per key are needed, since `clearFile_` makes the next flush empty the whole table.
    // Keys set after this call are dirty and get written after that.
    entries_.clear();
    live_ = 0;
    clearFile_ = true;
    pending_ = true;
}

std::vector<Setting> Settings::listing() const {
    assertOwner();
    std::vector<Setting> out;
    out.reserve(live_);
    for (const auto& [key, entry] : entries_) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (!std::is_same_v<V, std::monostate>) out.push_back({key, v});
            },
            entry.value);
    }
    return out;
}

bool Settings::flush() {
    assertOwner();
    if (!pending_) return true;
    // Returns before any flag is cleared, so dirty entries and deletion marks are still there for
    // the next try.
    if (db_ && !writeChanges()) return false;
    // Committed (or nothing to commit to): forget the change list and the deletion marks.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (std::holds_alternative<std::monostate>(it->second.value)) {
            // erase() returns the following entry, so only the other branch advances.
            it = entries_.erase(it);
        } else {
            it->second.dirty = false;
            ++it;
        }
    }
    clearFile_ = false;
    pending_ = false;
    // A store that could not be opened keeps nothing: say so to callers that check.
    return db_ != nullptr || memoryByRequest_;
}

namespace {

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Resets and unbinds whatever the result, leaving the shared statement ready for the next entry
// and holding no pointers into the map.
bool step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

}  // namespace

bool Settings::writeChanges() {
    // IMMEDIATE takes the write lock up front, so a lock held elsewhere fails here, before any row
    // is touched.
    bool ok = exec(db_, "BEGIN IMMEDIATE");
    // Has to precede the loop, or it would wipe rows set since deleteAll().
    if (ok && clearFile_) ok = exec(db_, "DELETE FROM settings");
    for (auto it = entries_.begin(); ok && it != entries_.end(); ++it) {
        const auto& [key, entry] = *it;
        if (!entry.dirty) continue;
        sqlite3_stmt* stmt =
            std::holds_alternative<std::monostate>(entry.value) ? remove_ : upsert_;
        // SQLITE_STATIC means SQLite makes no copy: the key and text must stay unchanged until
        // step() clears the bindings.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (stmt == upsert_) {
            if (const auto* i = std::get_if<std::int32_t>(&entry.value)) {
                sqlite3_bind_text(stmt, 2, "int", 3, SQLITE_STATIC);
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (const auto* f = std::get_if<float>(&entry.value)) {
                // SQLite stores NaN as NULL; loading turns a NULL float back into NaN.
                sqlite3_bind_text(stmt, 2, "float", 5, SQLITE_STATIC);
                // Widening a float to double is exact, so a finite value loads back unchanged.
                sqlite3_bind_double(stmt, 3, *f);
            } else {
                const auto& s = std::get<std::string>(entry.value);
                sqlite3_bind_text(stmt, 2, "string", 6, SQLITE_STATIC);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        ok = step(stmt);
    }
    if (ok) ok = exec(db_, "COMMIT");
    if (!ok) {
        // Read before the rollback, which would replace the message.
        const std::string why = sqlite3_errmsg(db_);
        // Autocommit is off only while a transaction is open. After a failed BEGIN, or an error
        // where SQLite rolled back by itself, there is nothing to undo.
        if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
        // Logged when flushing starts to fail, not on every retry of a failing disk.
        if (!flushFailing_) {
            spdlog::error("Settings store {}: flush failed, changes kept in memory: {}",
                          path_.string(), why);
        }
        flushFailing_ = true;
        return false;
    }
    if (flushFailing_) spdlog::info("Settings store {}: flushing works again", path_.string());
    flushFailing_ = false;
    return true;
}

}  // namespace engine
