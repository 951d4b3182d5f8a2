/*
 * Damages a settings store on disk in several ways and checks that opening it moves the bad file
 * aside unchanged, logs one error and starts an empty store in its place. Entries of the damage
 * table are functions that fill a fresh temporary folder; the parameterised test reads the bytes
 * first, then opens Settings and compares. The tests at the end cover milder input, such as an
 * empty file or single unreadable rows, where the store must stay in use.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "tests/engine/store/temp_folder.h"

namespace {

using engine::Settings;
namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Goes through SQLite directly, so a test can change the file without Settings knowing.
// sqlite3_open creates an absent file, which is how the foreign databases come into being.
void execSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store with enough rows to span many pages, checkpointed into the main file.
void writeBigStore(const fs::path& dir) {
    Settings s(dir);
    // 2000 values of 100 characters give at least 200,000 bytes, far past the 32,768 that
    // OverwrittenPages reaches.
    for (int i = 0; i < 2000; ++i)
        s.setString("key" + std::to_string(i), std::string(100, 'v'));
    s.flush();
}

fs::path storeFile(const fs::path& dir) {
    return dir / Settings::kFileName;
}

// The name becomes part of the test's name, so it must be unique and hold no spaces or dashes.
// apply gets the folder rather than the file, so it can also write the files SQLite keeps beside
// the database.
struct Damage {
    const char* name;
    std::function<void(const fs::path& dir)> apply;
};

class SettingsCorruptTest : public ::testing::TestWithParam<Damage> {
  protected:
    void SetUp() override {
        engine::log::Options options;
        options.console = false;
        engine::log::init(options);
    }
    engine::test::TempFolder dir_;
};

TEST_P(SettingsCorruptTest, UnreadableFileIsSetAsideAndAFreshStoreOpens) {
    GetParam().apply(dir_.path());
    const fs::path file = storeFile(dir_.path());
    // Read before Settings opens, because opening moves this file away and puts a new one under
    // its name.
    const std::string original = readFile(file);
    const fs::path wal(file.string() + "-wal");
    const bool hadWal = fs::exists(wal);
    const std::string originalWal = hadWal ? readFile(wal) : std::string();
    // Some damages open a Settings of their own first; clearing here makes the error count below
    // cover this open alone.
    engine::log::clearCapture();

    fs::path aside;
    {
        Settings s(dir_.path());
        ASSERT_TRUE(s.isPersistent());
        aside = s.setAsidePath();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), dir_.path());
        // rfind with position 0 can match at the start only, so this is a prefix test.
        EXPECT_EQ(aside.filename().string().rfind("settings.db.unreadable-", 0), 0u) << aside;

        // The old bytes are kept, byte for byte, with their log beside them.
        EXPECT_TRUE(readFile(aside) == original) << "the unreadable file is kept as it was";
        const fs::path asideWal(aside.string() + "-wal");
        EXPECT_EQ(fs::exists(asideWal), hadWal);
        if (hadWal) {
            EXPECT_TRUE(readFile(asideWal) == originalWal) << "and its log too";
        }
        EXPECT_FALSE(fs::exists(fs::path(file.string() + ".unreadable")));

        // One clear error line naming both paths.
        const auto errors = engine::log::capturedErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(file.string()), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find(aside.string()), std::string::npos) << errors[0].text;

        // A fresh, empty, working store.
        EXPECT_EQ(s.size(), 0u);
        s.setInt("Berries", 7);
        EXPECT_TRUE(s.flush());
    }
    // The first store is closed by now, so the value comes from disk, and an empty set-aside path
    // shows that the replacement file is itself readable.
    Settings reopened(dir_.path());
    EXPECT_TRUE(reopened.setAsidePath().empty());
    EXPECT_EQ(reopened.getInt("Berries"), 7);
}

// The same size and seed give the same bytes again, so a test can rebuild the expected content
// instead of keeping a copy.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(gen() & 0xff);
    return bytes;
}

const Damage kDamages[] = {
    {"RandomBytes", [](const fs::path& dir) { writeFile(storeFile(dir), randomBytes(8192, 1)); }},
    {"PlainText", [](const fs::path& dir) { writeFile(storeFile(dir), "PlayerData=oops\n"); }},
    {"TruncatedDatabase",
     [](const fs::path& dir) {
         writeBigStore(dir);
         // The header survives and still describes the full database, but the second half of its
         // pages is gone.
         fs::resize_file(storeFile(dir), fs::file_size(storeFile(dir)) / 2);
     }},
    {"CutInsideTheHeader",
     [](const fs::path& dir) {
         writeBigStore(dir);
         // An SQLite header takes 100 bytes, so 60 leave it incomplete.
         fs::resize_file(storeFile(dir), 60);
     }},
    {"OverwrittenPages",
     [](const fs::path& dir) {
         writeBigStore(dir);
         std::string bytes = readFile(storeFile(dir));
         const std::string noise = randomBytes(4096 * 3, 2);
         // Replaces bytes 20,480 to 32,767 with noise of equal length, so the header and the file
         // size stay as they were.
         bytes.replace(4096 * 5, noise.size(), noise);
         writeFile(storeFile(dir), bytes);
     }},
    {"ForeignDatabase",
     [](const fs::path& dir) {
         // A healthy database to SQLite itself; it has to be refused for what it contains.
         execSql(storeFile(dir),
                 "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT);"
                 "INSERT INTO users(name) VALUES('ann');");
     }},
    {"WrongColumns",
     [](const fs::path& dir) {
         // The table name fits, but it has two columns where a real store's rows take three
         // values.
         execSql(storeFile(dir),
                 "CREATE TABLE settings(key TEXT PRIMARY KEY, v BLOB);"
                 "PRAGMA application_id=1515147091; PRAGMA user_version=1;");
     }},
    {"NewerSchemaVersion",
     [](const fs::path& dir) {
         {
             Settings s(dir);
             s.setInt("Berries", 1);
         }
         execSql(storeFile(dir), "PRAGMA user_version=2;");
     }},
    {"WithItsWriteAheadLog",
     [](const fs::path& dir) {
         writeFile(storeFile(dir), randomBytes(4096, 3));
         writeFile(fs::path(storeFile(dir).string() + "-wal"), randomBytes(4096, 4));
         writeFile(fs::path(storeFile(dir).string() + "-shm"), randomBytes(32768, 5));
     }},
};

INSTANTIATE_TEST_SUITE_P(Damages, SettingsCorruptTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Borrows the temporary folder and log set-up. Its tests use TEST_F, so they run once rather than
// per damage, and must not call GetParam().
class SettingsEdgeFileTest : public SettingsCorruptTest {};

TEST_F(SettingsEdgeFileTest, EmptyFileIsAFreshStoreNotSetAside) {
    writeFile(storeFile(dir_.path()), "");
    Settings s(dir_.path());
    EXPECT_TRUE(s.isPersistent());
    EXPECT_TRUE(s.setAsidePath().empty());
    EXPECT_TRUE(engine::log::capturedErrors().empty());
}

TEST_F(SettingsEdgeFileTest, SecondSetAsideInTheSameSecondGetsItsOwnName) {
    writeFile(storeFile(dir_.path()), randomBytes(1000, 6));
    fs::path first, second;
    { first = Settings(dir_.path()).setAsidePath(); }
    // The temporary Settings above is already destroyed, so this overwrites a closed, fresh store.
    // A reused name would lose the first file's bytes, which the content checks below would show.
    writeFile(storeFile(dir_.path()), randomBytes(1000, 7));
    { second = Settings(dir_.path()).setAsidePath(); }
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_TRUE(readFile(first) == randomBytes(1000, 6));
    EXPECT_TRUE(readFile(second) == randomBytes(1000, 7));
}

TEST_F(SettingsEdgeFileTest, RowThatDoesNotFitItsTypeReadsAsAbsentAndStaysInTheFile) {
    {
        Settings s(dir_.path());
        s.setInt("good", 1);
    }
    // Three rows that cannot be read: text under an int type, a number above the 32-bit maximum of
    // 2,147,483,647, and a type called blob.
    execSql(storeFile(dir_.path()),
            "INSERT INTO settings VALUES('odd', 'int', 'not a number'),"
            "('huge', 'int', 9999999999), ('alien', 'blob', 1);");
    engine::log::clearCapture();
    {
        Settings s(dir_.path());
        EXPECT_TRUE(s.setAsidePath().empty()) << "one bad row does not throw the store away";
        EXPECT_EQ(s.getInt("good"), 1);
        EXPECT_FALSE(s.hasKey("odd"));
        EXPECT_FALSE(s.hasKey("huge"));
        EXPECT_EQ(engine::log::capturedErrors().size(), 2u) << "first row named, then a count";
        // Gives the destructor something to write, so the row count below also proves that saving
        // leaves unreadable rows alone: one good row plus three odd ones makes 4.
        s.setInt("good", 2);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile(dir_.path()).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 4);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace
