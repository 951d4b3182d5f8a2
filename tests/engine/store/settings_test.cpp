/*
 * Checks the settings store through its public calls: typed values, defaults, deletion, pending
 * changes and flushing, and what happens when the file cannot be reached or is locked. Tests that
 * concern saved data close the store and open the folder again, or look into the file through a
 * separate SQLite connection, because the store answers reads from unflushed changes too. Locks
 * are staged with a second connection in the same process. The last fixture tests how the data
 * folder is chosen from environment variables, which it puts back afterwards.
 */
#include "engine/store/settings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "engine/store/data_dir.h"
#include "tests/engine/store/temp_folder.h"

namespace {

using engine::Settings;
using engine::SettingType;

// GoogleTest builds a new fixture for each test, so no test sees another's folder. Within one test
// the folder persists, which the reopening checks depend on.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::log::Options options;
        options.console = false;
        engine::log::init(options);
    }
    engine::test::TempFolder dir_;
};

// Checks one key in a store both before and after a flush and reopen.
template <class Check>
void inMemoryAndAfterReopen(const std::filesystem::path& dir, auto write, Check check) {
    {
        // The inner scope closes this store before the next one opens, so the last check can pass
        // only with values read from disk.
        Settings s(dir);
        write(s);
        check(s);
        EXPECT_TRUE(s.flush());
        check(s);
    }
    Settings reopened(dir);
    EXPECT_TRUE(reopened.setAsidePath().empty());
    check(reopened);
}

TEST_F(SettingsTest, IntegersRoundTrip) {
    // All values go to the same key in the same folder, so from the second pass on this also tests
    // overwriting a saved value.
    for (std::int32_t v : {0, 1, -1, 5, std::numeric_limits<std::int32_t>::max(),
                           std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(v);
        inMemoryAndAfterReopen(
            dir_.path(), [&](Settings& s) { s.setInt("SpecialFireCountDB", v); },
            [&](const Settings& s) {
                // The fallback 77 is not among the tested values, so a lost key cannot pass for a
                // stored one.
                EXPECT_EQ(s.getInt("SpecialFireCountDB", 77), v);
                EXPECT_EQ(s.typeOf("SpecialFireCountDB"), SettingType::Int);
            });
    }
}

TEST_F(SettingsTest, FloatsRoundTripBitForBit) {
    // Covers the awkward ends of the range: 1e-38 is below the smallest normal float, -3.4e38 is
    // close to the lowest finite one, and SQLite turns a NaN bound as a plain REAL into NULL.
    const float values[] = {0.0f,
                            -0.0f,
                            0.8f,
                            1.0f / 3.0f,
                            1e-38f,
                            -3.4e38f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float v : values) {
        SCOPED_TRACE(v);
        inMemoryAndAfterReopen(
            dir_.path(), [&](Settings& s) { s.setFloat("Music", v); },
            [&](const Settings& s) {
                const float got = s.getFloat("Music", 5.0f);
                // NaN never equals itself, so it needs its own check.
                if (std::isnan(v)) {
                    EXPECT_TRUE(std::isnan(got));
                } else {
                    // 0.0f == -0.0f holds, so comparing values alone would miss a lost sign.
                    EXPECT_EQ(std::signbit(got), std::signbit(v));
                    EXPECT_EQ(got, v);
                }
            });
    }
}

TEST_F(SettingsTest, TextsRoundTripByteForByte) {
    // The explicit length 10 keeps the text after the embedded zero byte; built from the bare
    // literal, the string would stop after 3 characters. The quotes and SQL text would break a
    // statement that had values pasted into it.
    const std::string values[] = {"",
                                  "Hoofling",
                                  "Zoë 🦄 ✨ 日本語",
                                  std::string("nul\0inside", 10),
                                  "quote ' and \" and ; DROP TABLE settings; --",
                                  std::string(200000, 'x')};
    for (const std::string& v : values) {
        SCOPED_TRACE(v.substr(0, 40));
        inMemoryAndAfterReopen(
            dir_.path(), [&](Settings& s) { s.setString("PlayerName", v); },
            [&](const Settings& s) {
                // Needed for the empty text, which must count as a stored value rather than as an
                // absent key.
                EXPECT_TRUE(s.hasKey("PlayerName"));
                EXPECT_EQ(s.getString("PlayerName", "default"), v);
            });
    }
}

TEST_F(SettingsTest, UnicodeAndEmptyKeysAreKeys) {
    inMemoryAndAfterReopen(
        dir_.path(),
        [](Settings& s) {
            s.setInt("", 1);
            s.setInt("Today'sDate ✨", 2);
            s.setInt("Friend Score", 3);
        },
        [](const Settings& s) {
            EXPECT_EQ(s.getInt(""), 1);
            EXPECT_EQ(s.getInt("Today'sDate ✨"), 2);
            EXPECT_EQ(s.getInt("Friend Score"), 3);
            EXPECT_EQ(s.size(), 3u);
        });
}

TEST_F(SettingsTest, AbsentKeysGiveTheDefault) {
    Settings s(dir_.path());
    EXPECT_FALSE(s.hasKey("Fans"));
    EXPECT_EQ(s.getInt("Fans"), 0);
    EXPECT_EQ(s.getInt("AdsCount", 5), 5);
    EXPECT_EQ(s.getFloat("Sound", 1.0f), 1.0f);
    EXPECT_EQ(s.getString("PlayerName"), "");
    EXPECT_EQ(s.getString("PortalSequence", "0,1,2,3,4"), "0,1,2,3,4");
    // An absent key has no type at all, which differs from holding 0 or an empty text.
    EXPECT_EQ(s.typeOf("Fans"), std::nullopt);
}

TEST_F(SettingsTest, ReadStringAgreesWithGetStringAndOverwritesTheBuffer) {
    Settings s(Settings::InMemory{});
    s.setString("ObstacleSequence", "4,2,7,0,8,1,3,6,5");
    s.setInt("Fans", 12);
    s.setString("Empty", "");
    struct Case {
        const char* key;
        const char* fallback;
    };
    // Held text, absent key, a key holding another type, and text that is empty.
    for (const Case c : {Case{"ObstacleSequence", "x"}, Case{"Missing", "0,1,2"},
                         Case{"Fans", "fallback"}, Case{"Empty", "fallback"}}) {
        // Starts with 43 characters, so a readString that appended, or left an old tail behind a
        // shorter value, would fail the comparison.
        std::string out = "left over from before, longer than any value";
        s.readString(c.key, out, c.fallback);
        EXPECT_EQ(out, s.getString(c.key, c.fallback)) << c.key;
    }
}

TEST_F(SettingsTest, SettingAnotherTypeReplacesTheValue) {
    inMemoryAndAfterReopen(
        dir_.path(),
        [](Settings& s) {
            s.setInt("k", 4);
            s.setString("k", "four");
            s.setFloat("f", 1.5f);
            s.setInt("f", 2);
        },
        [](const Settings& s) {
            EXPECT_EQ(s.typeOf("k"), SettingType::String);
            EXPECT_EQ(s.getString("k"), "four");
            EXPECT_EQ(s.getInt("k", -1), -1) << "reading with the wrong type gives the default";
            EXPECT_EQ(s.getFloat("k", -1.0f), -1.0f);
            EXPECT_EQ(s.typeOf("f"), SettingType::Int);
            // No conversion between number types: f holds the int 2, yet reading it as a float
            // gives the fallback 9.0, not 2.0.
            EXPECT_EQ(s.getFloat("f", 9.0f), 9.0f);
            EXPECT_EQ(s.getInt("f"), 2);
            // Changing the type replaces the entry, so two keys set twice still count as two.
            EXPECT_EQ(s.size(), 2u);
        });
}

TEST_F(SettingsTest, DeleteKeyRemovesItForGood) {
    {
        Settings s(dir_.path());
        s.setInt("Berries", 10);
        s.setInt("Tutorial", 1);
        s.setString("gone-before-flush", "x");
        // Puts all three keys on disk, so the deletes below have to remove rows from the file and
        // not just from memory.
        s.flush();
        s.deleteKey("Berries");
        s.deleteKey("gone-before-flush");
        // Deleting an absent key does nothing; of the three keys set, one is left.
        s.deleteKey("never-there");
        EXPECT_FALSE(s.hasKey("Berries"));
        EXPECT_EQ(s.getInt("Berries", -1), -1);
        EXPECT_EQ(s.size(), 1u);
    }  // the destructor flushes
    Settings s(dir_.path());
    EXPECT_FALSE(s.hasKey("Berries"));
    EXPECT_FALSE(s.hasKey("gone-before-flush"));
    EXPECT_EQ(s.getInt("Tutorial"), 1);
    // Deleted then set again before a flush: the new value wins.
    s.deleteKey("Tutorial");
    // The delete and the new value are both pending for the same key, and the later call must
    // decide what the flush writes.
    s.setString("Tutorial", "again");
    s.flush();
    // Opens beside the store that is still alive, so it sees what the flush committed rather than
    // what a destructor saved.
    Settings again(dir_.path());
    EXPECT_EQ(again.getString("Tutorial"), "again");
}

TEST_F(SettingsTest, DeleteAllClearsFileAndMemoryButLaterSetsStay) {
    {
        Settings s(dir_.path());
        for (int i = 0; i < 20; ++i)
            s.setInt("key" + std::to_string(i), i);
        s.flush();
        // Leaves 20 saved rows to be cleared by the next flush. That flush also carries the new
        // key3, so the clearing must come before the write: in the other order key3 would be lost,
        // and without clearing the size would be 20.
        s.deleteAll();
        EXPECT_EQ(s.size(), 0u);
        EXPECT_FALSE(s.hasKey("key3"));
        s.setInt("key3", 33);
        s.flush();
    }
    Settings s(dir_.path());
    EXPECT_EQ(s.size(), 1u);
    EXPECT_EQ(s.getInt("key3"), 33);
}

TEST_F(SettingsTest, UnflushedWritesAreReadAtOnceAndPending) {
    Settings s(dir_.path());
    EXPECT_FALSE(s.hasPendingChanges());
    s.setInt("CurrentWord", 3);
    EXPECT_EQ(s.getInt("CurrentWord"), 3);
    EXPECT_TRUE(s.hasPendingChanges());
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.hasPendingChanges());
    EXPECT_TRUE(s.flush()) << "an empty flush succeeds";
}

TEST_F(SettingsTest, UnflushedWritesAreNotOnDiskYet) {
    Settings writer(dir_.path());
    writer.setInt("a", 1);
    writer.flush();
    writer.setInt("b", 2);
    // A second reader sees only the committed state.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_.path() / Settings::kFileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // group_concat joins all keys into one text, so a leaked second key would show up as a list of
    // two instead of "a".
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(key) FROM settings", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "a");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(SettingsTest, ListingShowsEveryKeyWithTypeSorted) {
    Settings s(dir_.path());
    s.setString("PlayerName", "Ann");
    s.setFloat("Music", 0.8f);
    s.setInt("AdsCount", 5);
    s.setInt("deleted", 1);
    s.deleteKey("deleted");
    const auto list = s.listing();
    // Set in the order PlayerName, Music, AdsCount, the keys come back sorted by name. The deleted
    // key does not appear even though nothing has been flushed.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].key, "AdsCount");
    EXPECT_EQ(engine::settingTypeOf(list[0].value), SettingType::Int);
    EXPECT_EQ(std::get<std::int32_t>(list[0].value), 5);
    EXPECT_EQ(list[1].key, "Music");
    EXPECT_EQ(engine::settingTypeName(engine::settingTypeOf(list[1].value)), "float");
    EXPECT_EQ(list[2].key, "PlayerName");
    EXPECT_EQ(std::get<std::string>(list[2].value), "Ann");
}

TEST_F(SettingsTest, UsesWriteAheadLogAndCreatesTheFolder) {
    const auto nested = dir_.path() / "a" / "b";
    {
        Settings s(nested);
        EXPECT_TRUE(s.isPersistent());
        EXPECT_EQ(s.filePath(), nested / "settings.db");
        s.setInt("x", 1);
        s.flush();
        // Must be checked while the store is open, because SQLite removes the log when the last
        // connection closes cleanly.
        EXPECT_TRUE(std::filesystem::exists(nested / "settings.db-wal"));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((nested / Settings::kFileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // WAL mode is recorded in the database file, so a new connection reports it without setting
    // it.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(SettingsTest, UnreachableFolderKeepsSettingsInMemory) {
    // A plain file where the folder should be: the folder cannot be created.
    const auto blocker = dir_.path() / "blocker";
    { std::ofstream(blocker) << "keep me"; }
    Settings s(blocker / "zoomaloo");
    EXPECT_FALSE(s.isPersistent());
    s.setInt("Berries", 3);
    EXPECT_EQ(s.getInt("Berries"), 3);
    // A store that has fallen back to memory still accepts changes, but its flush reports failure
    // so that callers can tell.
    EXPECT_FALSE(s.flush()) << "nothing was saved";
    const auto errors = engine::log::capturedErrors();
    // Taken after the flush, so the single error is the one from opening; the failed flush adds
    // none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("cannot be opened"), std::string::npos) << errors[0].text;
    std::ifstream in(blocker);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "keep me");
}

TEST_F(SettingsTest, LockedStoreIsLeftAloneNotSetAside) {
    {
        Settings s(dir_.path());
        s.setInt("Berries", 12);
    }
    // Another process holding the file exclusively.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_.path() / Settings::kFileName).c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone would still let readers in; the exclusive locking mode,
    // set before the file is first read, keeps them out as well.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        Settings s(dir_.path());
        EXPECT_FALSE(s.isPersistent());
        // A busy file is not a damaged one: moving it aside would take the data away from the
        // process using it.
        EXPECT_TRUE(s.setAsidePath().empty());
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode the lock outlives the COMMIT and goes when the connection closes,
    // so this must come before the store is opened again.
    sqlite3_close(other);
    Settings s(dir_.path());
    EXPECT_EQ(s.getInt("Berries"), 12) << "the locked store was not touched";
}

TEST_F(SettingsTest, FailedFlushKeepsChangesForTheNextFlush) {
    Settings s(dir_.path());
    s.setInt("Berries", 1);
    ASSERT_TRUE(s.flush());

    // Another writer holds the write lock past the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_.path() / Settings::kFileName).c_str(), &other), SQLITE_OK);
    // Takes the write lock but still allows reads, so the flush fails while the store itself stays
    // open and usable.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::log::clearCapture();
    s.setInt("Berries", 2);
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(s.hasPendingChanges());
    EXPECT_EQ(s.getInt("Berries"), 2);
    const auto errors = engine::log::capturedErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("flush failed"), std::string::npos) << errors[0].text;

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No setter is called again after the failure, so the value 2 read back below can come only
    // from the change that was kept.
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.hasPendingChanges());
    Settings reader(dir_.path());
    EXPECT_EQ(reader.getInt("Berries"), 2);
}

TEST_F(SettingsTest, InMemoryStoreNeedsNoFile) {
    Settings s(Settings::InMemory{});
    s.setString("k", "v");
    // Succeeds although there is no file: a store asked to live in memory has nothing left to
    // save, unlike one that fell back to memory.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.getString("k"), "v");
    EXPECT_FALSE(s.isPersistent());
}

// Environment variables belong to the whole process, so the old values are saved before and
// restored after each test; otherwise later tests would see the made-up folders.
class DataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        save("XDG_DATA_HOME", xdg_);
        save("HOME", home_);
    }
    void TearDown() override {
        restore("XDG_DATA_HOME", xdg_);
        restore("HOME", home_);
    }

  private:
    static void save(const char* name, std::optional<std::string>& into) {
        // Copies the text, since the pointer from getenv may become invalid once setenv changes
        // the variable. An unset variable leaves the optional empty.
        if (const char* v = std::getenv(name)) into = v;
    }
    static void restore(const char* name, const std::optional<std::string>& from) {
        if (from) {
            setenv(name, from->c_str(), 1);
        } else {
            // A variable that was unset must become unset again; setting it to empty text would be
            // a different state.
            unsetenv(name);
        }
    }
    std::optional<std::string> xdg_, home_;
};

TEST_F(DataDirTest, FollowsXdgDataHomeThenHome) {
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_DATA_HOME", "/data/ann", 1);
    EXPECT_EQ(engine::defaultDataDir(), std::filesystem::path("/data/ann/zoomaloo"));
    // Empty and relative values are both passed over, with the same result as an unset variable:
    // the folder under HOME.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(engine::defaultDataDir(), std::filesystem::path("/home/ann/.local/share/zoomaloo"));
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(engine::defaultDataDir(), std::filesystem::path("/home/ann/.local/share/zoomaloo"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::defaultDataDir(), std::filesystem::path("/home/ann/.local/share/zoomaloo"));
}

}  // namespace
