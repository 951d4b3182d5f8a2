#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

class SpriteRendererTest : public RenderFixture {
  protected:
    SpriteRenderer& sprite(const char* name, Vec3 at, const char* object = "s") {
        GameObject& o = world_.createObject(object);
        o.transform().setPosition(at);
        return o.addComponent<SpriteRenderer>(name);
    }
};

TEST_F(SpriteRendererTest, DrawsTheSpriteAtItsPlace) {
    sprite("test/red", {2, 1});  // covers pixels x 130..150, y 20..40
    const PixelImage img = frame();
    expectColour(img, 140, 30, 255, 0, 0);
    expectColour(img, 132, 22, 255, 0, 0);
    expectColour(img, 127, 30, 0, 0, 0);
    expectColour(img, 153, 30, 0, 0, 0);
    expectColour(img, 100, 50, 0, 0, 0);
}

TEST_F(SpriteRendererTest, ScaleAndPivotPlaceTheDrawnRectangle) {
    // Pivot at the bottom centre: the sprite stands on its position.
    SpriteRenderer& s = sprite("test/foot", {0, -2});
    s.transform().setLocalScale({2, 1, 1});
    const PixelImage img = frame();
    const Bounds b = s.bounds();
    EXPECT_NEAR(b.min().y, -2, 1e-4);
    EXPECT_NEAR(b.max().y, 0, 1e-4);
    EXPECT_NEAR(b.extents.x, 1, 1e-4);
    expectColour(img, 100, 60, 255, 0, 0);  // y -0.5
    expectColour(img, 82, 60, 255, 0, 0);   // x -0.9
    expectColour(img, 100, 45, 0, 0, 0);    // y 0.25: above the top
}

TEST_F(SpriteRendererTest, SortsByLayerThenOrderThenDepth) {
    struct Case {
        const char* name;
        const char* blueLayer;
        int blueOrder;
        float blueZ;
        bool blueOnTop;
    };
    const Case cases[] = {
        {"same everything: created later draws later", "Default", 0, 0, true},
        {"lower order in layer goes behind", "Default", -1, 0, false},
        {"a front layer beats a higher order", "Foreground", -5, 0, true},
        {"a back layer loses", "Background", 10, -5, false},
        {"same order: nearer z in front", "Default", 0, -1, true},
        {"same order: further z behind", "Default", 0, 1, false},
    };
    SpriteRenderer& red = sprite("test/red", {0, 0}, "red");
    SpriteRenderer& blue = sprite("test/blue", {0.25f, 0}, "blue");
    for (const Case& c : cases) {
        blue.setSortingLayer(c.blueLayer);
        blue.setOrderInLayer(c.blueOrder);
        blue.transform().setPosition({0.25f, 0, c.blueZ});
        const PixelImage img = frame();
        // Pixel 102 lies inside both squares.
        if (c.blueOnTop) {
            expectColour(img, 102, 50, 0, 0, 255);
        } else {
            expectColour(img, 102, 50, 255, 0, 0);
        }
        EXPECT_TRUE(red.isVisible()) << c.name;
    }
}

TEST_F(SpriteRendererTest, FlipAndNegativeScaleMirror) {
    SpriteRenderer& s = sprite("test/halves", {0, 0});  // red left, green right
    PixelImage img = frame();
    expectColour(img, 85, 50, 255, 0, 0);
    expectColour(img, 115, 50, 0, 255, 0);
    s.setFlipX(true);
    img = frame();
    expectColour(img, 85, 50, 0, 255, 0);
    expectColour(img, 115, 50, 255, 0, 0);
    s.setFlipX(false);
    s.transform().setLocalScale({-1, 1, 1});
    img = frame();
    expectColour(img, 85, 50, 0, 255, 0);
    s.setFlipX(true);  // two mirrors cancel
    img = frame();
    expectColour(img, 85, 50, 255, 0, 0);
}

TEST_F(SpriteRendererTest, ColourTintsAndAlphaBlends) {
    sprite("test/blue", {-2, 0}, "back");
    SpriteRenderer& s = sprite("test/red", {0, 0});
    s.setColor({1, 1, 1, 0.5f});
    PixelImage img = frame();
    expectColour(img, 100, 50, 128, 0, 0, 4);
    s.setColor({0.5f, 1, 1, 1});
    img = frame();
    expectColour(img, 100, 50, 128, 0, 0, 4);
    s.setColor(Color::clear());
    img = frame();
    expectColour(img, 100, 50, 0, 0, 0);
    expectColour(img, 60, 50, 0, 0, 255);
}

TEST_F(SpriteRendererTest, RotationTurnsCounterClockwise) {
    // A 2×1 sprite turned by 90°: it now spans y −1..1 and x −0.5..0.5, green on top.
    SpriteRenderer& s = sprite("test/halves", {0, 0});
    s.transform().setLocalEulerAngles({0, 0, 90});
    const PixelImage img = frame();
    expectColour(img, 100, 35, 0, 255, 0);  // y 0.75
    expectColour(img, 100, 65, 255, 0, 0);  // y -0.75
    expectColour(img, 115, 50, 0, 0, 0);    // x 0.75: outside now
    EXPECT_NEAR(s.bounds().extents.y, 1, 1e-4);
}

TEST_F(SpriteRendererTest, AnyAngleRotatesAboutThePivotWithTint) {
    struct Case {
        float degrees;
        bool flipX;
        int gx, gy;  // a pixel that must be green
        int rx, ry;  // and one that must be red
    };
    const Case cases[] = {
        {30, false, 110, 44, 90, 56},  // green half up and to the right
        {-30, false, 110, 56, 90, 44},
        {30, true, 90, 56, 110, 44},  // mirrored first, then turned
        {180, false, 85, 50, 115, 50},
    };
    SpriteRenderer& s = sprite("test/halves", {0, 0});
    for (const Case& c : cases) {
        s.transform().setLocalEulerAngles({0, 0, c.degrees});
        s.setFlipX(c.flipX);
        PixelImage img = frame();
        expectColour(img, c.gx, c.gy, 0, 255, 0, 6);
        expectColour(img, c.rx, c.ry, 255, 0, 0, 6);
    }
    s.transform().setLocalEulerAngles({0, 0, 30});
    s.setFlipX(false);
    s.setColor({1, 1, 1, 0.5f});
    const PixelImage img = frame();
    expectColour(img, 110, 44, 0, 128, 0, 6);
}

TEST_F(SpriteRendererTest, VisibilityFollowsTheCameraView) {
    SpriteRenderer& s = sprite("test/red", {8, 0});
    frame();
    EXPECT_FALSE(s.isVisible());
    s.transform().setPosition({5.4f, 0});  // its left edge pokes into the view
    frame();
    EXPECT_TRUE(s.isVisible());
    camera_->transform().setPosition({20, 0});
    frame();
    EXPECT_FALSE(s.isVisible());
    s.gameObject().setActive(false);
    camera_->transform().setPosition({0, 0});
    frame();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(system_->drawnLastFrame(), 0);
    // Undrawn (fast headless) frames still answer the question.
    system_->setDrawing(false);
    s.gameObject().setActive(true);
    driver_.step();
    EXPECT_TRUE(s.isVisible());
    camera_->transform().setPosition({20, 0});
    driver_.step();
    EXPECT_FALSE(s.isVisible());
}

TEST_F(SpriteRendererTest, MissingSpriteDrawsMagentaAndLogsOnce) {
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    spdlog::default_logger()->sinks().push_back(sink);
    sprite("nothing/here", {0, 0});
    sprite("nothing/here", {2, 0}, "twin");
    PixelImage img = frame();
    img = frame();
    spdlog::default_logger()->sinks().pop_back();
    const std::uint8_t* p = img.at(95, 45);
    EXPECT_TRUE((p[0] == 255 && p[1] == 0 && p[2] == 255) || (p[0] == 90 && p[2] == 90));
    int errors = 0;
    for (const auto& line : sink->last_formatted())
        if (line.find("nothing/here") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

TEST_F(SpriteRendererTest, TiledModeRepeatsAlongX) {
    SpriteRenderer& s = sprite("test/halves", {0, 0});
    s.setDrawMode(SpriteRenderer::DrawMode::TiledHorizontal);
    s.setTiledWidth(5);  // 2.5 tiles: x −2.5..2.5
    const PixelImage img = frame();
    expectColour(img, 55, 50, 255, 0, 0);   // x -2.25: first tile, red half
    expectColour(img, 75, 50, 0, 255, 0);   // x -1.25: first tile, green half
    expectColour(img, 95, 50, 255, 0, 0);   // x -0.25: second tile, red half
    expectColour(img, 145, 50, 255, 0, 0);  // x 2.25: cropped third tile, red half
    expectColour(img, 155, 50, 0, 0, 0);
    EXPECT_NEAR(s.bounds().extents.x, 2.5f, 1e-4);
}

TEST_F(SpriteRendererTest, TilesMeetWithoutASeamAtOddDensities) {
    // 100 art px at 0.3 or 0.7 scale: the loader's rounding must not leave an empty edge.
    for (float density : {30.0f, 70.0f, 33.0f}) {
        library_->setPixelsPerUnit(density);
        SpriteRenderer& s = sprite("test/red", {0, 0});
        s.setDrawMode(SpriteRenderer::DrawMode::TiledHorizontal);
        s.setTiledWidth(6);  // tile edges at x -2, -1, 0, 1, 2 (pixels 60, 80, 100, 120, 140)
        const PixelImage img = frame();
        for (int x = 58; x <= 142; ++x) {
            const std::uint8_t* p = img.at(x, 50);
            ASSERT_GT(p[0], 245) << "x " << x << " at " << density << " px per unit";
        }
        world_.destroyImmediate(&s.gameObject());
    }
}

// Pieces laid edge to edge in the world (a ground chain of single sprites, two tiled slabs) meet
// on screen at any camera density and offset: at 21.28 px per unit every edge falls between
// pixels, and each picture rounded on its own used to leave a column of background between two.
TEST_F(SpriteRendererTest, PiecesLaidEdgeToEdgeLeaveNoGap) {
    camera_->setOrthographicSize(2.35f);  // 100 px / 4.7 units
    library_->setPixelsPerUnit(camera_->pixelsPerUnit());
    struct Layout {
        const char* name;
        bool tiled;
    };
    for (const Layout layout : {Layout{"single sprites", false}, Layout{"tiled slabs", true}}) {
        std::vector<GameObject*> made;
        if (layout.tiled) {
            for (float x : {-1.5f, 1.5f}) {
                SpriteRenderer& s = sprite("test/red", {x, 0});
                s.setDrawMode(SpriteRenderer::DrawMode::TiledHorizontal);
                s.setTiledWidth(3);  // the two cover x -3..3
                made.push_back(&s.gameObject());
            }
        } else {
            for (int i = -3; i < 3; ++i)  // x -3..3
                made.push_back(&sprite("test/red", {i + 0.5f, 0}).gameObject());
        }
        for (float cameraX : {0.0f, 0.013f, 0.37f, 0.71f, -0.45f}) {
            camera_->transform().setPosition({cameraX, 0, -10});
            const PixelImage img = frame();
            const float ppu = camera_->pixelsPerUnit();
            const int from = static_cast<int>(std::ceil(100 + (-3 - cameraX) * ppu)) + 1;
            const int to = static_cast<int>(std::floor(100 + (3 - cameraX) * ppu)) - 1;
            for (int x = from; x <= to; ++x)
                ASSERT_GT(img.at(x, 50)[0], 245)
                    << layout.name << ": pixel " << x << " with the camera at " << cameraX;
        }
        for (GameObject* o : made)
            world_.destroyImmediate(o);
    }
}

// A scaled picture that reaches past the target's edges (a backdrop bigger than the view) is
// cut to the target before the copy; what shows must be the same part of the picture, in place.
TEST_F(SpriteRendererTest, ScaledPicturePastTheEdgesShowsTheRightPart) {
    // "halves" is red on its left half and green on its right; scaled by 4 around (-1.5, 1.5)
    // it covers x -5.5..2.5 and y -0.5..3.5, past the view's left edge (x -5) and top (y 2.5).
    SpriteRenderer& s = sprite("test/halves", {-1.5f, 1.5f});
    s.transform().setLocalScale({4, 4, 1});
    const PixelImage img = frame();
    expectColour(img, 1, 50, 255, 0, 0, 6);    // x -4.95: red, at the cut left edge
    expectColour(img, 68, 50, 255, 0, 0, 6);   // x -1.6: red, just left of the colour edge
    expectColour(img, 72, 50, 0, 255, 0, 6);   // x -1.4: green
    expectColour(img, 148, 50, 0, 255, 0, 6);  // x 2.4: green, inside the right end
    expectColour(img, 152, 50, 0, 0, 0);       // x 2.6: past the picture
    expectColour(img, 40, 0, 255, 0, 0, 6);    // the top row is picture, cut at the border
    expectColour(img, 100, 62, 0, 0, 0);       // y -0.6: below the picture
}

TEST_F(SpriteRendererTest, CloneKeepsTheSettings) {
    SpriteRenderer& s = sprite("test/blue", {0, 0});
    s.setColor({1, 0, 0, 0.5f});
    s.setFlipY(true);
    s.setSortingLayer("Foreground");
    s.setOrderInLayer(7);
    GameObject& copy = world_.instantiate(s.gameObject());
    auto* c = copy.getComponent<SpriteRenderer>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sprite(), "test/blue");
    EXPECT_EQ(c->color(), s.color());
    EXPECT_TRUE(c->flipY());
    EXPECT_EQ(c->sortingLayer(), "Foreground");
    EXPECT_EQ(c->orderInLayer(), 7);
    frame();
    EXPECT_EQ(system_->rendererCount(), 2u);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(RenderFixture, AnimatorFramesReplaceTheSprite) {
    world_.addSystem<AnimationSystem>();
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip blink;
    blink.frames = {"test/red", "test/blue"};
    blink.frameRate = 2;  // each frame half a second
    controller->addState("Blink", blink);
    GameObject& o = world_.createObject("blinker");
    auto& sr = o.addComponent<SpriteRenderer>("test/halves");
    o.addComponent<Animator>(controller);
    PixelImage img = frame();
    expectColour(img, 100, 50, 255, 0, 0);
    EXPECT_EQ(sr.sprite(), "test/red");
    driver_.runFor(0.5);
    img = frame();
    expectColour(img, 100, 50, 0, 0, 255);
    EXPECT_EQ(sr.sprite(), "test/blue");
    // Without a playing animator the sprite stays what code set.
    o.getComponent<Animator>()->setEnabled(false);
    sr.setSprite("test/halves");
    img = frame();
    expectColour(img, 85, 50, 255, 0, 0);
    expectColour(img, 115, 50, 0, 255, 0);
}

}  // namespace
}  // namespace engine::test
