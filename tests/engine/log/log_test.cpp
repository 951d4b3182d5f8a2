/*
 * Checks the log module through spdlog's free functions, the way callers use it, and reads the
 * results back from an in-memory capture. log::init sets up the logger and an empty capture whose
 * numbering starts at zero, so it has to run before the first message; the fixture calls it for
 * each test, and some tests call it again with other options. The capture is a ring: it keeps the
 * latest lines, while their sequence numbers go on counting.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace log = engine::log;

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::Options options;
        options.console = false;
        // Small on purpose, so that a handful of messages is enough to overflow the ring.
        options.captureCapacity = 8;
        log::init(options);
    }
};

TEST_F(LogTest, CapturesTheGamesTextsExactlyWithTheirLevels) {
    const std::string record = R"({"IsTutorialDone":false})";
    // The record goes in as an argument because its braces would be taken for placeholders in a
    // format string.
    spdlog::error("Fresh save of this version \n{}", record);
    spdlog::info("Successfully updated user data");
    spdlog::warn("50% done");

    const auto lines = log::capturedLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Fresh save of this version \n" + record);
    EXPECT_EQ(lines[0].level, spdlog::level::err);
    EXPECT_EQ(lines[1].text, "Successfully updated user data");
    EXPECT_EQ(lines[1].level, spdlog::level::info);
    EXPECT_EQ(lines[2].text, "50% done");
    EXPECT_EQ(lines[2].sequence, 2u);
}

TEST_F(LogTest, ErrorsListsErrorAndCriticalOnly) {
    spdlog::debug("d");
    spdlog::info("i");
    spdlog::error("e");
    spdlog::warn("w");
    spdlog::critical("c");
    const auto errors = log::capturedErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].text, "e");
    EXPECT_EQ(errors[1].text, "c");
}

TEST_F(LogTest, ClearForgetsLinesButKeepsCounting) {
    spdlog::info("one");
    spdlog::info("two");
    log::clearCapture();
    EXPECT_TRUE(log::capturedLines().empty());
    spdlog::info("three");
    const auto lines = log::capturedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "three");
    // Lines "one" and "two" used numbers 0 and 1, and clearing does not give them back. The number
    // passed to linesSince is itself included, so 2 still finds this line and 3 finds none.
    EXPECT_EQ(lines[0].sequence, 2u);
    EXPECT_EQ(log::capture()->linesSince(2).size(), 1u);
    EXPECT_TRUE(log::capture()->linesSince(3).empty());
}

TEST_F(LogTest, RingKeepsTheMostRecentLines) {
    for (int i = 0; i < 20; ++i)
        spdlog::info("line {}", i);
    const auto lines = log::capturedLines();
    ASSERT_EQ(lines.size(), 8u);
    // Twenty lines in a ring of eight leave numbers 12 to 19.
    EXPECT_EQ(lines.front().text, "line 12");
    EXPECT_EQ(lines.back().text, "line 19");
    EXPECT_EQ(log::capture()->total(), 20u);
    // Numbers 5 to 19 would be fifteen lines, but only the eight still held can be returned.
    const auto since = log::capture()->linesSince(5);
    EXPECT_EQ(since.size(), 8u) << "lines dropped by the ring are gone";
}

TEST_F(LogTest, LevelsBelowTheCaptureLevelAreNotKept) {
    log::Options options;
    options.console = false;
    options.captureLevel = spdlog::level::warn;
    log::init(options);
    spdlog::info("quiet");
    spdlog::warn("loud");
    const auto lines = log::capturedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "loud");
}

TEST_F(LogTest, ManyThreadsLogWithoutLosingLines) {
    // Fresh options replace the fixture's capacity of 8, which could not hold the 2000 lines
    // written here.
    log::Options options;
    options.console = false;
    log::init(options);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                spdlog::info("t{} {}", t, i);
        });
    }
    // All writers must be finished before the capture is read, or the count could come up short.
    for (auto& th : threads)
        th.join();
    const auto lines = log::capturedLines();
    EXPECT_EQ(lines.size(), 2000u);
    // Number equal to index means no gap, no duplicate and storage in the order of numbering,
    // whichever thread wrote the line.
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i].sequence, i);
}

TEST_F(LogTest, WritesTheFileAndReportsOneThatCannotOpen) {
    // The process id keeps test runs that overlap on one machine out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("zoo-log-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "game.log";

    log::Options options;
    options.console = false;
    options.filePath = file.string();
    log::init(options);
    spdlog::info("to the file");
    // Output may still be buffered, so it is flushed before the file is read.
    log::flush();
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("to the file"), std::string::npos);

    // spdlog creates missing folders, so point it at a folder where a file is expected.
    options.filePath = (file / "x.log").string();
    log::init(options);
    const auto errors = log::capturedErrors();
    // The failure is reported through the new logger itself, so it lands in the capture, and
    // logging goes on without the file.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("could not be opened"), std::string::npos) << errors[0].text;
    spdlog::info("still logging");
    EXPECT_EQ(log::capturedLines().back().text, "still logging");
    std::filesystem::remove_all(dir);
}

TEST(LogLevels, ParseAndNameAgree) {
    EXPECT_EQ(log::parseLevel("WARNING"), spdlog::level::warn);
    EXPECT_EQ(log::parseLevel("warn"), spdlog::level::warn);
    EXPECT_EQ(log::parseLevel("Error"), spdlog::level::err);
    EXPECT_EQ(log::parseLevel("off"), spdlog::level::off);
    EXPECT_EQ(log::parseLevel("loud"), std::nullopt);
    // Every name that levelName gives must parse back to the same level; upper case and the short
    // form are covered above.
    for (auto l : {spdlog::level::trace, spdlog::level::debug, spdlog::level::info,
                   spdlog::level::warn, spdlog::level::err, spdlog::level::critical}) {
        EXPECT_EQ(log::parseLevel(log::levelName(l)), l);
    }
}

}  // namespace
