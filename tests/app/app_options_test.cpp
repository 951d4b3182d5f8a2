/*
 * Checks how command line words become an Options value. A test hands its words to parse, which
 * puts a program name in front and returns the ParseResult while filling the Options. An unset
 * exitCode there means the program can go on. A set one means it should end, with 2 for bad input
 * and 0 for help, and message then holds the text to show.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes args by value so that the program name can be inserted without touching the caller's list.
// The name fills argv[0], which by convention is not an option.
app::ParseResult parse(std::vector<const char*> args, app::Options& out) {
    args.insert(args.begin(), "zoomaloo");
    return app::parseCommandLine(static_cast<int>(args.size()), args.data(), out);
}

TEST(AppOptions, DefaultsLeaveSeedAndEndTimeUnset) {
    app::Options o;
    const auto r = parse({}, o);
    EXPECT_FALSE(r.exitCode);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.until);
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_EQ(o.logLevel, spdlog::level::info);
}

TEST(AppOptions, ReadsEveryOption) {
    app::Options o;
    // Gives the options in one line, in both flag and value form. "WARN" in capitals has to match
    // the level warn, so the level name is read without regard to case.
    const auto r =
        parse({"--headless", "--data-dir", "d",      "--seed",       "0",
               "--until",    "2.5",        "--dump", "x.json",       "--record",
               "r.txt",      "--device",   "phone",  "--server",     "http://127.0.0.1:1",
               "--software", "--bot",      "--demo", "--fullscreen", "--log-level",
               "WARN"},
              o);
    ASSERT_FALSE(r.exitCode) << r.message;
    EXPECT_TRUE(o.headless && o.software && o.bot && o.demo && o.fullscreen);
    EXPECT_EQ(o.dataDir, "d");
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 0u);  // zero is a seed, not "unset"
    ASSERT_TRUE(o.until);
    EXPECT_DOUBLE_EQ(*o.until, 2.5);
    EXPECT_EQ(o.dump, "x.json");
    EXPECT_EQ(o.record, "r.txt");
    EXPECT_EQ(o.device, "phone");
    EXPECT_EQ(o.server, "http://127.0.0.1:1");
    EXPECT_EQ(o.logLevel, spdlog::level::warn);
}

TEST(AppOptions, DemoTakesAnOptionalSceneName) {
    struct Case {
        std::vector<const char*> args;
        bool demo;
        const char* name;
    };
    // The word after --demo is taken as a scene name unless it is an option itself: in "--demo
    // --headless" the name stays empty and both options count. The "=" form gives the same result
    // as a separate word.
    for (const Case& c : {Case{{}, false, ""}, Case{{"--demo"}, true, ""},
                          Case{{"--demo", "--headless"}, true, ""},
                          Case{{"--demo", "creatures"}, true, "creatures"},
                          Case{{"--demo=engine"}, true, "engine"}}) {
        app::Options o;
        const auto r = parse(c.args, o);
        ASSERT_FALSE(r.exitCode) << r.message;
        EXPECT_EQ(o.demo, c.demo);
        EXPECT_EQ(o.demoName, c.name);
    }
    // An unknown scene name is refused rather than ignored, and the message repeats it.
    app::Options o;
    const auto r = parse({"--demo", "dragons"}, o);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.message.find("dragons"), std::string::npos) << r.message;
}

TEST(AppOptions, BadOptionsGiveCodeTwoAndNameTheOption) {
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // The expected fragment is sometimes the option and sometimes the rejected value. "extra"
    // stands for a stray word that belongs to no option.
    for (const Case& c :
         {Case{{"--warp"}, "--warp"}, Case{{"--until", "-1"}, "--until"},
          Case{{"--until", "soon"}, "--until"}, Case{{"--device", "toaster"}, "toaster"},
          Case{{"--log-level", "loud"}, "loud"}, Case{{"--seed", "abc"}, "--seed"},
          Case{{"--script", "/no/such/file"}, "--script"}, Case{{"--font", "/no/font"}, "--font"},
          Case{{"--headless", "extra"}, "extra"}}) {
        app::Options o;
        const auto r = parse(c.args, o);
        // Has to be an ASSERT, since the next line dereferences exitCode.
        ASSERT_TRUE(r.exitCode) << c.mentions;
        EXPECT_EQ(*r.exitCode, 2);
        EXPECT_TRUE(r.isError);
        EXPECT_NE(r.message.find(c.mentions), std::string::npos) << r.message;
    }
}

TEST(AppOptions, HelpEndsWithCodeZero) {
    app::Options o;
    const auto r = parse({"--help"}, o);
    ASSERT_TRUE(r.exitCode);
    EXPECT_EQ(*r.exitCode, 0);
    EXPECT_FALSE(r.isError);
    EXPECT_NE(r.message.find("--headless"), std::string::npos);
}

TEST(AppOptions, TheInspectorAndDeveloperShortcutsNeedDebug) {
    app::Options plain;
    ASSERT_FALSE(parse({}, plain).exitCode);
    EXPECT_FALSE(plain.debug);
    app::Options dev;
    ASSERT_FALSE(parse({"--debug"}, dev).exitCode);
    EXPECT_TRUE(dev.debug);
}

}  // namespace
