/*
 * Checks which object a screen point hits and whether a press belongs to the UI or to the game.
 * Raycasts are mostly asked of the UI system directly, after a frame has laid the elements out;
 * the press test goes through the input instead and reads both the claim flag and gameSaw. The
 * last test builds its own world to follow canvases as they appear, switch off and are destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using HitTest = UiFixture;

TEST_F(HitTest, TopmostCanvasFirstThenTheLastDrawn) {
    // The overlay canvas is made first but sorts above the main one.
    GameObject& overlay = ui::makeCanvas(world, "Overlay", 5);
    Image& popup = ui::makeImage(overlay, "Popup", {{0.5f, 0.5f}, {0, 0}, {200, 200}});
    Image& back = ui::makeImage(canvas, "Back", {{0.5f, 0.5f}, {0, 0}, {800, 600}});
    // Front covers x 860..1260 and so overlaps Back at the middle. Both are on the same canvas,
    // where the one added later is on top.
    Image& front = ui::makeImage(canvas, "Front", {{0.5f, 0.5f}, {100, 0}, {400, 400}});
    frame();
    const Vec2 middle{960, 540};
    EXPECT_EQ(ui.raycast(middle), &popup.gameObject());
    // Each step from here removes the current topmost hit, with no frame in between, so the
    // raycast must use the live settings.
    popup.setRaycastTarget(false);
    EXPECT_EQ(ui.raycast(middle), &front.gameObject());
    // A group that does not block lets presses through to what lies beneath.
    front.gameObject().addComponent<CanvasGroup>().setBlocksRaycasts(false);
    EXPECT_EQ(ui.raycast(middle), &back.gameObject());
    back.gameObject().setActive(false);
    EXPECT_EQ(ui.raycast(middle), nullptr);
    EXPECT_EQ(ui.raycast({5, 5}), nullptr);
}

// Text lets presses through by default, unlike the images above, so a caption does not block what
// it is drawn over.
TEST_F(HitTest, LabelsDoNotTakePressesUnlessAsked) {
    Text& label = ui::makeText(canvas, "Fans", "12,345", {{0.5f, 1}, {0, -60}, {600, 100}});
    frame();
    const Vec2 at = centre(label.gameObject());
    EXPECT_EQ(ui.raycast(at), nullptr);
    label.setRaycastTarget(true);
    EXPECT_EQ(ui.raycast(at), &label.gameObject());
}

TEST_F(HitTest, PressesOnNoUiGoToTheGame) {
    Image& panel = ui::makeImage(canvas, "Panel", {{0, 0}, {200, 200}, {300, 300}});
    frame();
    tap({1500, 300});
    EXPECT_EQ(gameSaw, (std::vector<bool>{true, false}));
    EXPECT_FALSE(input.uiClaimedPress());

    // Drops the record of the first tap, so that the last check covers only the press on the
    // panel.
    gameSaw.clear();
    press(centre(panel.gameObject()));
    EXPECT_TRUE(input.uiClaimedPress());
    frame();
    EXPECT_TRUE(input.uiClaimedPress());  // still held
    release(centre(panel.gameObject()));
    frame();
    EXPECT_FALSE(input.uiClaimedPress());
    EXPECT_TRUE(gameSaw.empty());
}

TEST_F(HitTest, MaskedChildrenAreNotHitOutsideTheMask) {
    GameObject& view = ui::makeElement(canvas, "View", {{0.5f, 0.5f}, {}, {400, 200}});
    view.addComponent<RectMask>();
    // Taller than the view: its lower part is cut off.
    Image& tall = ui::makeImage(view, "Tall", {{0.5f, 1}, {0, 0}, {400, 800}, {0.5f, 1}});
    frame();
    EXPECT_EQ(ui.raycast({960, 500}), &tall.gameObject());
    EXPECT_EQ(ui.raycast({960, 800}), nullptr);  // below the view
}

TEST_F(HitTest, CanvasGroupFadesEverythingBelow) {
    GameObject& panel = ui::makeElement(canvas, "Panel", {{0.5f, 0.5f}, {}, {400, 400}});
    auto& group = panel.addComponent<CanvasGroup>();
    group.setAlpha(0.5f);
    GameObject& inner = ui::makeElement(panel, "Inner", {});
    inner.addComponent<CanvasGroup>().setAlpha(0.5f);
    ui::makeImage(inner, "Icon", {});
    frame();
    // The panels are bare elements, so the icon is the only graphic. Two nested half-transparent
    // groups neither remove it nor stop it from being hit.
    EXPECT_EQ(ui.graphicCount(), 1u);
    EXPECT_EQ(ui.raycast({960, 540})->name(), "Icon");
}

// Canvases are tracked as they come and go, including those made before the UI system.
TEST(CanvasTrackingTest, CanvasesComeAndGo) {
    World world;
    GameObject& early = ui::makeCanvas(world, "Early");
    ui::makeImage(early, "A", {{0.5f, 0.5f}, {}, {100, 100}});
    // From here on the local ui hides the namespace of that name in plain expressions.
    // ui::makeCanvas below still compiles, because a name before :: is looked up only among
    // namespaces and types.
    auto& ui = world.addSystem<UISystem>(world);
    ui.setScreenSize(1920, 1080);
    HeadlessDriver driver(world);
    driver.step();
    EXPECT_EQ(ui.canvasCount(), 1u);
    EXPECT_NE(ui.raycast({960, 540}), nullptr);

    GameObject& late = ui::makeCanvas(world, "Late", 3);
    driver.step();
    EXPECT_EQ(ui.canvasCount(), 2u);
    early.setActive(false);
    // Switching the canvas off takes effect without a step. Late is still counted but has no
    // graphics, so nothing is hit.
    EXPECT_EQ(ui.raycast({960, 540}), nullptr);
    EXPECT_EQ(ui.canvasCount(), 1u);
    world.destroy(&late);  // at the end of the next frame
    driver.runFrames(2);
    EXPECT_EQ(ui.canvasCount(), 0u);
    early.setActive(true);
    driver.step();
    EXPECT_EQ(ui.canvasCount(), 1u);
}

}  // namespace
}  // namespace engine
