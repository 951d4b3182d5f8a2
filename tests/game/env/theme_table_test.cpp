// The theme table: the shipped file mirrors the built-in table; damaged files and rows fall back
// to the built-in sprites with one logged line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/log.h"
#include "game/env/change_bg.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// Two rows are equal when their names match and sprites() lists the same sprites in the same
// order.
bool same(const ChangeBGClass& a, const ChangeBGClass& b) {
    std::vector<std::string> x, y;
    a.sprites(x);
    b.sprites(y);
    return a.name == b.name && x == y;
}

class ThemeFile : public ::testing::Test {
  protected:
    ThemeFile() : game_("themes") { game_.boot(); }
    std::filesystem::path write(const std::string& text) {
        // The process id keeps test programs running side by side off each other's file. Within
        // one process every call overwrites the same file, so a table has to be loaded before the
        // next write.
        const auto p = std::filesystem::temp_directory_path() /
                       ("zoomaloo-themes-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(p) << text;
        return p;
    }
    int errors(const char* part) {
        int n = 0;
        for (const auto& l : engine::log::capturedErrors())
            n += l.text.find(part) != std::string::npos;
        return n;
    }
    testing::GameWorld game_;
};

TEST_F(ThemeFile, TheShippedFileHoldsTheBuiltInNineThemes) {
    const auto shipped = loadThemeTable(themeTableFile());
    const auto builtIn = defaultThemeTable();
    ASSERT_EQ(shipped.size(), 9u);
    ASSERT_EQ(builtIn.size(), 9u);
    for (std::size_t i = 0; i < shipped.size(); ++i)
        EXPECT_TRUE(same(shipped[i], builtIn[i])) << "theme " << i;
    // The order is part of the contract, because bgIndex picks rows by position: 0 to 4 are the
    // normal world's looks, then night 5, snow 6, halloween 7 and christmas 8.
    const char* names[] = {"normal", "golden", "sunset",    "autumn",   "blossom",
                           "night",  "snow",   "halloween", "christmas"};
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(shipped[i].name, names[i]);
    // Every world has art of its own for every layer; the normal world's five looks share
    // its platforms.
    EXPECT_EQ(shipped[5].Trees, "backgrounds/night_trees");
    EXPECT_EQ(shipped[8].mid_2_platform, "platforms/christmas_ground");
    EXPECT_EQ(shipped[3].mid_2_platform, "platforms/normal_ground");
    EXPECT_NE(shipped[3].background, shipped[0].background);
}

TEST_F(ThemeFile, DamagedFilesAndRowsFallBackToTheBuiltInSprites) {
    engine::log::clearCapture();
    EXPECT_TRUE(same(loadThemeTable(write("{ not json"))[6], defaultThemeTable()[6]));
    EXPECT_EQ(errors("built-in themes are used"), 1);
    EXPECT_EQ(loadThemeTable("/no/such/themes.json").size(), 9u);
    // Cleared again so that the count at the end covers only the table below.
    engine::log::clearCapture();
    // The first row has a number where a sprite name belongs, the second is no object, and the
    // other seven are absent. The result must still have nine rows, with the good members of the
    // first row kept.
    const auto table = loadThemeTable(write(
        R"({"themes":[{"name":"plain","background":"backgrounds/x_sky","Trees":7},"junk"]})"));
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table[0].name, "plain");
    EXPECT_EQ(table[0].background, "backgrounds/x_sky");
    EXPECT_EQ(table[0].Trees, "backgrounds/normal_trees") << "a member that is not text";
    EXPECT_TRUE(same(table[1], defaultThemeTable()[1])) << "a row that is not an object";
    EXPECT_EQ(errors("keep the built-in sprites"), 1) << "one line for all the problems";
}

}  // namespace
}  // namespace zoomaloo
