/*
 * Checks the parser that turns script text into a list of timed commands, or refuses it with a
 * line number and a message. Two tables drive most of it: lines that must give exactly one
 * command, compared member by member, and lines that must be refused with a certain phrase. The
 * remaining tests cover what single lines cannot show: skipped lines, ordering by time, and
 * numbers that survive being written out and parsed again.
 */
#include "app/scenario/script.h"

#include <gtest/gtest.h>

namespace {

// One input line and the command expected from it. Split words go to args; rest holds text kept
// unsplit, which in this table only set-string and text fill.
struct GoodLine {
    const char* text;
    double time;
    const char* name;
    std::vector<std::string> args;
    const char* rest;
};

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, ParseIntoOneCommand) {
    const GoodLine& c = GetParam();
    app::Script script;
    app::ScriptError error;
    // Asserted, not just expected, as is the size below: commands[0] must not be read when the
    // list is empty.
    ASSERT_TRUE(app::parseScript(c.text, script, error)) << error.message;
    ASSERT_EQ(script.commands.size(), 1u);
    const auto& cmd = script.commands[0];
    EXPECT_DOUBLE_EQ(cmd.time, c.time);
    EXPECT_EQ(cmd.name, c.name);
    EXPECT_EQ(cmd.args, c.args);
    EXPECT_EQ(cmd.rest, c.rest);
    // Line numbers count from 1, and each text in the table is a single line.
    EXPECT_EQ(cmd.line, 1);
}

// Where a '#' starts a comment depends on the command: it cuts "tap   # jump" and the set-field
// line, but stays in the value of set-string and expect field and inside quotes. The value of
// expect field becomes one argument with its double and trailing spaces kept, so "00 : 30 " ends
// in a space. In that value backslash-n turns into a line break, a doubled backslash into one, and
// a closing carriage return is dropped. With nothing after the field name but a space, the value
// is an empty fifth argument. Times are read as decimals, so 1e1 is 10.
INSTANTIATE_TEST_SUITE_P(
    Script, GoodLines,
    ::testing::Values(
        GoodLine{"0 press", 0, "press", {}, ""},
        GoodLine{"1.5 release Back key", 1.5, "release", {"Back", "key"}, ""},
        GoodLine{"  2 tap   # jump", 2, "tap", {}, ""},
        GoodLine{"3 click Canvas/PlayButton", 3, "click", {"Canvas/PlayButton"}, ""},
        GoodLine{"4 call LevelManager PlayState", 4, "call", {"LevelManager", "PlayState"}, ""},
        GoodLine{"4 call Spawner Spawn 3 true", 4, "call", {"Spawner", "Spawn", "3", "true"}, ""},
        GoodLine{"0 set-int Berries -12", 0, "set-int", {"Berries", "-12"}, ""},
        GoodLine{"0 set-float Music 0.25", 0, "set-float", {"Music", "0.25"}, ""},
        GoodLine{
            "0 set-string Name Hoof  the # great", 0, "set-string", {"Name"}, "Hoof  the # great"},
        GoodLine{"0 set-string Empty", 0, "set-string", {"Empty"}, ""},
        GoodLine{"1 delete PlayerData", 1, "delete", {"PlayerData"}, ""},
        GoodLine{"9 dump out.json Player Canvas/Score",
                 9,
                 "dump",
                 {"out.json", "Player", "Canvas/Score"},
                 ""},
        GoodLine{"9 screenshot a.png", 9, "screenshot", {"a.png"}, ""},
        GoodLine{"10 quit", 10, "quit", {}, ""},
        GoodLine{"1 pointer 640 360.5 down", 1, "pointer", {"640", "360.5", "down"}, ""},
        GoodLine{"1 pointer 10 20 move 2", 1, "pointer", {"10", "20", "move", "2"}, ""},
        GoodLine{"1 key Space up", 1, "key", {"Space", "up"}, ""},
        GoodLine{"1 focus false", 1, "focus", {"false"}, ""},
        GoodLine{"1 wheel -1.5", 1, "wheel", {"-1.5"}, ""},
        GoodLine{"1 text hello world", 1, "text", {}, "hello world"},
        GoodLine{"1 expect store Berries 3", 1, "expect", {"store", "Berries", "3"}, ""},
        GoodLine{"5 set-field LevelManager LevelManager DistanceTraveled 995 # boss",
                 5,
                 "set-field",
                 {"LevelManager", "LevelManager", "DistanceTraveled", "995"},
                 ""},
        GoodLine{"1e1 quit", 10, "quit", {}, ""},
        // Quoted words keep spaces and '#'; a quote may stand inside a word.
        GoodLine{"1 click \"Play Button\"", 1, "click", {"Play Button"}, ""},
        GoodLine{"1 click \"Main Menu\"/Play", 1, "click", {"Main Menu/Play"}, ""},
        GoodLine{"1 call \"My Menu\":MenuManager Show \"a \\\"b\\\" # c\" 2",
                 1,
                 "call",
                 {"My Menu:MenuManager", "Show", "a \"b\" # c", "2"},
                 ""},
        GoodLine{"1 set-field \"Level Label\" Text text \"Level 2\"",
                 1,
                 "set-field",
                 {"Level Label", "Text", "text", "Level 2"},
                 ""},
        GoodLine{"1 click \"\"", 1, "click", {""}, ""},
        // expect field: VALUE is the rest of the line, byte for byte, \n a line break.
        GoodLine{"1 expect field Label Text text Unlocks After Level  8",
                 1,
                 "expect",
                 {"field", "Label", "Text", "text", "Unlocks After Level  8"},
                 ""},
        GoodLine{"1 expect field \"Timer Text\" Text text 00 : 30 ",
                 1,
                 "expect",
                 {"field", "Timer Text", "Text", "text", "00 : 30 "},
                 ""},
        GoodLine{"1 expect field L Text text a # \"b\\nc\\\\n\r",
                 1,
                 "expect",
                 {"field", "L", "Text", "text", "a # \"b\nc\\n"},
                 ""},
        GoodLine{
            "1 expect field L Text text ", 1, "expect", {"field", "L", "Text", "text", ""}, ""},
        GoodLine{"1 expect active \"Pause Menu\" false",
                 1,
                 "expect",
                 {"active", "Pause Menu", "false"},
                 ""},
        GoodLine{"1 expect position Hoofling -8.5,5 0.1",
                 1,
                 "expect",
                 {"position", "Hoofling", "-8.5,5", "0.1"},
                 ""},
        GoodLine{"1 expect position Hoofling [1,2,3]",
                 1,
                 "expect",
                 {"position", "Hoofling", "[1,2,3]"},
                 ""}));

// One faulty line and a phrase its message must contain. Matching a part leaves the rest of the
// wording free to change.
struct BadLine {
    const char* text;
    const char* mentions;  // a part of the message
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, AreRefusedWithTheLineNamed) {
    const BadLine& c = GetParam();
    app::Script script;
    app::ScriptError error;
    // A good first line, so the bad one is line 2.
    EXPECT_FALSE(app::parseScript(std::string("0 press\n") + c.text, script, error));
    EXPECT_EQ(error.line, 2);
    EXPECT_NE(error.message.find("line 2"), std::string::npos) << error.message;
    EXPECT_NE(error.message.find(c.mentions), std::string::npos) << error.message;
}

// Faults in a line are caught while parsing, before any command runs: bad times, unknown words,
// wrong argument counts and unreadable values. "nan" is refused as a time and as a coordinate
// although common number readers accept it. 99999999999 is all digits but too big for a 32-bit
// int, so it gets the same message as "many". An unquoted value of two words is answered with the
// quoted form to write instead. Columns count from 1: in the unfinished click line, "1 click "
// takes eight characters, so the quote is at column 9.
INSTANTIATE_TEST_SUITE_P(
    Script, BadLines,
    ::testing::Values(BadLine{"jump", "not a time"}, BadLine{"-1 press", "not a time"},
                      BadLine{"1s press", "not a time"}, BadLine{"nan press", "not a time"},
                      BadLine{"1 fly", "unknown command 'fly'"}, BadLine{"1", "unknown command ''"},
                      BadLine{"1 click", "needs 1"}, BadLine{"1 call LevelManager", "needs 2"},
                      BadLine{"1 set-int Berries many", "not a whole number"},
                      BadLine{"1 set-int Berries 99999999999", "not a whole number"},
                      BadLine{"1 set-float Music loud", "not a number"},
                      BadLine{"1 set-string", "needs a key"},
                      BadLine{"1 press Jump", "unknown action"},
                      BadLine{"1 press MainAction mouse", "unknown source"},
                      BadLine{"1 quit now", "no arguments"},
                      BadLine{"1 pointer 1 2 sideways", "not down, up or move"},
                      BadLine{"1 pointer x 2 down", "not a screen position"},
                      BadLine{"1 pointer 1 2 down 11", "not a pointer"},
                      BadLine{"1 key Space pressed", "not down or up"},
                      BadLine{"1 focus yes", "not true or false"},
                      BadLine{"1 text", "needs the text"},
                      BadLine{"1 expect colour red", "not scene, status"},
                      BadLine{"1 expect store Berries", "store KEY VALUE"},
                      BadLine{"1 set-field Run Tuning count", "needs 4"},
                      BadLine{"1 set-field Run Tuning count 1 2", "OBJECT COMPONENT FIELD VALUE"},
                      BadLine{"1 set-field Label Text text Hello there", "quoted, \"Hello there\""},
                      BadLine{"1 expect status Nonsense", "'Nonsense' is not a status"},
                      BadLine{"1 expect status Paused now", "needs one value"},
                      BadLine{"1 click \"Play Button", "unterminated quote (from column 9)"},
                      BadLine{"1 expect field \"Timer Text Text text 1", "unterminated quote"},
                      BadLine{"1 expect field Label Text text", "FIELD VALUE"},
                      BadLine{"1 expect active Menu", "active OBJECT true|false"},
                      BadLine{"1 expect active Menu yes", "'yes' is not true or false"},
                      BadLine{"1 expect position Menu", "position OBJECT x,y"},
                      BadLine{"1 expect position Menu 1", "'1' is not a vector x,y"},
                      BadLine{"1 expect position Menu 1,y", "'1,y' is not a vector x,y"},
                      BadLine{"1 expect position Menu 1,2,3,4", "not a vector"},
                      BadLine{"1 expect position Menu nan,2", "not a vector"},
                      BadLine{"1 expect position Menu 1,2 -1", "not a tolerance"},
                      BadLine{"1 expect position Menu 1,2 0.1 9", "position OBJECT x,y"}));

// Seven lines give four commands: two comments, one of them behind a tab, and a blank line are
// dropped. Sorting puts tap (0) first and quit (2) last. Press and release share time 1, and an
// unstable sort could release before pressing.
TEST(Script, CommentsAndBlankLinesAreSkippedAndTimesSortStably) {
    app::Script script;
    app::ScriptError error;
    ASSERT_TRUE(app::parseScript("# header\n\n2 quit\n1 press\n\t# indented\n1 release\n0 tap\n",
                                 script, error))
        << error.message;
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(script.commands[0].name, "tap");
    EXPECT_EQ(script.commands[1].name, "press");  // equal times keep the file's order
    EXPECT_EQ(script.commands[2].name, "release");
    EXPECT_EQ(script.commands[3].name, "quit");
    EXPECT_EQ(script.commands[1].line, 4);
}

TEST(Script, NumbersFormatToTextThatReadsBackExactly) {
    // The values include ones with no short decimal form, such as 1/60, and a very small one,
    // where a fixed number of decimals would lose digits.
    for (double v : {0.0, 1.0 / 60.0, 1.0000000521540642, 12345.678, 1e-7}) {
        app::Script script;
        app::ScriptError error;
        // The formatted number becomes the time of a quit line, so the script parser itself does
        // the reading back.
        ASSERT_TRUE(app::parseScript(app::formatNumber(v) + " quit", script, error));
        // Compared exactly, unlike the tolerant check in the table test, so losing even the last
        // bit fails.
        EXPECT_EQ(script.commands[0].time, v);
    }
    // Widened to double, 0.1f is about 0.10000000149, yet the text must be the short form that a
    // person would write for the float.
    EXPECT_EQ(app::formatNumber(0.1f), "0.1");
}

}  // namespace
