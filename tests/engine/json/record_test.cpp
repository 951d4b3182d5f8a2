/*
 * Checks how a C++ struct becomes JSON text and comes back. A record names its members in a fields
 * template, which hands each name and member to a visitor; json::write turns that list into
 * compact text, and json::read or json::readInto fills a record from text. Two kinds of trouble
 * are kept apart: malformed text, or a top level that is no object, fails the whole read, while a
 * member of the wrong type adds a warning and keeps its earlier value.
 */
#include "engine/json/record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

namespace json = engine::json;

// The game's player record: fourteen members whose JSON order is the declaration order.
struct PlayerData {
    bool IsTutorialDone = false;
    bool IsUITutorialDone = false;
    bool IsLeftHanded = false;
    int Berries = 0;
    int playerAge = 0;
    float HighestFans = 0;
    int SelectedPlayerIndex = 0;
    int MissionNumber = 0;
    bool isNightPortalUnloked = false;
    bool isSnowPortalUnloked = false;
    bool isHalloweenPortalUnloked = false;
    // The only flag that starts true, which lets a test tell a kept default from a member reset to
    // false.
    bool isChristmasPortalUnloked = true;
    std::vector<bool> HooflingLockStatus = std::vector<bool>(11, false);
    // The parentheses matter: this is three zeros, while std::vector<int>{3, 0} would be the two
    // elements 3 and 0.
    std::vector<int> PowerupLevels = std::vector<int>(3, 0);

    // Members are passed by reference, so the visitor can read or replace them. The strings are
    // the keys in the stored text; renaming one makes older text lose that member without a
    // warning, because unknown keys are ignored.
    template <class V>
    void fields(V& v) {
        v("IsTutorialDone", IsTutorialDone);
        v("IsUITutorialDone", IsUITutorialDone);
        v("IsLeftHanded", IsLeftHanded);
        v("Berries", Berries);
        v("playerAge", playerAge);
        v("HighestFans", HighestFans);
        v("SelectedPlayerIndex", SelectedPlayerIndex);
        v("MissionNumber", MissionNumber);
        v("isNightPortalUnloked", isNightPortalUnloked);
        v("isSnowPortalUnloked", isSnowPortalUnloked);
        v("isHalloweenPortalUnloked", isHalloweenPortalUnloked);
        v("isChristmasPortalUnloked", isChristmasPortalUnloked);
        v("HooflingLockStatus", HooflingLockStatus);
        v("PowerupLevels", PowerupLevels);
    }
};

// The fixed underlying type lets a Kind hold any int, so a stored number without an enumerator,
// such as 3, survives a read.
enum class Kind : int { None = 0, Fly = 7 };

struct Level {
    int level = 0;
    std::string pName;
    // The order of these calls sets the key order, not the order of the declarations: pName is
    // written before level.
    template <class V>
    void fields(V& v) {
        v("pName", pName);
        v("level", level);
    }
    // Needed by the round-trip test, which compares single levels as well as vectors and maps of
    // them.
    bool operator==(const Level&) const = default;
};

// Every supported member type once, plus nesting.
struct Everything {
    bool flag = false;
    int i32 = 0;
    std::int64_t i64 = 0;
    std::uint8_t small = 0;
    float f = 0;
    double d = 0;
    std::string text;
    Kind kind = Kind::None;
    std::vector<std::string> words;
    std::vector<float> floats;
    Level one;
    std::vector<Level> many;
    std::map<std::string, int> counts;
    std::map<std::string, Level> named;
    json::Json raw;

    template <class V>
    void fields(V& v) {
        v("flag", flag);
        v("i32", i32);
        v("i64", i64);
        v("small", small);
        v("f", f);
        v("d", d);
        v("text", text);
        v("kind", kind);
        v("words", words);
        v("floats", floats);
        v("one", one);
        v("many", many);
        v("counts", counts);
        v("named", named);
        v("raw", raw);
    }
};

TEST(JsonRecord, WritesMembersInDeclarationOrderCompactly) {
    PlayerData fresh;
    // One flag differs from the rest so that the expected text also shows which end of the list is
    // written first.
    fresh.HooflingLockStatus[0] = true;
    EXPECT_EQ(json::write(fresh),
              "{\"IsTutorialDone\":false,\"IsUITutorialDone\":false,\"IsLeftHanded\":false,"
              "\"Berries\":0,\"playerAge\":0,\"HighestFans\":0.0,\"SelectedPlayerIndex\":0,"
              "\"MissionNumber\":0,\"isNightPortalUnloked\":false,\"isSnowPortalUnloked\":false,"
              "\"isHalloweenPortalUnloked\":false,\"isChristmasPortalUnloked\":true,"
              "\"HooflingLockStatus\":[true,false,false,false,false,false,false,false,false,false,"
              "false],\"PowerupLevels\":[0,0,0]}");
}

// A float must be printed from its own precision: 0.1f widened to double would come out as
// 0.10000000149011612. Whole values keep a ".0", so 100 is written as 100.0 and still reads as a
// floating-point number.
TEST(JsonRecord, FloatsUseShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},     {1.5f, "1.5"},     {3.14159f, "3.14159"},      {12345.678f, "12345.678"},
        {100.0f, "100.0"}, {-0.25f, "-0.25"}, {16777216.0f, "16777216.0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(json::dump(json::floatValue(c.value)), c.text);
        // And it reads back to the very same float.
        PlayerData p;
        p.HighestFans = c.value;
        json::Warnings w;
        auto back = json::read<PlayerData>(json::write(p), w);
        ASSERT_TRUE(back.ok());
        // Exact equality is intended here, since the shortest form must still identify one single
        // float.
        EXPECT_EQ(back->HighestFans, c.value);
    }
    // JSON has no notation for infinity, so null stands in for it.
    EXPECT_EQ(json::dump(json::floatValue(std::numeric_limits<float>::infinity())), "null");
}

TEST(JsonRecord, RoundTripsEveryMemberType) {
    Everything e;
    e.flag = true;
    // The lowest int, written as a subtraction because 2147483648 does not fit in an int literal.
    e.i32 = -2147483647 - 1;
    e.i64 = 9007199254740993;  // beyond double precision: must stay an integer
    e.small = 255;
    e.f = 0.3f;
    e.d = 0.1;
    e.text = "Hoofling \"Zoë\" \\ ✨\n";
    e.kind = Kind::Fly;
    e.words = {"", "b", "ünï"};
    e.floats = {1.25f, -0.5f};
    // Brace initialisation follows the declaration order, level and then pName, which is the
    // reverse of the order in fields.
    e.one = {3, "magnet"};
    e.many = {{1, "fly"}, {2, "shield"}};
    e.counts = {{"a", 1}, {"b", -2}};
    e.named = {{"x", {4, "y"}}};
    e.raw = json::Json::parse(R"({"instanceID":0})");

    const std::string text = json::write(e);
    json::Warnings warnings;
    auto back = json::read<Everything>(text, warnings);
    ASSERT_TRUE(back.ok()) << back.error().message;
    // Every value above fits its member, including the limits such as 255 in the 8-bit one, so no
    // warning is due.
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(back->flag, e.flag);
    EXPECT_EQ(back->i32, e.i32);
    EXPECT_EQ(back->i64, e.i64);
    EXPECT_EQ(back->small, e.small);
    EXPECT_EQ(back->f, e.f);
    EXPECT_EQ(back->d, e.d);
    EXPECT_EQ(back->text, e.text);
    EXPECT_EQ(back->kind, e.kind);
    EXPECT_EQ(back->words, e.words);
    EXPECT_EQ(back->floats, e.floats);
    EXPECT_EQ(back->one, e.one);
    EXPECT_EQ(back->many, e.many);
    EXPECT_EQ(back->counts, e.counts);
    EXPECT_EQ(back->named, e.named);
    EXPECT_EQ(back->raw, e.raw);
    // Writing what was read gives the same text.
    EXPECT_EQ(json::write(*back), text);
    // An enum is stored as its number, so renumbering Kind would change the meaning of text
    // already written.
    EXPECT_NE(text.find("\"kind\":7"), std::string::npos);
    EXPECT_NE(text.find("Zoë"), std::string::npos) << "UTF-8 is written as is";
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndExtraMembersAreIgnored) {
    json::Warnings warnings;
    auto p = json::read<PlayerData>(
        R"({"Berries":250,"unknown":{"deep":[1,2]},"MissionNumber":4,"HooflingLockStatus":[true,true]})",
        warnings);
    ASSERT_TRUE(p.ok());
    // Neither the missing members nor the unknown one, with its nested content, counts as a
    // mismatch.
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(p->Berries, 250);
    EXPECT_EQ(p->MissionNumber, 4);
    EXPECT_TRUE(p->isChristmasPortalUnloked) << "absent member keeps the constructor value";
    EXPECT_EQ(p->PowerupLevels, std::vector<int>(3, 0));
    // The stored list replaces the default one instead of being merged into it: two flags come
    // back, not eleven. Code that indexes this list has to check its length after a read.
    EXPECT_EQ(p->HooflingLockStatus, (std::vector<bool>{true, true})) << "a list is read as stored";
}

TEST(JsonRecord, MismatchedMemberKeepsItsDefaultWithAWarning) {
    struct Case {
        const char* text;
        const char* warning;  // a part of the one warning expected
    };
    // Each text has one fault. 4294967296 is 2^32, a valid integer that is too large for int;
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38. For a list the
    // warning names the element at fault and also says that the whole list keeps its default.
    const Case cases[] = {
        {R"({"Berries":"lots"})", "Berries: expected an integer, found string"},
        {R"({"Berries":2.5})", "Berries: expected an integer, found number 2.5"},
        {R"({"Berries":4294967296})", "Berries: expected an integer, found out-of-range"},
        {R"({"IsLeftHanded":1})", "IsLeftHanded: expected a boolean, found number"},
        {R"({"HighestFans":true})", "HighestFans: expected a number, found boolean"},
        {R"({"HighestFans":1e300})", "HighestFans: expected a 32-bit float, found out-of-range"},
        {R"({"PowerupLevels":{"a":1}})", "PowerupLevels: expected an array, found object"},
        {R"({"PowerupLevels":[1,"x",3]})",
         "PowerupLevels[1]: expected an integer, found string; PowerupLevels keeps its default"},
        {R"({"HooflingLockStatus":null})", "HooflingLockStatus: expected an array, found null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        json::Warnings warnings;
        PlayerData p;
        // Differs from the constructor's 0, so the check below shows that readInto keeps what the
        // record already held and does not reset it.
        p.Berries = 9;
        ASSERT_TRUE(json::readInto(std::string_view(c.text), p, warnings).ok());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        const PlayerData defaults;
        EXPECT_EQ(p.Berries, 9);
        EXPECT_EQ(p.IsLeftHanded, defaults.IsLeftHanded);
        EXPECT_EQ(p.HighestFans, defaults.HighestFans);
        // For [1,"x",3] the good elements 1 and 3 are dropped too, as a list is taken whole or not
        // at all.
        EXPECT_EQ(p.PowerupLevels, defaults.PowerupLevels);
        EXPECT_EQ(p.HooflingLockStatus, defaults.HooflingLockStatus);
    }
}

// A nested record is read member by member, so one bad member costs only itself. Vectors and maps
// are all or nothing: the 7 in "many" also discards the valid level before it, and "two" discards
// the count for "a".
TEST(JsonRecord, OneBadMemberDoesNotSpoilTheOthers) {
    json::Warnings warnings;
    auto e = json::read<Everything>(
        R"({"i32":"x","text":"ok","one":{"pName":5,"level":2},"many":[{"level":1},7],
            "counts":{"a":1,"b":"two"},"kind":3.0,"small":256})",
        warnings);
    ASSERT_TRUE(e.ok());
    EXPECT_EQ(e->text, "ok");
    EXPECT_EQ(e->i32, 0);
    EXPECT_EQ(e->one.level, 2) << "the nested record's good member is read";
    EXPECT_EQ(e->one.pName, "") << "its bad member keeps its default";
    EXPECT_TRUE(e->many.empty());
    EXPECT_TRUE(e->counts.empty());
    EXPECT_EQ(static_cast<int>(e->kind), 3) << "a whole number written as 3.0 is accepted";
    EXPECT_EQ(e->small, 0);
    // Warnings follow the order of fields, not of the text: "small" comes last in the input but is
    // reported second.
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_NE(warnings[0].find("i32: expected an integer"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("small: expected a whole number >= 0, found out-of-range 256"),
              std::string::npos)
        << warnings[1];
    EXPECT_NE(warnings[2].find("one.pName: expected a string"), std::string::npos) << warnings[2];
    EXPECT_NE(warnings[3].find("many[1]: expected an object, found number"), std::string::npos)
        << warnings[3];
    EXPECT_NE(warnings[4].find("counts[\"b\"]: expected an integer"), std::string::npos)
        << warnings[4];
}

TEST(JsonRecord, MalformedTextIsAnErrorWithItsPosition) {
    struct Case {
        std::string text;
        std::size_t position;
    };
    // Positions are byte offsets from zero. In {"Berries":} the brace is byte 0, the key with its
    // quotes fills 1 to 9 and the colon is 10, so the unexpected brace is at 11. An input that
    // ends too early reports its length. The text with a zero byte needs the explicit length 8, or
    // the string would end at that byte.
    const Case cases[] = {
        {"", 0},
        {"{", 1},
        {R"({"Berries":})", 11},
        {R"({"Berries":1,})", 13},
        {R"({"Berries":01})", 12},
        {R"({'Berries':1})", 1},
        {R"({"Berries":1} trailing)", 16},  // the lexer stops inside the stray word
        {"{\"a\":\"\xff\"}", 6},
        {"{\"a\":\"unterminated}", 19},
        {std::string("{\"a\":1\0}", 8), 6},
        // 513 levels: '{' is the first, the 512th '[' the one too many.
        {"{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}", 5 + 511},
        // Brackets inside strings do not count.
        {"[\"[[[[\"," + std::string(512, '[') + std::string(512, ']') + "]", 8 + 511},
    };
    for (const Case& c : cases) {
        // Cut short because one of the cases is about 200,000 bytes long.
        SCOPED_TRACE(c.text.substr(0, 40));
        json::Warnings warnings;
        PlayerData p;
        p.Berries = 3;
        auto status = json::readInto(std::string_view(c.text), p, warnings);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().position, c.position) << status.error().message;
        EXPECT_NE(status.error().message.find("byte " + std::to_string(c.position)),
                  std::string::npos)
            << status.error().message;
        // In {"Berries":1,} a valid Berries comes before the error, so nothing may be stored until
        // the whole text has parsed.
        EXPECT_EQ(p.Berries, 3) << "a failed read leaves the record untouched";
        EXPECT_TRUE(warnings.empty());
    }
}

// These texts are valid JSON, but without an object there are no members to fall back on one by
// one, so the read fails instead of warning.
TEST(JsonRecord, TopLevelMustBeAnObject) {
    for (const char* text : {"[1,2]", "42", "\"text\"", "null", "true"}) {
        json::Warnings warnings;
        auto r = json::read<PlayerData>(text, warnings);
        ASSERT_FALSE(r.ok()) << text;
        EXPECT_NE(r.error().message.find("expected a JSON object"), std::string::npos);
    }
}

TEST(JsonRecord, InvalidUtf8InAStringIsReplacedWhenWriting) {
    Level l{1, std::string("bad\xff")};
    const std::string text = json::write(l);
    // The byte FF cannot occur in UTF-8 and becomes U+FFFD, encoded as EF BF BD. The reader
    // rejects a raw FF, so without the replacement the record could not be read back.
    EXPECT_EQ(text, "{\"pName\":\"bad\xEF\xBF\xBD\",\"level\":1}");
    json::Warnings w;
    EXPECT_TRUE(json::read<Level>(text, w).ok());
}

}  // namespace
