// The run camera: widening for high jumps, the flight's own moves, the large-tablet layout and
// the keyboard mover.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/run/camera_movement.h"
#include "game/run/camera_s.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::startRun;

// The device model a test pretends to have is its world's: nothing to put back.
using CameraTest = ::testing::Test;
using CameraMovementTest = CameraTest;

// The main camera at the run's rest pose (view 12 at y 5.5) with the component on a rig of its
// own, as the scene attaches it.
CameraMovement& attachCamera(testing::GameWorld& game) {
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // reference, hence the EXPECT below.
    engine::Camera* cam = engine::Camera::main(game.world());
    EXPECT_NE(cam, nullptr);
    cam->setOrthographicSize(12);
    engine::Vec3 p = cam->transform().position();
    p.y = 5.5f;
    cam->transform().setPosition(p);
    // The world owns the rig, so the returned reference holds only until the rig or the world is
    // destroyed.
    engine::GameObject& rig = game.world().createObject("CameraRig");
    auto& movement = rig.addComponent<CameraMovement>();
    movement.camera = cam;
    return movement;
}

// Presses the main action for `hold` seconds (a held press jumps higher), then lets go.
void jump(testing::GameWorld& game, double hold) {
    // The injected press stays down while the game runs and has to be let go explicitly. A hold of
    // 0.05 s is three frames.
    game.input().inject(engine::Action::MainAction, true);
    game.run(hold);
    game.input().inject(engine::Action::MainAction, false);
}

// Follows one jump through the whole cycle: rest, wide, back to rest, and then a second of
// standing to show that nothing starts again.
TEST_F(CameraMovementTest, HighJumpWidensWithinTheZoomTimeAndLandingNarrowsBack) {
    testing::GameWorld game("camera-jump");
    Jumper& j = startRun(game);
    CameraMovement& movement = attachCamera(game);
    engine::Camera& cam = *movement.camera;
    game.frames(5);
    ASSERT_EQ(cam.orthographicSize(), 12) << "standing: the rest pose stays";
    const float ground = j.transform().position().y;
    // The zoom depends on crossing 13, so the test only means something if the character starts
    // below it.
    ASSERT_LT(ground, 13);

    // A jump strong enough to rise well above 13.
    j.JumpForce = 60;
    jump(game, 0.05);
    bool above = false;
    // Stops after 240 frames, four seconds, so that a jump that stays too low fails instead of
    // looping forever.
    for (int i = 0; i < 240 && !above; ++i) {
        game.frames(1);
        above = j.transform().position().y > 13;
    }
    ASSERT_TRUE(above) << "the jump never got above 13";
    // The rule sees it in the next frame; 0.3 s later the view is wide and high.
    game.run(0.3 + 2.0 / 60);
    // Size and height both grow by 2, from 12 to 14 and from 5.5 to 7.5, so their difference stays
    // the same.
    EXPECT_FLOAT_EQ(cam.orthographicSize(), 14);
    EXPECT_FLOAT_EQ(cam.transform().position().y, 7.5f);

    // Down again: narrowing starts once the character is at or below 13 and the widening has
    // ended, and ends on 12 exactly.
    float peakSize = cam.orthographicSize();
    // Landing and narrowing may finish in either order, so the loop waits for both, for at most
    // ten seconds.
    for (int i = 0; i < 600 && !(j.grounded() && cam.orthographicSize() == 12); ++i) {
        game.frames(1);
        // Sampled in every frame on the way down, because an overshoot past 14 would no longer
        // show in the final size.
        peakSize = std::max(peakSize, cam.orthographicSize());
    }
    EXPECT_TRUE(j.grounded());
    EXPECT_EQ(cam.orthographicSize(), 12);
    EXPECT_FLOAT_EQ(cam.transform().position().y, 5.5f);
    EXPECT_FLOAT_EQ(peakSize, 14) << "the view never went past the wide size";
    game.run(1);
    EXPECT_EQ(cam.orthographicSize(), 12);
    EXPECT_FALSE(engine::tween::isTweening(cam.gameObject())) << "at rest no zoom restarts";
}

TEST_F(CameraMovementTest, StayingHighRestartsTheWideningWithoutChangingTheView) {
    testing::GameWorld game("camera-high");
    Jumper& j = startRun(game);
    CameraMovement& movement = attachCamera(game);
    engine::Camera& cam = *movement.camera;
    // Held up there: a kinematic body stays where it is put.
    j.body()->setIsKinematic(true);
    // Speed left over from before could still carry the body away from the height set below.
    j.body()->setVelocity({0, 0});
    engine::Vec3 p = j.transform().position();
    p.y = 16;
    j.transform().setPosition(p);
    // Longer than the 0.3 s widening, so the view is fully wide before the frame-by-frame checks
    // begin.
    game.run(0.5);
    ASSERT_FLOAT_EQ(cam.orthographicSize(), 14);
    // One second spans several widenings of 0.3 s. A restart that began from the narrow view would
    // show up in one of these frames.
    for (int i = 0; i < 60; ++i) {
        game.frames(1);
        EXPECT_FLOAT_EQ(cam.orthographicSize(), 14);
        EXPECT_FLOAT_EQ(cam.transform().position().y, 7.5f);
    }
    // A single widening would have ended long ago, so a tween still running here must have been
    // started again.
    EXPECT_TRUE(engine::tween::isTweening(cam.gameObject())) << "the widening keeps restarting";
}

TEST_F(CameraMovementTest, FlightLeavesTheViewAloneAndTheLandingHeightHolds) {
    testing::GameWorld game("camera-flight");
    Jumper& j = startRun(game);
    CameraMovement& movement = attachCamera(game);
    engine::Camera& cam = *movement.camera;
    // Set before the power-up is taken, so that the flight lasts the four seconds the loop below
    // reckons with.
    Constants::Instance().flyTimer = 4;
    game.frames(2);
    j.FlyPowerUp(testing::contact(game, "Fly"));
    // Climb 2 s, fly 4 s, descend 2 s: the character is above 13 most of the time.
    bool wasHigh = false;
    // The flight takes about 8 s; the limit of 600 frames leaves two more before the test gives
    // up.
    for (int i = 0; i < 10 * 60 && j.IsFlying; ++i) {
        game.frames(1);
        wasHigh = wasHigh || j.transform().position().y > 13;
        // ASSERT ends the test at the first wrong frame instead of reporting hundreds of them.
        ASSERT_EQ(cam.orthographicSize(), 12) << "frame " << i << " of the flight";
    }
    // Without time spent above 13, an unchanged view would prove nothing, since no widening would
    // be due anyway.
    EXPECT_TRUE(wasHigh);
    ASSERT_FALSE(j.IsFlying) << "the flight never ended";
    EXPECT_FLOAT_EQ(cam.transform().position().y, 5.5f);
    // Half a second is longer than a zoom takes, so one set off by the landing would be seen here.
    for (int i = 0; i < 30; ++i) {
        game.frames(1);
        EXPECT_FLOAT_EQ(cam.transform().position().y, 5.5f);
        EXPECT_EQ(cam.orthographicSize(), 12);
    }
}

TEST_F(CameraMovementTest, NoCharacterMeansNoZoom) {
    testing::GameWorld game("camera-nobody");
    startRun(game);
    CameraMovement& movement = attachCamera(game);
    engine::Camera& cam = *movement.camera;
    // 9 is neither the resting size 12 nor the wide size 14, so a zoom in either direction would
    // change it.
    cam.setOrthographicSize(9);
    // Only the level manager's reference is taken away; the character stays in the world and is
    // put back below.
    Jumper* player = LevelManager::Instance->playerReference;
    LevelManager::Instance->playerReference = nullptr;
    game.run(0.5);
    EXPECT_EQ(cam.orthographicSize(), 9);
    LevelManager::Instance->playerReference = player;
    game.run(0.5);
    EXPECT_EQ(cam.orthographicSize(), 12) << "with the character back the view narrows";
}

// Which device models count as large tablets, and what start then moves.
struct TabletCase {
    std::string model;
    std::string prefix;
    bool large;
};

// Each case gets a new rig and the same starting positions. A large tablet must move the objects
// to fixed places; any other model must leave them alone.
TEST_F(CameraMovementTest, LargeTabletModelsShiftCameraBossBeeAndTryOutButton) {
    const TabletCase cases[] = {
        {"TabletXL 12.9", "TabletXL", true},  // the tablet-xl device profile
        {"TabletXL", "TabletXL", true},
        {"Tablet 9.7", "TabletXL", false},
        {"tabletxl 12.9", "TabletXL", false},  // the prefix is case-sensitive
        {"My TabletXL", "TabletXL", false},    // a prefix, not a part
        {"", "TabletXL", false},
        {"Slab 11", "Slab", true},  // the prefix is configuration
        {"TabletXL 12.9", "", false},
    };
    testing::GameWorld game("camera-tablet");
    startRun(game);
    engine::Camera* cam = engine::Camera::main(game.world());
    ASSERT_NE(cam, nullptr);
    engine::GameObject* bee = LevelManager::Instance->BossBee;
    ASSERT_NE(bee, nullptr);
    engine::GameObject& button = game.world().createObject("TryOutButton");
    for (const TabletCase& c : cases) {
        SCOPED_TRACE(c.model + " / " + c.prefix);
        const engine::Vec3 camAt{-1, 5.5f, -10};
        const engine::Vec3 beeAt{30, 2, 0};
        const engine::Vec3 buttonAt{7, 8, 0};
        // The camera, the bee and the button are shared by all cases, so the shift made by one
        // case is undone before the next.
        cam->transform().setPosition(camAt);
        bee->transform().setPosition(beeAt);
        button.transform().setLocalPosition(buttonAt);
        // Model, prefix and button are all in place before the first frame, in which the component
        // starts and reads them.
        Constants::Instance().deviceModel = c.model;
        engine::GameObject& rig = game.world().createObject("CameraRig");
        auto& movement = rig.addComponent<CameraMovement>();
        movement.largeTabletModelPrefix = c.prefix;
        movement.setTryOutButton(&button);
        game.frames(1);
        EXPECT_EQ(movement.onLargeTablet(), c.large);
        const engine::Vec3 camNow = cam->transform().position();
        // Only x may change for the camera and the bee. The z and y checks catch a shift that
        // overwrites the whole position.
        EXPECT_FLOAT_EQ(camNow.x, c.large ? 4.5f : camAt.x);
        EXPECT_FLOAT_EQ(camNow.z, camAt.z);
        EXPECT_FLOAT_EQ(bee->transform().position().x, c.large ? 15 : beeAt.x);
        EXPECT_FLOAT_EQ(bee->transform().position().y, beeAt.y);
        const engine::Vec3 buttonNow = button.transform().localPosition();
        EXPECT_FLOAT_EQ(buttonNow.x, c.large ? 165 : buttonAt.x);
        EXPECT_FLOAT_EQ(buttonNow.y, c.large ? -138 : buttonAt.y);
        // The frame after destroy() lets the old rig go, so that its component does not act on the
        // next case.
        game.world().destroy(&rig);
        game.frames(1);
    }
}

TEST_F(CameraMovementTest, TryOutButtonSetAfterStartIsPlacedAtOnceOnALargeTablet) {
    testing::GameWorld game("camera-late-button");
    startRun(game);
    Constants::Instance().deviceModel = "TabletXL 12.9";
    CameraMovement& movement = attachCamera(game);
    // Set before the first frame, because the bee is moved at start. The bee must then stand at 11
    // instead of the 15 seen with Pos left alone.
    movement.Pos = 11;
    game.frames(1);
    EXPECT_FLOAT_EQ(LevelManager::Instance->BossBee->transform().position().x, 11);
    EXPECT_FLOAT_EQ(movement.camera->transform().position().x, 4.5f);
    engine::GameObject& button = game.world().createObject("TryOutButton");
    movement.setTryOutButton(&button);
    // No frame runs between setting the button and this check, so the placement has to happen
    // inside setTryOutButton() itself.
    EXPECT_FLOAT_EQ(button.transform().localPosition().x, 165);
    EXPECT_FLOAT_EQ(button.transform().localPosition().y, -138);
}

using CameraSTest = CameraTest;

TEST_F(CameraSTest, MovesTheWayLastPressedAndKeepsGoingAfterRelease) {
    testing::GameWorld game("camera-s");
    game.boot("Game");
    engine::GameObject& o = game.world().createObject("Mover");
    o.transform().setPosition({0, 0, 0});
    auto& mover = o.addComponent<CameraS>();
    // The speed is a distance per frame, not per second: four frames at 0.5 move the object by 2.
    mover.speed = 0.5f;
    game.frames(10);
    EXPECT_FLOAT_EQ(o.transform().position().x, 0) << "no direction before a key";

    game.input().injectHorizontal(1);
    game.frames(4);
    // An input of 0 does not stop the mover. It is at 2 here, and six more frames without a key
    // bring it to 5.
    game.input().injectHorizontal(0);
    const float afterPress = o.transform().position().x;
    EXPECT_FLOAT_EQ(afterPress, 4 * 0.5f);
    game.frames(6);
    EXPECT_FLOAT_EQ(o.transform().position().x, afterPress + 6 * 0.5f) << "keeps moving right";

    game.input().injectHorizontal(-1);
    game.frames(1);
    game.input().injectHorizontal(0);
    // Read after the frame with the left key, so the check covers only the two frames after its
    // release, which must take off 1 in all.
    const float turned = o.transform().position().x;
    game.frames(2);
    EXPECT_FLOAT_EQ(o.transform().position().x, turned - 2 * 0.5f) << "now keeps moving left";
    EXPECT_FLOAT_EQ(o.transform().position().y, 0);
}

}  // namespace
}  // namespace zoomaloo
