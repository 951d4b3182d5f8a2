#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A compact description of a run: "text" for plain runs, "[sprite N]" for sprites, with style
// marks: b, i, #RRGGBB, sN.
std::string describe(const RichText& t) {
    std::string out;
    for (const RichRun& r : t.runs) {
        if (!out.empty()) out += '|';
        if (r.kind == RichRun::Kind::Sprite) {
            out += "[sprite " + std::to_string(r.spriteIndex) + "]";
            continue;
        }
        std::string marks;
        if (r.style.bold) marks += 'b';
        if (r.style.italic) marks += 'i';
        if (r.style.hasColor) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "#%02X%02X%02X",
                          static_cast<int>(r.style.color.r * 255 + 0.5f),
                          static_cast<int>(r.style.color.g * 255 + 0.5f),
                          static_cast<int>(r.style.color.b * 255 + 0.5f));
            marks += buf;
        }
        if (r.style.size > 0) marks += "s" + std::to_string(static_cast<int>(r.style.size));
        out += std::string(t.runText(r));
        if (!marks.empty()) out += "{" + marks + "}";
    }
    return out;
}

struct Case {
    const char* input;
    const char* runs;
};

class RichTextTable : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTable, Parses) {
    RichText t;
    parseRichText(GetParam().input, t);
    EXPECT_EQ(describe(t), GetParam().runs) << "input: " << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTable,
    ::testing::Values(
        Case{"plain text", "plain text"}, Case{"", ""},
        // The mission banner: text, four spaces, then the inline icon (with and without space).
        Case{"Collect 50 berries    <sprite index= 0>", "Collect 50 berries    |[sprite 0]"},
        Case{"A<sprite index=3>B", "A|[sprite 3]|B"}, Case{"<sprite=2>", "[sprite 2]"},
        Case{"<sprite index=\"1\">", "[sprite 1]"},
        // The word hunt: collected letters in yellow.
        Case{"B<color=#FFFF00>E</color>RRY", "B|E{#FFFF00}|RRY"},
        Case{"<color=#FF000080>half</color>", "half{#FF0000}"},
        Case{"<color=yellow>y</color>", "y{#FFFF00}"},
        Case{"<b>bold</b> <i>it</i>", "bold{b}| |it{i}"},
        Case{"<size=48>big</size>small", "big{s48}|small"},
        // Nesting: inner styles add to outer ones and unwind in order.
        Case{"<color=#FF0000>r<b>rb<color=#00FF00>gb</color>rb</b>r</color>",
             "r{#FF0000}|rb{b#FF0000}|gb{b#00FF00}|rb{b#FF0000}|r{#FF0000}"},
        // Unclosed tags run to the end.
        Case{"<b>to the end", "to the end{b}"}, Case{"<color=#00FF00>green", "green{#00FF00}"},
        // Unknown or malformed tags stay as written; so do closers of tags never opened.
        Case{"<u>under</u>", "<u>under</u>"}, Case{"a < b and c > d", "a < b and c > d"},
        Case{"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"}, Case{"x</b>y", "x</b>y"},
        Case{"<sprite index=>", "<sprite index=>"}, Case{"<sprite index=-1>", "<sprite index=-1>"},
        Case{"1 <2> 3", "1 <2> 3"}, Case{"<<b>x</b>", "<|x{b}"}, Case{"tail <", "tail <"}));

TEST(RichTextTest, PlainModeKeepsTagsAsText) {
    RichText t;
    parseRichText("<b>x</b>", t, false);
    ASSERT_EQ(t.runs.size(), 1u);
    EXPECT_EQ(t.text, "<b>x</b>");
    EXPECT_FALSE(t.runs[0].style.bold);
}

TEST(RichTextTest, HtmlColors) {
    Color c;
    ASSERT_TRUE(parseHtmlColor("#FFFF00", c));
    EXPECT_EQ(c, (Color{1, 1, 0, 1}));
    ASSERT_TRUE(parseHtmlColor("#0000FF80", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    ASSERT_TRUE(parseHtmlColor("#F00", c));
    EXPECT_EQ(c, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(parseHtmlColor("#FFFF0", c));
    EXPECT_FALSE(parseHtmlColor("FFFF00", c));
    EXPECT_FALSE(parseHtmlColor("#FFFFFF0000", c));
    EXPECT_FALSE(parseHtmlColor("notacolour", c));
}

}  // namespace
}  // namespace engine
