/*
 * Checks line breaking, piece positions and alignment with a fake measurer, so the expected
 * numbers can be worked out by hand and no font is needed. Markup goes through parseRichText,
 * whose runs and visible text layoutText then turns into lines and pieces. The helper lay() does
 * both steps and gathers the text of each line. The last test feeds random markup through the same
 * path and checks only rules that must hold for any input.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/ui/rich_text.h"

namespace engine {
namespace {

// Every byte is 10 pixels wide (20 in bold); lines are 1.2 × the size apart.
class FixedWidth final : public TextMeasurer {
  public:
    // Width follows the byte count, so a character of two UTF-8 bytes counts as 20 pixels, or 40
    // in bold.
    float measure(std::string_view s, bool bold, bool, int) override {
        return static_cast<float>(s.size()) * (bold ? 20.0f : 10.0f);
    }
    // At the 10 pixel size that lay() uses this gives 8, 2 and 12, which is why two lines are 24
    // high.
    FontMetrics metrics(bool, bool, int px) override {
        const auto p = static_cast<float>(px);
        return {p * 0.8f, p * 0.2f, p * 1.2f};
    }
};

struct Laid {
    RichText text;
    TextLayout layout;
    std::vector<std::string> lines;  // the visible text of each line
};

// Parses and lays out markup at 10 pixels; a width of 0 turns wrapping off. The line list is sized
// from the layout and not from the pieces, so a line without pieces still appears as an empty
// string. A sprite shows as "@".
Laid lay(std::string_view markup, float width, TextAnchor align = TextAnchor::UpperLeft) {
    Laid l;
    parseRichText(markup, l.text);
    FixedWidth m;
    TextLayoutOptions o;
    o.pixelSize = 10;
    o.maxWidth = width;
    o.alignment = align;
    layoutText(l.text, o, m, l.layout);
    l.lines.resize(l.layout.lines.size());
    for (const LaidPiece& p : l.layout.pieces)
        l.lines[static_cast<std::size_t>(p.line)] +=
            p.sprite ? std::string("@") : l.text.text.substr(p.start, p.length);
    return l;
}

TEST(TextLayoutTest, WrapsAtSpacesAndNewlines) {
    const Laid l = lay("one two three four", 100);
    // "one two three" would need 130 pixels, so the break comes before "three". "three four" is
    // exactly 100 and still fits: the limit itself is allowed.
    EXPECT_EQ(l.lines, (std::vector<std::string>{"one two ", "three four"}));
    EXPECT_FLOAT_EQ(l.layout.lines[0].width, 70);  // trailing blank not counted
    EXPECT_FLOAT_EQ(l.layout.width, 100);
    EXPECT_FLOAT_EQ(l.layout.height, 24);

    EXPECT_EQ(lay("YAY !!\nNew Portal Unlocked!", 0).lines,
              (std::vector<std::string>{"YAY !!", "New Portal Unlocked!"}));
    // A word wider than the line stays whole on a line of its own.
    EXPECT_EQ(lay("a verylongword b", 50).lines,
              (std::vector<std::string>{"a ", "verylongword ", "b"}));
    EXPECT_EQ(lay("", 100).lines.size(), 1u);  // an empty text still has a line (the caret's)
}

TEST(TextLayoutTest, StylesAndSpritesTakeTheirSpace) {
    // Bold letters are twice as wide; the sprite is one text height square.
    const Laid l = lay("ab<b>cd</b><sprite=0>", 0);
    ASSERT_EQ(l.layout.pieces.size(), 3u);
    // "ab" takes 20 pixels and the bold "cd" 40, so the sprite starts at 60; its own 10 make the
    // total 70.
    EXPECT_FLOAT_EQ(l.layout.pieces[1].x, 20);
    EXPECT_FLOAT_EQ(l.layout.pieces[2].x, 60);
    EXPECT_TRUE(l.layout.pieces[2].sprite);
    EXPECT_FLOAT_EQ(l.layout.width, 70);
}

TEST(TextLayoutTest, LinesAlignInsideTheBlock) {
    const Laid l = lay("aaaa\nbb", 0, TextAnchor::MiddleRight);
    // With no wrap width the block is as wide as its longest line, 40. The 20 pixel "bb" has 20 to
    // spare, all of it on the left when right-aligned and half of it when centred.
    EXPECT_FLOAT_EQ(l.layout.pieces[0].x, 0);
    EXPECT_FLOAT_EQ(l.layout.pieces[1].x, 20);
    const Laid c = lay("aaaa\nbb", 0, TextAnchor::LowerCenter);
    EXPECT_FLOAT_EQ(c.layout.pieces[1].x, 10);
}

// Random markup never breaks the parser or the layout, and the runs tile the visible text.
TEST(TextLayoutTest, RandomMarkupKeepsItsInvariants) {
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    const std::vector<std::string> bits = {"<b>",
                                           "</b>",
                                           "<i>",
                                           "</i>",
                                           "<color=#FF0000>",
                                           "</color>",
                                           "<size=20>",
                                           "</size>",
                                           "<sprite index= 0>",
                                           "<sprite=",
                                           "<",
                                           ">",
                                           "</",
                                           " ",
                                           "  ",
                                           "\n",
                                           "word",
                                           "é",
                                           "<u>",
                                           "x"};
    FixedWidth m;
    // Both results are reused across the rounds, so anything the parser or the layout fails to
    // clear from the round before shows up as a broken check.
    RichText text;
    TextLayout layout;
    for (int round = 0; round < 2000; ++round) {
        std::string s;
        const int n = static_cast<int>(rng() % 30);
        for (int i = 0; i < n; ++i)
            s += bits[rng() % bits.size()];
        parseRichText(s, text);
        // Text runs must follow each other without gap or overlap and end at the end of the text.
        // Sprites own no visible text and are skipped.
        std::uint32_t at = 0;
        for (const RichRun& r : text.runs) {
            if (r.kind == RichRun::Kind::Sprite) continue;
            ASSERT_EQ(r.start, at) << s;
            at += r.length;
        }
        ASSERT_EQ(at, text.text.size()) << s;
        TextLayoutOptions o;
        // The range 0 to 199 takes in unwrapped text as well as lines narrower than a single word.
        o.maxWidth = static_cast<float>(rng() % 200);
        layoutText(text, o, m, layout);
        for (const LaidPiece& p : layout.pieces) {
            ASSERT_LE(p.start + p.length, text.text.size()) << s;
            ASSERT_LT(static_cast<std::size_t>(p.line), layout.lines.size()) << s;
            ASSERT_GE(p.x, 0) << s;
        }
    }
}

}  // namespace
}  // namespace engine
