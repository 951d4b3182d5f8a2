/*
 * Checks what the UI puts on the screen by painting real frames in software and counting pixels
 * that stand out from a dark blue background. Each drawing test builds its widgets, draws a frame
 * and only then reads the widgets' screen rectangles and counts inside them. Text is also checked
 * by its count of texture builds, which tells a new layout from a mere repaint. The last test
 * needs no renderer: it looks at the points of the radial fill directly.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/demo/ui_demo.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "software_ui_fixture.h"

#ifndef ZOO_SOURCE_DIR
// Without a path from the build, the assets are looked up from the working directory.
#define ZOO_SOURCE_DIR "."
#endif

namespace engine {
namespace {

constexpr Color kBackground = Color::rgba8(20, 30, 60);

class UiDrawTest : public SoftwareUiFixture {
  protected:
    UiDrawTest() : SoftwareUiFixture(kBackground) {
        const auto berry = std::filesystem::path(ZOO_SOURCE_DIR) / "assets/art/pickups/berry.svg";
        // Registered only if the drawing is there, and before build() runs. The rich text test
        // refers to it by this key.
        if (std::filesystem::exists(berry))
            sprites_->add({"pickups/berry", berry, nullptr, {0.5f, 0.5f}});
        sprites_->build();
    }
    // Pixels inside `r` that differ clearly from the background.
    int inked(const SDL_FRect& r) const {
        const SDL_Color bg = toSdlColor(kBackground);
        return countPixels(r, [bg](SDL_Color c) {
            // The three channel differences are added up. White differs from the background by 235
            // + 225 + 195 = 655, so a smoothed letter edge counts from roughly a tenth of full
            // cover.
            return std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 60;
        });
    }
};

TEST_F(UiDrawTest, TextIsDrawnAndCachedUntilItChanges) {
    if (!ui.fonts().available()) GTEST_SKIP() << "no font installed";
    GameObject& canvas = ui::makeCanvas(world, "Canvas");
    Text& label = ui::makeText(canvas, "Label", "Zoomaloo 1,234", {{0.5f, 0.5f}, {}, {1000, 200}},
                               96, TextAnchor::MiddleCenter, Color::white());
    // An element without a graphic is the control: its area must stay plain background.
    GameObject& empty = ui::makeElement(canvas, "Empty", {{0, 0}, {150, 150}, {200, 200}});
    drawFrame();
    // A copy, taken after the first frame and used again at the end. It covers the 1000 x 200
    // units given to the label, which leaves room for either text.
    const SDL_FRect r = label.getComponent<RectTransform>()->screenRect();
    EXPECT_GT(inked(r), 500);
    EXPECT_EQ(inked(empty.getComponent<RectTransform>()->screenRect()), 0);
    EXPECT_EQ(label.textureBuilds(), 1);

    drawFrame();
    label.setAlpha(0.5f);  // a fade does not redraw the text
    drawFrame();
    // Three frames have been drawn by now, one of them at half alpha, all from the first texture.
    EXPECT_EQ(label.textureBuilds(), 1);
    label.setText("Zoomaloo 1,235");
    drawFrame();
    // One changed digit is enough to need a second texture.
    EXPECT_EQ(label.textureBuilds(), 2);
    label.setAlpha(0);
    drawFrame();
    EXPECT_EQ(inked(r), 0);
}

TEST_F(UiDrawTest, RichTextDrawsItsInlineSpriteAndColours) {
    if (!ui.fonts().available()) GTEST_SKIP() << "no font installed";
    GameObject& canvas = ui::makeCanvas(world, "Canvas");
    Text& banner = ui::makeText(
        canvas, "Banner", "<color=#FFFF00>Done</color>    <sprite index= 0>",
        {{0, 1}, {20, -20}, {1200, 200}, {0, 1}}, 120, TextAnchor::UpperLeft, Color::white());
    // No list of its own: the UI system's default list serves.
    ui.setDefaultSpriteList({"pickups/berry"});
    drawFrame();
    const SDL_FRect r = banner.getComponent<RectTransform>()->screenRect();
    const Vec2 size = banner.renderedSize();
    ASSERT_GT(size.x, 0);
    // The sprite sits after the text and spaces, at the end of the block.
    const float spriteSize = 120 * 720.0f / 1080.0f;
    // spriteSize is 80 pixels: 120 canvas units at 720 / 1080. The strip is the last 80 pixels of
    // the rendered width, measured from the rendered size because the element itself is wider than
    // its text.
    const SDL_FRect spriteArea{r.x + size.x - spriteSize, r.y, spriteSize, size.y};
    EXPECT_GT(inked(spriteArea), 200);
    // Yellow, not white: blue stays low where red and green are high.
    int yellow = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + size.y); ++y) {
        // Only the first third of the block is searched, where the coloured word stands, which
        // keeps the sprite at the other end out of the count. This loop does not clip as
        // countPixels() does, so the block has to lie on the screen.
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + size.x / 3); ++x) {
            const Uint32 p =
                static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
            Uint8 cr, cg, cb;
            SDL_GetRGB(p, surface_->format, &cr, &cg, &cb);
            if (cr > 200 && cg > 200 && cb < 100) ++yellow;
        }
    }
    EXPECT_GT(yellow, 100);
}

TEST_F(UiDrawTest, FilledImagesShowTheirShare) {
    GameObject& canvas = ui::makeCanvas(world, "Canvas");
    Image& bar = ui::makeImage(canvas, "Bar", {{0.5f, 0.5f}, {}, {600, 60}}, Color::white());
    bar.setType(Image::Type::Filled);
    bar.setFillMethod(Image::FillMethod::Horizontal);
    bar.setFillAmount(0.25f);
    drawFrame();
    const SDL_FRect r = bar.getComponent<RectTransform>()->screenRect();
    // Both areas keep 2 pixels away from the fill's border, so rounding there cannot decide the
    // test.
    const SDL_FRect leftQuarter{r.x + 2, r.y, r.w / 4 - 4, r.h};
    const SDL_FRect rest{r.x + r.w / 4 + 2, r.y, r.w * 3 / 4 - 4, r.h};
    // Every pixel has to be inked, not just some. At two thirds of a pixel per unit the bar is 400
    // x 40 pixels, so this area is 96 x 40 = 3840.
    EXPECT_EQ(inked(leftQuarter), static_cast<int>(leftQuarter.w) * static_cast<int>(r.h));
    EXPECT_EQ(inked(rest), 0);

    bar.setFillMethod(Image::FillMethod::Radial360);
    bar.setFillAmount(0.5f);  // from the bottom, clockwise: the left half
    bar.getComponent<RectTransform>()->setSizeDelta({300, 300});
    drawFrame();
    // Read again after the frame, since `r` still describes the old 600 x 60 bar.
    const SDL_FRect sq = bar.getComponent<RectTransform>()->screenRect();
    EXPECT_GT(inked({sq.x + 4, sq.y + 4, sq.w / 2 - 8, sq.h - 8}), 0);
    // The 4-pixel margins keep the dividing line down the middle out of both halves.
    EXPECT_EQ(inked({sq.x + sq.w / 2 + 4, sq.y + 4, sq.w / 2 - 8, sq.h - 8}), 0);
}

TEST_F(UiDrawTest, TheDemoScreenDraws) {
    GameObject& demo = demo::buildUiDemo(world);
    drawFrame();
    drawFrame();
    // Loose lower bounds: they catch a screen that stays largely empty and leave room for changes
    // to the demo's details.
    EXPECT_GT(ui.drawnLastFrame(), 40);
    EXPECT_GT(inked(demo.getComponent<RectTransform>()->screenRect()), 10000);
}

TEST(RadialFanTest, FollowsTheRectangle) {
    // Room for the centre, the start point, four corners and the end point, the seven that a full
    // turn gives.
    SDL_FPoint pts[7];
    const SDL_FRect r{0, 0, 100, 100};
    // An empty fill gives no points at all, not a fan without area.
    EXPECT_EQ(Image::radialFan(r, 0, 0, true, pts), 0);
    // A quarter from the bottom, clockwise (on screen): centre, bottom middle, bottom-left
    // corner, left middle.
    ASSERT_EQ(Image::radialFan(r, 0.25f, 0, true, pts), 4);
    // pts[0] is the centre. Screen y grows downwards, so the bottom edge is y = 100 and the
    // quarter runs from (50, 100) through the corner (0, 100) to (0, 50).
    EXPECT_NEAR(pts[1].x, 50, 1e-3f);
    EXPECT_NEAR(pts[1].y, 100, 1e-3f);
    EXPECT_NEAR(pts[2].x, 0, 1e-3f);
    EXPECT_NEAR(pts[2].y, 100, 1e-3f);
    EXPECT_NEAR(pts[3].x, 0, 1e-3f);
    EXPECT_NEAR(pts[3].y, 50, 1e-3f);
    // Full: all four corners.
    EXPECT_EQ(Image::radialFan(r, 1, 2, false, pts), 7);
}

}  // namespace
}  // namespace engine
