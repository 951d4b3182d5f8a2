/*
 * Checks how anchors, pivot, position and size become rectangles, first in canvas units with y up
 * and then in screen pixels with y down. The tests that use a UISystem set the screen size, build
 * elements under a canvas and call layout() before they read any rectangle; after a change to a
 * transform they call it again. The table and offset tests pass numbers straight to the static
 * RectTransform::layout and need no canvas.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

struct ScreenCase {
    int width, height;
    float match;
    float scale;  // expected pixels per canvas unit
};

class RectLayoutTest : public ::testing::TestWithParam<ScreenCase> {};

// "Anchored bottom-right, at (-55, 100)": the element's centre sits 55 units left of the
// right edge and 100 above the bottom, at every screen size.
TEST_P(RectLayoutTest, BottomRightAnchorKeepsItsOffsetFromTheCorner) {
    const ScreenCase c = GetParam();
    World world;
    auto& ui = world.addSystem<UISystem>(world);
    ui.setScreenSize(c.width, c.height);
    GameObject& canvas = ui::makeCanvas(world, "Canvas", 0, {1920, 1080}, c.match);
    GameObject& fire = ui::makeElement(canvas, "FireHolder", {{1, 0}, {-55, 100}, {100, 80}});
    ui.layout();

    const float s = canvas.getComponent<Canvas>()->scaleFactor();
    EXPECT_NEAR(s, c.scale, 1e-4f);
    // The canvas size is in units and shrinks as the scale grows, so the product must give the
    // screen back. At 1080 × 1920 with match 0 the scale is 0.5625 and the canvas is 1920 units
    // wide.
    const Vec2 size = canvas.getComponent<Canvas>()->size();
    EXPECT_NEAR(size.x * s, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(size.y * s, static_cast<float>(c.height), 1e-2f);

    const auto& rt = *fire.getComponent<RectTransform>();
    const UiRect r = rt.canvasRect();
    EXPECT_NEAR(r.center().x, size.x - 55, 1e-3f);
    EXPECT_NEAR(r.center().y, 100, 1e-3f);
    EXPECT_NEAR(r.w, 100, 1e-3f);
    // On screen: y down, scaled.
    const SDL_FRect& px = rt.screenRect();
    // The y axis flips here: at scale 1 on a 1080 pixel high screen, a centre 100 units above the
    // bottom lies at pixel row 980.
    EXPECT_NEAR(px.x + px.w / 2, static_cast<float>(c.width) - 55 * s, 1e-2f);
    EXPECT_NEAR(px.y + px.h / 2, static_cast<float>(c.height) - 100 * s, 1e-2f);
    EXPECT_NEAR(px.w, 100 * s, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RectLayoutTest,
    ::testing::Values(ScreenCase{1920, 1080, 0.5f, 1.0f}, ScreenCase{1280, 720, 0.5f, 2.0f / 3.0f},
                      ScreenCase{1280, 720, 1.0f, 2.0f / 3.0f},
                      // Portrait: match 0.5 balances the narrow width against the tall height.
                      ScreenCase{1080, 1920, 0.5f, 1.0f}, ScreenCase{1080, 1920, 0.0f, 0.5625f},
                      ScreenCase{1080, 1920, 1.0f, 1920.0f / 1080.0f}));

TEST(RectTransformTest, LayoutTable) {
    const UiRect parent{0, 0, 400, 200};
    struct Case {
        Vec2 aMin, aMax, pivot, pos, size;
        UiRect want;
    };
    // Second row: the anchor is the parent's top-left corner (0, 200), the pivot is the element's
    // own, so its top is at 190 and its bottom at 140. Third row: stretched anchors span 400 ×
    // 200, and a size of -20 shrinks that to 380 × 180.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {10, 140, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 380, 180}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 60}, {0, 110, 400, 60}},
        {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}, {355, 5, 40, 40}},
    };
    for (const Case& c : cases) {
        const UiRect r = RectTransform::layout(parent, c.aMin, c.aMax, c.pivot, c.pos, c.size);
        EXPECT_FLOAT_EQ(r.x, c.want.x);
        EXPECT_FLOAT_EQ(r.y, c.want.y);
        EXPECT_FLOAT_EQ(r.w, c.want.w);
        EXPECT_FLOAT_EQ(r.h, c.want.h);
    }
}

TEST(RectTransformTest, NestedStretchAndScaleAboutThePivot) {
    World world;
    auto& ui = world.addSystem<UISystem>(world);
    ui.setScreenSize(1920, 1080);
    GameObject& canvas = ui::makeCanvas(world, "Canvas");
    GameObject& panel = ui::makeElement(canvas, "Panel", {{0, 1}, {20, -20}, {400, 300}, {0, 1}});
    GameObject& inner = ui::makeStretched(panel, "Inner", 10);
    ui.layout();
    // The panel's top is at 1080 - 20 = 1060 and its bottom at 760; the inset of 10 puts the inner
    // element's lower edge at 770.
    UiRect r = inner.getComponent<RectTransform>()->canvasRect();
    EXPECT_FLOAT_EQ(r.x, 30);
    EXPECT_FLOAT_EQ(r.y, 1080 - 20 - 300 + 10);
    EXPECT_FLOAT_EQ(r.w, 380);
    EXPECT_FLOAT_EQ(r.h, 280);

    // A punch tween scales the panel about its pivot (its top-left corner); children follow.
    panel.transform().setLocalScale({2, 2, 1});
    ui.layout();
    // The pivot (20, 1060) stays put while the inset doubles from 10 to 20, so the inner element
    // starts at x 40 and its top is at 1040.
    r = inner.getComponent<RectTransform>()->canvasRect();
    EXPECT_FLOAT_EQ(r.x, 20 + 20);
    EXPECT_FLOAT_EQ(r.yMax(), 1060 - 20);
    EXPECT_FLOAT_EQ(r.w, 760);
    EXPECT_FLOAT_EQ(panel.getComponent<RectTransform>()->pixelsPerUnit().x, 2);

    // Moving the transform moves the element: the anchored position is the local position.
    panel.transform().setLocalScale({1, 1, 1});
    // With the pivot on the top edge, a local y of -120 puts that edge 120 units below the canvas
    // top.
    panel.transform().setLocalPosition({20, -120, 0});
    ui.layout();
    EXPECT_FLOAT_EQ(panel.getComponent<RectTransform>()->canvasRect().yMax(), 1080 - 120);
}

TEST(RectTransformTest, OffsetsRoundTrip) {
    World world;
    GameObject& o = world.createObject("o");
    auto& rt = o.addComponent<RectTransform>();
    rt.setAnchors({0, 0}, {1, 1});
    // An off-centre pivot, different on each axis, makes a mistake in converting offsets to
    // position and size show up.
    rt.setPivot({0.25f, 0.75f});
    rt.setOffsets({16, 4}, {-30, -8});
    EXPECT_EQ(rt.offsetMin(), Vec2(16, 4));
    EXPECT_EQ(rt.offsetMax(), Vec2(-30, -8));
    const UiRect r = RectTransform::layout({0, 0, 200, 100}, rt.anchorMin(), rt.anchorMax(),
                                           rt.pivot(), rt.anchoredPosition(), rt.sizeDelta());
    // The lower offset counts from the parent's lower-left and the upper one from its upper-right,
    // so the right edge is 200 - 30 = 170 and the top 100 - 8 = 92.
    EXPECT_FLOAT_EQ(r.x, 16);
    EXPECT_FLOAT_EQ(r.xMax(), 170);
    EXPECT_FLOAT_EQ(r.y, 4);
    EXPECT_FLOAT_EQ(r.yMax(), 92);
}

}  // namespace
}  // namespace engine
