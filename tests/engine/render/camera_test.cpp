/*
 * Tests the camera's conversions between world, screen and viewport, the view rectangle with and
 * without shake, and the choice of the main camera. The first tests build a bare world and set the
 * pixel size by hand. The fixture tests add a render system, so the cached main camera and the
 * drawn pixels are checked as well.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

TEST(Camera, WorldAndScreenConvertBothWays) {
    struct Case {
        int w, h;
        float size;
        Vec3 cam;
        Vec3 world;
        Vec3 screen;
    };
    // The orthographic size is half the visible height, so pixels per unit are h / (2 * size): 100
    // / 5 = 20 in the first rows. World (1, 1) is then 100 + 20 = 120 across and 50 - 20 = 30
    // down.
    const Case cases[] = {
        {200, 100, 2.5f, {0, 0}, {0, 0}, {100, 50}},
        {200, 100, 2.5f, {0, 0}, {1, 1}, {120, 30}},        // y up in the world, down on screen
        {200, 100, 2.5f, {0, 0}, {-5, -2.5f}, {0, 100}},    // bottom-left corner
        {1280, 720, 12, {0, 5.5f}, {0, 5.5f}, {640, 360}},  // the game's normal view
        {1280, 720, 12, {0, 5.5f}, {0, 17.5f}, {640, 0}},   // top edge
        {1920, 1080, 14, {4.5f, 7.5f}, {18.5f, 7.5f}, {960 + 14 * 1080 / 28.0f, 540}},
    };
    for (const Case& c : cases) {
        World world;
        GameObject& o = world.createObject("cam");
        auto& cam = o.addComponent<Camera>();
        cam.setPixelSize(c.w, c.h);
        cam.setOrthographicSize(c.size);
        o.transform().setPosition(c.cam);
        const Vec3 s = cam.worldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.w << "x" << c.h;
        // Converting back must undo the first conversion; the viewport pair below is checked by
        // the round trip alone.
        const Vec3 back = cam.screenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        const Vec3 vp = cam.worldToViewportPoint(c.world);
        const Vec3 w2 = cam.viewportToWorldPoint(vp);
        EXPECT_NEAR(w2.x, c.world.x, 1e-3);
        EXPECT_NEAR(w2.y, c.world.y, 1e-3);
    }
}

TEST(Camera, ViewBoundsFollowSizeAspectAndShake) {
    World world;
    GameObject& o = world.createObject("cam");
    auto& cam = o.addComponent<Camera>();
    cam.setPixelSize(1280, 720);
    cam.setOrthographicSize(12);
    o.transform().setPosition({3, 5.5f, -10});
    Bounds b = cam.viewBounds();
    EXPECT_NEAR(b.center.x, 3, 1e-4);
    EXPECT_NEAR(b.extents.y, 12, 1e-4);
    // Half the width is half the height times the aspect ratio: 12 * 1280 / 720 is about 21.33.
    EXPECT_NEAR(b.extents.x, 12 * 1280.0f / 720.0f, 1e-3);
    // Viewport (1, 1) is the top right corner, so y is the camera's 5.5 plus the half height of
    // 12.
    EXPECT_NEAR(cam.viewportToWorldPoint({1, 1, 0}).y, 17.5f, 1e-3);

    // The shake lasts 0.5 s and stays within 0.3 units. The ten steps below reach 0.2 s, still
    // inside it; the later thirty bring the total to 0.8 s, past its end.
    cam.startShake(0.5f, 0.3f);
    float maxOffset = 0;
    for (int i = 0; i < 10; ++i) {
        cam.shake().advance(0.02f);
        maxOffset = std::max(maxOffset, cam.shake().offset().length());
        EXPECT_LE(std::abs(cam.shake().offset().x), 0.3f);
    }
    // Without this lower bound a shake that never moved would pass the limit check in the loop.
    EXPECT_GT(maxOffset, 0.01f);
    EXPECT_NE(cam.viewCentre().x, 3.0f);
    for (int i = 0; i < 30; ++i)
        cam.shake().advance(0.02f);
    EXPECT_FALSE(cam.shake().active());
    // Exact equality is intended: once the shake is over, no leftover offset may remain in the
    // view centre.
    EXPECT_EQ(cam.viewCentre().x, 3.0f);
}

TEST(Camera, MainIsTheTaggedOneElseTheFirstLive) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    GameObject& a = world.createObject("a");
    auto& first = a.addComponent<Camera>();
    GameObject& b = world.createObject("b");
    auto& tagged = b.addComponent<Camera>();
    // A frame runs before the first lookup so that both cameras have gone live.
    world.step(0.016f);
    EXPECT_EQ(Camera::main(world), &first);
    b.setTag("MainCamera");
    EXPECT_EQ(Camera::main(world), &tagged);
    // The tag counts only while its object is active, so the answer falls back to the untagged
    // camera.
    b.setActive(false);
    EXPECT_EQ(Camera::main(world), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

// With a render system the answer is cached: it must still follow cameras going live and
// leaving, tags, and a camera destroyed while it was the answer.
TEST_F(RenderFixture, MainCameraFollowsCamerasThroughTheCache) {
    // The fixture's camera is tagged; another live camera does not take its place.
    GameObject& b = world_.createObject("b");
    auto& other = b.addComponent<Camera>();
    world_.step(0.016f);
    EXPECT_EQ(Camera::main(world_), camera_);
    // Tags given after the cameras went live count.
    camera_->gameObject().setTag("Untagged");
    // No frame runs between the tag changes and the lookup, so a cached answer has to notice them
    // at once.
    b.setTag("MainCamera");
    EXPECT_EQ(Camera::main(world_), &other);
    EXPECT_EQ(system_->mainCamera(), &other);
    // The destroyed camera is the current answer. The fixture's camera lost its tag above, so it
    // now wins only as the first live one.
    world_.destroyImmediate(&b);
    EXPECT_EQ(Camera::main(world_), camera_) << "no dangling answer after a destroy";
    camera_->setEnabled(false);
    EXPECT_EQ(Camera::main(world_), nullptr);
    camera_->setEnabled(true);
    EXPECT_EQ(Camera::main(world_), camera_);
}

TEST_F(RenderFixture, CameraBackgroundClearsAndMovingTheCameraMovesTheWorld) {
    camera_->setBackgroundColor(Color::rgba8(10, 20, 30));
    GameObject& o = world_.createObject("red");
    o.addComponent<SpriteRenderer>("test/red");
    PixelImage img = frame();
    // The sprite is one unit wide, so it covers pixels 90 to 110 across and 40 to 60 down; (5, 5)
    // is well outside and shows the background.
    expectColour(img, 5, 5, 10, 20, 30);
    expectColour(img, 100, 50, 255, 0, 0);
    camera_->transform().setPosition({2, 0});  // the sprite appears 40 px further left
    img = frame();
    expectColour(img, 100, 50, 10, 20, 30);
    expectColour(img, 60, 50, 255, 0, 0);
    EXPECT_EQ(camera_->pixelWidth(), kWidth);
}

}  // namespace
}  // namespace engine::test
