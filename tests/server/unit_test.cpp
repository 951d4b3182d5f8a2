// Unit tests of the server's building blocks: text checks, encodings, rate limiter, the SQL
// placeholder rewrite, and the SQLite group commit keeping one failing write from undoing
// others.
#include <gtest/gtest.h>

#include <thread>

#include "server/core/crypto.h"
#include "server/core/text.h"
#include "server/http/connection_limits.h"
#include "server/http/rate_limiter.h"
#include "server/http/request.h"
#include "server/storage/database.h"
#include "server/storage/pg_database.h"
#include "tests/server/support/test_server.h"

namespace server {
namespace {

TEST(Text, DisplayNameRules) {
    EXPECT_FALSE(text::displayNameProblem("Hoofling").has_value());
    EXPECT_FALSE(text::displayNameProblem("Zoë_Ü-1.2").has_value());
    EXPECT_FALSE(text::displayNameProblem("two words").has_value());
    EXPECT_TRUE(text::displayNameProblem("ab").has_value());
    EXPECT_TRUE(text::displayNameProblem("a  b").has_value());
    EXPECT_TRUE(text::displayNameProblem("semi;colon").has_value());
    // 0xC3 opens a two-byte sequence, but 0x28 is '(' and not a continuation byte.
    EXPECT_TRUE(text::displayNameProblem("\xc3\x28zz").has_value());  // invalid UTF-8
    EXPECT_TRUE(text::displayNameProblem(std::string(26, 'a')).has_value());
    EXPECT_EQ(text::trim("  x y \t\n"), "x y");
    // Only ASCII letters are folded; the accented capital stays as it is.
    EXPECT_EQ(text::nameKey("AbC_É"), "abc_É");
    // Counts code points, not bytes: the name is 4 bytes long because its last letter takes two.
    EXPECT_EQ(text::utf8Length("Zoë"), 3u);
    EXPECT_FALSE(text::utf8Length("\xed\xa0\x80").has_value());  // surrogate
    EXPECT_FALSE(text::utf8Length("\xc0\xaf").has_value());      // overlong
}

TEST(Text, UrlsAndKeys) {
    EXPECT_TRUE(text::isHttpUrl("https://a.example/p?q=1", 100));
    EXPECT_FALSE(text::isHttpUrl("ftp://a", 100));
    EXPECT_FALSE(text::isHttpUrl("http://", 100));
    EXPECT_FALSE(text::isHttpUrl("http://a b", 100));
    EXPECT_TRUE(text::isKey("mission_data", 64));
    EXPECT_FALSE(text::isKey("TotalFans.x", 64, false));
}

TEST(Crypto, TokensAreLongRandomAndHashed) {
    const std::string a = newSecretToken();
    const std::string b = newSecretToken();
    // Each hex digit carries 4 bits, so 64 of them make the 256.
    EXPECT_EQ(a.size(), 64u);  // 256 bits
    EXPECT_NE(a, b);
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(newDecimalId(15).size(), 15u);
    EXPECT_TRUE(constantTimeEquals("same", "same"));
    EXPECT_FALSE(constantTimeEquals("same", "diff"));
}

TEST(Crypto, Base64RoundTripsAndRefusesJunk) {
    // Lengths 0 to 9 cover the empty input and every remainder modulo 3, and so each form of
    // padding.
    for (std::size_t n = 0; n < 10; ++n) {
        std::vector<std::uint8_t> data(n);
        // The values wrap around a byte, 250, 31, 68 and so on, mixing high and low bytes.
        for (std::size_t i = 0; i < n; ++i)
            data[i] = static_cast<std::uint8_t>(i * 37 + 250);
        auto back = base64Decode(base64Encode(data));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, data);
    }
    EXPECT_EQ(base64Encode({'M', 'a', 'n'}), "TWFu");
    EXPECT_FALSE(base64Decode("ab$d").has_value());
    // One character carries only 6 bits, too few for a byte.
    EXPECT_FALSE(base64Decode("a").has_value());
}

TEST(Text, LogSafeShowsControlAndHiddenCharactersAsHex) {
    // A backslash is doubled so that text already containing "\x0A" cannot be mistaken for an
    // escaped newline. The nul case passes its length, since the string would otherwise end at the
    // nul. U+0085, U+2028 and U+202E are valid UTF-8 but break lines or reverse the text, so they
    // are escaped, while ordinary accented and Cyrillic letters pass unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain /api/v1 text", "plain /api/v1 text"},
        {"a\nb", "a\\x0Ab"},
        {"a\r\n", "a\\x0D\\x0A"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"tab\t", "tab\\x09"},
        {"del\x7f", "del\\x7F"},
        {"back\\slash", "back\\\\slash"},
        {"\xC2\x85next line", "\\xC2\\x85next line"},
        {"line\xE2\x80\xA8sep", "line\\xE2\\x80\\xA8sep"},
        {"\xE2\x80\xAEoverride", "\\xE2\\x80\\xAEoverride"},
        {"bad \xFF\xFE utf8", "bad \\xFF\\xFE utf8"},
        {"caf\xC3\xA9 \xD0\x90nn", "caf\xC3\xA9 \xD0\x90nn"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(text::logSafe(in), out) << out;
}

TEST(Crypto, PasswordsAreSaltedAndChecked) {
    const std::string a = hashPassword("correct horse");
    // Equal passwords give different hashes, so a stored hash can only be checked through
    // verifyPassword, never by hashing again and comparing.
    EXPECT_NE(a, hashPassword("correct horse")) << "salted";
    EXPECT_EQ(a.find("correct"), std::string::npos);
    EXPECT_TRUE(verifyPassword("correct horse", a));
    for (const std::string& wrong :
         {std::string("correct horsE"), std::string(""), std::string("x")})
        EXPECT_FALSE(verifyPassword(wrong, a)) << wrong;
    // A malformed stored value must simply fail the check, without throwing, even when it starts
    // with the right scheme name.
    for (const std::string& junk : {std::string(""), std::string("pbkdf2-sha256$"),
                                    std::string("pbkdf2-sha256$0$aa$bb"), std::string("plain")})
        EXPECT_FALSE(verifyPassword("correct horse", junk)) << junk;
    // RFC 7636, appendix B.
    EXPECT_EQ(base64UrlSha256("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(Http, FormsAndPercentDecoding) {
    // Malformed escapes, "%zz" and the cut-off "%4", are kept literally instead of failing the
    // whole string.
    EXPECT_EQ(http::percentDecode("/a%20b%2Fc%zz%4", false), "/a b/c%zz%4");
    EXPECT_EQ(http::percentDecode("a+b", false), "a+b");
    EXPECT_EQ(http::percentDecode("a+b", true), "a b");
    const auto form = http::parseForm("a=1&b=x%3Dy+z&&flag&a=2");
    // The empty piece between the two '&' is dropped, while "flag" without '=' counts with an
    // empty value. Both "a" entries are kept and formValue returns the first. It also returns ""
    // for a missing name, so it cannot tell missing from empty.
    ASSERT_EQ(form.size(), 4u);
    EXPECT_EQ(http::formValue(form, "a"), "1");
    EXPECT_EQ(http::formValue(form, "b"), "x=y z");
    EXPECT_EQ(http::formValue(form, "flag"), "");
    EXPECT_EQ(http::formValue(form, "none"), "");
}

TEST(Http, ConnectionLimitsPerAddressAndInTotal) {
    using V = http::ConnectionLimits::Verdict;
    // At most 3 connections in total and 2 per address. Two from "a" and one from "b" fill the
    // server, so "c" is refused although it has none open; releasing one "a" makes room for it.
    http::ConnectionLimits limits(3, 2);
    EXPECT_EQ(limits.admit("a"), V::Admitted);
    EXPECT_EQ(limits.admit("a"), V::Admitted);
    EXPECT_EQ(limits.admit("a"), V::AddressFull);
    EXPECT_EQ(limits.admit("b"), V::Admitted);
    EXPECT_EQ(limits.admit("c"), V::ServerFull);
    limits.release("a");
    EXPECT_EQ(limits.admit("c"), V::Admitted);
    EXPECT_EQ(limits.open(), 3);
    // A per-address limit of 0 means none, so one address may use all 10 places, but the total
    // still holds.
    http::ConnectionLimits unlimited(10, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(unlimited.admit("proxy"), V::Admitted);
    EXPECT_EQ(unlimited.admit("proxy"), V::ServerFull);
}

TEST(RateLimiter, RefillsOverTime) {
    http::RateLimiter limiter(10, 2);  // 10/s, burst 2
    EXPECT_TRUE(limiter.allow("a", 0));
    EXPECT_TRUE(limiter.allow("a", 0));
    EXPECT_FALSE(limiter.allow("a", 0));
    EXPECT_TRUE(limiter.allow("b", 0));  // per client
    // The second argument is in milliseconds: 100 ms at 10 per second refills exactly one request,
    // so the next call at the same moment is refused.
    EXPECT_TRUE(limiter.allow("a", 100));
    EXPECT_FALSE(limiter.allow("a", 100));
    // A rate of 0 turns limiting off instead of refusing everything.
    http::RateLimiter off(0, 0);
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(off.allow("a", 0));
}

TEST(Storage, PlaceholdersBecomeNumberedOutsideQuotes) {
    // The question marks inside both kinds of quotes are neither replaced nor counted, so the last
    // one becomes $2 and not $4.
    EXPECT_EQ(storage::toDollarPlaceholders("SELECT ? , '?', \"a?\" WHERE x = ?"),
              "SELECT $1 , '?', \"a?\" WHERE x = $2");
}

TEST(Storage, OneFailingWriteInAGroupCommitDoesNotUndoTheOthers) {
    // Declared before db so that the database object is destroyed before the directory is removed.
    testing::TestStore store(testing::Store::Sqlite);
    auto db = storage::openDatabase({store.url(), 2});
    db->write([](storage::Connection& c) {
        c.execute("CREATE TABLE t (k TEXT PRIMARY KEY, v BIGINT NOT NULL)");
    });
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    // Forty threads write at once so that jobs can share a commit. Those with i divisible by 4 (0,
    // 4, ... 36) fail, which makes 10 failures and 30 surviving rows.
    for (int i = 0; i < 40; ++i) {
        // i is captured by value because the loop changes it while the threads run.
        writers.emplace_back([&, i] {
            try {
                db->write([&](storage::Connection& c) {
                    c.execute("INSERT INTO t (k, v) VALUES (?, ?)",
                              {"k" + std::to_string(i), std::int64_t{i}});
                    if (i % 4 == 0) {
                        // A duplicate key: this whole job must vanish, its first insert too.
                        c.execute("INSERT INTO t (k, v) VALUES (?, ?)",
                                  {"k" + std::to_string(i), std::int64_t{i}});
                    }
                });
            } catch (const storage::ConstraintError&) {
                // The error must reach the very writer whose job caused it; an innocent writer
                // sharing the commit would push the count above 10.
                ++failures;
            }
        });
    }
    // All writers must finish before failures and the table are read, or the counts would be
    // partial.
    for (auto& t : writers)
        t.join();
    EXPECT_EQ(failures.load(), 10);
    auto rows = db->read([](storage::Connection& c) { return c.query("SELECT COUNT(*) FROM t"); });
    EXPECT_EQ(rows[0].integer(0), 30);
    // The test runs no migration itself, so opening the database must have brought the schema up
    // to date.
    EXPECT_EQ(storage::storedSchemaVersion(*db), storage::latestSchemaVersion());
    db->close();
    // After close a write must throw, even an empty one, and not wait for a commit that cannot
    // come.
    EXPECT_THROW(db->write([](storage::Connection&) {}), storage::StorageError);
}

TEST(Storage, ReopeningAnExistingDatabaseKeepsItsData) {
    testing::TestStore store(testing::Store::Sqlite);
    {
        // The inner block destroys the first database before the second opens, so the row must
        // come from the file and not from memory. The insert also relies on openDatabase having
        // created title_data.
        auto db = storage::openDatabase({store.url(), 1});
        db->write([](storage::Connection& c) {
            c.execute(
                "INSERT INTO title_data (title_id, data_key, value, updated_at) VALUES "
                "('T', 'k', 'v', 1)");
        });
    }
    auto db = storage::openDatabase({store.url(), 1});
    auto rows = db->read([](storage::Connection& c) {
        return c.query("SELECT value FROM title_data WHERE data_key = 'k'");
    });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(0), "v");
}

TEST(Storage, AnUnreachablePostgresIsAClearError) {
    // libpq takes a host starting with '/' as a Unix socket directory, so this fails locally
    // without any network. The error must surface from openDatabase itself, not from the first
    // query.
    EXPECT_THROW(storage::openDatabase({"host=/nonexistent port=1 dbname=x connect_timeout=1", 1}),
                 storage::StorageError);
}

}  // namespace
}  // namespace server
