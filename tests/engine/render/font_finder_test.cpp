/*
 * Checks which font file the search picks from a folder, whether an explicit path overrides it,
 * and that the machine running the tests has a usable font. The fixture builds a private folder
 * tree per process and deletes it afterwards.
 */
#include "engine/render/font_finder.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace engine {
namespace {

class FontFinderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ =
            std::filesystem::temp_directory_path() / ("zoo_fonts_" + std::to_string(::getpid()));
        // Clears anything left by an earlier process that had the same id.
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // Parent folders come first, as opening the file would fail without them. The content is no
    // real font, so these tests rely on the search not parsing it.
    void touch(const std::string& rel) {
        std::filesystem::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << "font";
    }
    FontSearch search() {
        FontSearch s;
        s.roots = {root_};
        return s;
    }
    std::filesystem::path root_;
};

// Files are added from least to most preferred, so each new one must change the answer.
TEST_F(FontFinderTest, PrefersQuicksandBoldThenOtherWeightsThenDejaVu) {
    EXPECT_TRUE(findFont(search()).empty());
    touch("dejavu/DejaVuSans.ttf");
    EXPECT_EQ(findFont(search()).filename(), "DejaVuSans.ttf");
    touch("dejavu/DejaVuSans-Bold.ttf");
    EXPECT_EQ(findFont(search()).filename(), "DejaVuSans-Bold.ttf");
    touch("quicksand/Quicksand-Regular.ttf");
    EXPECT_EQ(findFont(search()).filename(), "Quicksand-Regular.ttf");
    touch("quicksand/Quicksand-Bold.ttf");
    EXPECT_EQ(findFont(search()).filename(), "Quicksand-Bold.ttf");
    FontSearch regular = search();
    regular.bold = false;
    EXPECT_EQ(findFont(regular).filename(), "Quicksand-Regular.ttf");
}

TEST_F(FontFinderTest, OverrideWinsOnlyWhenItExists) {
    touch("dejavu/DejaVuSans.ttf");
    touch("mine/Round.ttf");
    FontSearch s = search();
    s.overridePath = root_ / "mine/Round.ttf";
    EXPECT_EQ(findFont(s), root_ / "mine/Round.ttf");
    // An override that does not exist is skipped and the normal search goes on.
    s.overridePath = root_ / "mine/Missing.ttf";
    EXPECT_EQ(findFont(s).filename(), "DejaVuSans.ttf");
}

TEST(FontFinder, FindsAnInstalledFont) {
    // The build machine has the Debian font packages the game depends on.
    const auto font = findFont();
    ASSERT_FALSE(font.empty());
    EXPECT_EQ(font.extension(), ".ttf");
}

}  // namespace
}  // namespace engine
