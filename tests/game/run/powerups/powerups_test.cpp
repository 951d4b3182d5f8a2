/*
 * Plays the flight, magnet, shield, shots and boosters in a running game and checks what they
 * change at given moments. Each test boots its own world through startRun, sets off an effect by a
 * contact or a direct call on the LevelManager, then lets time pass and reads the character and
 * the manager. Durations come from the shared Constants and are written before the pickup that
 * uses them. Flight, magnet and shield share one timer bar and icon. Successive run calls add up,
 * so the expected values depend on the total time since the effect began.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::contact;
using testing::startRun;
using FlyPowerUp = ::testing::Test;
using TimedPowerUps = ::testing::Test;
using FireButtons = ::testing::Test;

// Null reads as not interactable; an object that is passed in must carry a Button.
bool interactable(engine::GameObject* o) {
    return o && o->getComponent<engine::Button>()->interactable();
}

// Fill of the timer bar shared by the power-ups: 1 is full, and it falls towards 0 as the time
// runs out.
float fill(const LevelManager& lm) {
    return lm.powerupFillBar->fillAmount();
}

TEST_F(FlyPowerUp, ClimbsFliesTheTimerAndDescends) {
    testing::GameWorld game("fly");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().flyTimer = 10;
    engine::Transform& camera = game.world().findWithTag("MainCamera")->transform();
    // Taken before the pickup, so that the end of the test can compare the camera with where it
    // stood on the ground.
    const float cameraY = camera.position().y;
    engine::GameObject& pickup = contact(game, "Fly");
    j.TriggerEnter(pickup);
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_TRUE(j.IsFlying);
    EXPECT_TRUE(j.body()->isKinematic());
    EXPECT_TRUE(j.flyEffect->activeSelf());
    EXPECT_FALSE(j.ShouldResetPosition);
    EXPECT_TRUE(lm.powerupFillIcon->parent()->activeSelf());

    game.run(1.9);
    EXPECT_FLOAT_EQ(fill(lm), 1) << "the bar waits for the 2-s climb";
    game.run(0.2);
    EXPECT_NEAR(j.transform().position().y, j.FlyPosition.y, 0.05f);
    EXPECT_TRUE(lm.skyBerriesSpawner->Spawning);
    // The timer starts after the 2 s climb, so 7.1 s in all is 5.1 s of a 10 s flight: the bar
    // stands at 1 - 5.1 / 10 = 0.49, within the tolerance around a half.
    game.run(5);  // 7.1 s: half of the flight
    EXPECT_NEAR(fill(lm), 0.5f, 0.03f);
    int carriers = 0;
    game.world().forEachObject([&carriers](engine::GameObject& o) {
        if (o.activeInHierarchy() && o.name().find("Sky") != std::string::npos) ++carriers;
    });
    EXPECT_GT(carriers, 0) << "berries come through the sky";
    game.run(2);  // 9.1 s: 7 s into the flight the sky is cleared for the descent
    EXPECT_FALSE(lm.skyBerriesSpawner->Spawning);
    // Climb and flight end at 12 s. The bar is then empty, yet the flying state must last through
    // the descent, or the body would get its physics back in mid-air.
    game.run(3);  // 12.1 s: the descent has begun
    EXPECT_FLOAT_EQ(fill(lm), 0);
    EXPECT_TRUE(j.IsFlying);
    EXPECT_LT(j.transform().position().y, j.FlyPosition.y - 0.1f);
    game.run(2.1);  // 14.2 s: landed
    EXPECT_FALSE(j.IsFlying);
    EXPECT_FALSE(j.body()->isKinematic());
    EXPECT_TRUE(j.ShouldResetPosition);
    EXPECT_FALSE(j.flyEffect->activeSelf());
    EXPECT_NEAR(camera.position().y, cameraY, 1e-3f) << "the camera is back where it stood";
    game.run(0.5);
    EXPECT_FALSE(lm.powerupFillIcon->parent()->activeSelf()) << "the timer slid away";
    ASSERT_NE(lm.playerReference, nullptr) << "the flight never leaves the world";
}

// Past 200 m the distance check opens the floor's gaps whenever it finds them closed; a flight
// closes them and must keep them closed until 2 s after its landing, or the character comes down
// onto a hole.
TEST_F(FlyPowerUp, PastTheGapDistanceTheFloorStaysClosedUntilTwoSecondsAfterLanding) {
    testing::GameWorld game("fly-floor");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().flyTimer = 4;
    // Set beyond the 200 m mark so that the gaps open first; the assertion below makes sure there
    // is something for the flight to close.
    lm.DistanceTraveled = 300;
    game.run(0.3);
    const DistanceSpawner& floor = *lm.basePlatformDistanceSpawner;
    ASSERT_EQ(floor.MinimumGap.x, 5) << "gaps are open past 200 m";
    j.TriggerEnter(contact(game, "Fly"));
    // The step count matters: t goes from 0 to 7.75, which is 32 steps of 0.25 s and so the full 8
    // s of the flight.
    for (double t = 0; t < 7.9; t += 0.25) {  // climb 2 s, flight 4 s, descent 2 s
        game.run(0.25);
        ASSERT_EQ(floor.MinimumGap.x, 0) << "closed " << t << " s into the flight";
    }
    game.run(0.3);
    ASSERT_FALSE(j.IsFlying);
    // This reaches 9.8 s, about 1.8 s after the landing at 8 s. The next half second passes the 2
    // s mark, and the gaps have to be back at 5 to 6.
    game.run(1.5);
    EXPECT_EQ(floor.MinimumGap.x, 0) << "still closed just under 2 s after the landing";
    game.run(0.5);
    EXPECT_EQ(floor.MinimumGap.x, 5);
    EXPECT_EQ(floor.MaximumGap.x, 6);
}

TEST_F(FlyPowerUp, AFlightCutShortByAKillBringsTheCameraDown) {
    testing::GameWorld game("fly-killed");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().flyTimer = 10;
    engine::Transform& camera = game.world().findWithTag("MainCamera")->transform();
    const float cameraY = camera.position().y;
    j.TriggerEnter(contact(game, "Fly"));
    // Three seconds is past the climb and far from the descent at 12 s, so the usual ending cannot
    // have lowered the camera or stopped the berries.
    game.run(3);
    lm.KillCharacter(&j);  // as an enemy does
    game.frames(2);
    EXPECT_NEAR(camera.position().y, cameraY, 1e-3f);
    EXPECT_FALSE(lm.skyBerriesSpawner->Spawning);
}

TEST_F(FlyPowerUp, PressesAlternateLanesAndOneDuringAMoveIsIgnored) {
    testing::GameWorld game("fly-lanes");
    Jumper& j = startRun(game);
    Constants::Instance().flyTimer = 10;
    j.TriggerEnter(contact(game, "Fly"));
    // Waits out the 2 s climb, so that the height read next is the lower lane and not a point on
    // the way up.
    game.run(2.1);
    const float lower = j.transform().position().y;
    j.MainActionStart();
    game.run(0.1);
    // Had this press counted, the character would turn back; 0.4 s after the first press it must
    // instead be 3 units up.
    j.MainActionStart();  // ignored: still moving
    game.run(0.3);
    EXPECT_NEAR(j.transform().position().y, lower + 3, 0.05f);
    EXPECT_TRUE(j.isFlyingUp);
    j.MainActionStart();
    game.run(0.4);
    EXPECT_NEAR(j.transform().position().y, lower, 0.05f);
    EXPECT_EQ(j._numberOfJumpsLeft, j.NumberOfJumpsAllowed) << "no jump while flying";
}

struct TimedCase {
    const char* tag;
    int seconds;
};

class TimedDurations : public ::testing::TestWithParam<TimedCase> {};

// Any tag other than "Magnet" reads the shield's flag, so this helper serves just the two kinds
// listed in the suite below.
bool running(const char* tag, const Jumper& j, const LevelManager& lm) {
    return std::string(tag) == "Magnet" ? lm.isMagnetTimerOn : j.isShieldOn;
}

TEST_P(TimedDurations, LastTheirDurationAndRestartOnASecondPickup) {
    const TimedCase& c = GetParam();
    testing::GameWorld game(std::string("timed-") + c.tag);
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().magnetTimer = c.seconds;
    Constants::Instance().shieldTimer = c.seconds;
    j.TriggerEnter(contact(game, c.tag));
    EXPECT_TRUE(running(c.tag, j, lm));
    // Stops one second before the first pickup runs out, so the second one meets a power-up that
    // is still active.
    game.run(c.seconds - 1.0);
    j.TriggerEnter(contact(game, c.tag));  // a second one restarts the duration
    EXPECT_FLOAT_EQ(fill(lm), 1);
    // For the magnet's 4 s the second pickup comes at 3 s and moves the end from 4 s to 7 s. It
    // must still run at 6.9 s, which the first pickup alone could not explain, and be off at 7.1
    // s.
    game.run(c.seconds - 0.1);
    EXPECT_TRUE(running(c.tag, j, lm));
    game.run(0.2);
    EXPECT_FALSE(running(c.tag, j, lm));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimedDurations,
                         ::testing::Values(TimedCase{"Magnet", 4}, TimedCase{"Shield", 3}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(TimedPowerUps, ShieldTakesTheTimerWhileTheMagnetKeepsItsEnd) {
    testing::GameWorld game("shield-over-magnet");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().magnetTimer = 4;
    Constants::Instance().shieldTimer = 6;
    j.TriggerEnter(contact(game, "Magnet"));
    // At 2 s the magnet has 2 s left. The shield takes over the bar and icon, but the magnet must
    // still end at its own 4 s.
    game.run(2);
    j.TriggerEnter(contact(game, "Shield"));
    EXPECT_FLOAT_EQ(fill(lm), 1);
    EXPECT_EQ(lm.powerupFillIcon->getComponent<engine::Image>()->sprite(), lm.powerupIcons[2]);
    game.run(2.1);
    EXPECT_FALSE(lm.isMagnetTimerOn);
    EXPECT_TRUE(j.isShieldOn);
    // The bar now counts the shield: 2.1 s of its 6 s are gone, which leaves 0.65.
    EXPECT_NEAR(fill(lm), 1 - 2.1f / 6, 0.03f);
}

TEST_F(TimedPowerUps, ACharacterThatDiesTakesItsPowerUpsWithIt) {
    testing::GameWorld game("death-ends-power-ups");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().magnetTimer = 10;
    j.TriggerEnter(contact(game, "Magnet"));
    // With one life left the rock kills. The magnet's 10 s have hardly begun, so its flag can go
    // off within two frames just because of the death.
    j.livesRemaining = 1;
    j.TriggerEnter(contact(game, "Obstacles", "Rock"));
    game.frames(2);
    EXPECT_EQ(lm.playerReference, nullptr);
    EXPECT_FALSE(lm.isMagnetTimerOn);
}

TEST_F(TimedPowerUps, MagnetShowsABlueBurstThatDriftsAndGoes) {
    testing::GameWorld game("burst");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    j.TriggerEnter(contact(game, "Magnet"));
    // The effects are pooled, so the burst is found as the one that is active; the colour check
    // then confirms it is the magnet's.
    engine::GameObject* burst = nullptr;
    for (engine::GameObject* o : lm.explosionEffects)
        if (o->activeSelf()) burst = o;
    ASSERT_NE(burst, nullptr);
    const auto colour = burst->getComponent<engine::ParticleSystem>()->startColor;
    EXPECT_FLOAT_EQ(colour.b, 1);
    EXPECT_FLOAT_EQ(colour.r, 0);
    const float x = burst->transform().position().x;
    game.run(1);
    EXPECT_LT(burst->transform().position().x, x - 10) << "drifts with the world";
    game.run(1.1);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_GT(j.magnetEffect->transform().localScale().x, 3.9f) << "the aura grew to 4";
}

TEST_F(FireButtons, ChargeAfterOneSecondAndAHalfTenthAndFireSpendsTheCharge) {
    testing::GameWorld game("fire");
    // Stored before startRun boots the scene, so the run begins without special shots and that
    // button stays off even when the charge is complete.
    game.store().setInt("SpecialFireCountDB", 0);
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    game.run(1);  // 1.5 s after the start
    ASSERT_TRUE(interactable(lm.FireButton));
    EXPECT_FALSE(interactable(lm.SpecialFireButton)) << "no special shot stored";
    lm.ManuallyFireOn();
    EXPECT_TRUE(j.fireBall->activeSelf());
    EXPECT_FALSE(interactable(lm.FireButton));
    // The charge takes 1.05 s. At 1.0 s the image already looks full but the button must still be
    // off; 0.15 s later it has to be on.
    game.run(1.0);
    EXPECT_FALSE(interactable(lm.FireButton));
    EXPECT_NEAR(lm.fireImage->fillAmount(), 1, 0.001f);
    // Put away by hand, so that a shot fired by the uncharged button would show as the ball
    // becoming active again.
    j.fireBall->setActive(false);
    lm.ManuallyFireOn();
    EXPECT_FALSE(j.fireBall->activeSelf()) << "an uncharged button does nothing";
    game.run(0.15);
    EXPECT_TRUE(interactable(lm.FireButton));
}

class GunShots : public ::testing::TestWithParam<int> {};

TEST_P(GunShots, MultiShotFiresTheHooflingsVolley) {
    // Row n holds the slots expected for n shots; the empty row 0 lets the count serve as the
    // index. Three shots use slots 0, 1 and 3, and slot 2 joins in at four.
    static const std::vector<std::vector<bool>> kActive = {
        {}, {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 1, 0, 1, 0}, {1, 1, 1, 1, 0}, {1, 1, 1, 1, 1}};
    const int shots = GetParam();
    testing::GameWorld game("shots-" + std::to_string(shots));
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    lm.rosterGunShots[0] = shots;
    game.run(1);
    lm.ManuallySpecialFireOn();
    std::vector<bool> active;
    for (engine::GameObject* f : j.fireBalls())
        active.push_back(f->activeSelf());
    EXPECT_EQ(active, kActive[static_cast<std::size_t>(shots)]);
    // The fallback is 0, so reading 5 also proves that the count is really stored.
    EXPECT_EQ(game.store().getInt("SpecialFireCountDB", 0), 5) << "no stored shot is spent";
}

INSTANTIATE_TEST_SUITE_P(Counts, GunShots, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(FireButtons, RingOfFireSpendsTheLastShot) {
    testing::GameWorld game("ring");
    game.store().setInt("SpecialFireCountDB", 1);
    startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    game.run(1);
    ASSERT_TRUE(interactable(lm.SpecialFireButton));
    lm.SpecialPowerRing();
    EXPECT_TRUE(lm.SpecialPowerRingObj->activeSelf());
    // The fallback of -1 tells a stored 0 apart from a missing entry.
    EXPECT_EQ(game.store().getInt("SpecialFireCountDB", -1), 0);
    EXPECT_EQ(lm.SpecialFireCountText->text(), "0");
    game.run(1.2);
    EXPECT_FALSE(lm.SpecialPowerRingObj->activeSelf());
    EXPECT_TRUE(interactable(lm.FireButton));
    EXPECT_FALSE(interactable(lm.SpecialFireButton));
    lm.SpecialPowerRing();
    EXPECT_EQ(game.store().getInt("SpecialFireCountDB", -1), 0) << "never below 0";
}

}  // namespace
}  // namespace zoomaloo

namespace zoomaloo {
namespace {

// Which hand is set, and how far from its resting x the timer must slide in: 50 units to the left
// or to the right.
struct HandCase {
    bool leftHanded;
    float slide;
};

class TimerHands : public ::testing::TestWithParam<HandCase> {};

TEST_P(TimerHands, TimerSlidesInFromItsSideAndBackOut) {
    testing::GameWorld game(GetParam().leftHanded ? "hand-left" : "hand-right");
    // Written before startRun, so the setting is in place when the scene boots.
    Constants::Instance().record().IsLeftHanded = GetParam().leftHanded;
    startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    engine::GameObject& holder = *lm.powerupFillIcon->parent();
    // Read before the timer is shown; the slide is measured from here and the holder has to return
    // to it.
    const float rest = holder.transform().localPosition().x;
    lm.ShowPowerupTimer("shield", 1, 0);
    game.run(0.25);
    EXPECT_NEAR(holder.transform().localPosition().x, rest + GetParam().slide, 0.01f);
    // At 1.25 s the one-second timer has run out and the slide back is finished, so the holder is
    // at rest and hidden.
    game.run(1.0);
    EXPECT_NEAR(holder.transform().localPosition().x, rest, 0.01f);
    EXPECT_FALSE(holder.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Hands, TimerHands,
                         ::testing::Values(HandCase{true, -50}, HandCase{false, 50}));

using Boosters = ::testing::Test;

TEST_F(Boosters, EndingsRestoreTheRunAndTheDashFlags) {
    testing::GameWorld game("boosters");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    lm.boosterSpeed = 35;  // the world's 200 would lay platforms for nothing
    lm.Enable_Booster_Powerup();
    game.run(0.4);
    EXPECT_NEAR(lm.Speed, lm.boosterSpeed, 0.1f);
    j.Disable_Speed_Booster();
    // The slowdown after the booster needs about 2 s. Checking right after it matters, because the
    // speed then climbs again and would leave the tolerance.
    game.run(2.1);
    EXPECT_NEAR(lm.Speed, lm.InitialSpeed, 0.1f) << "then the usual rise";
    EXPECT_FALSE(j.body()->isKinematic());
    // Both dash flags are raised by hand, so this part tests the clearing alone and needs no real
    // dash.
    lm.isDashTimerOn = true;
    j.instantDashPower = true;
    j.Disable_Dash_Booster();
    EXPECT_FALSE(lm.isDashTimerOn);
    EXPECT_FALSE(j.instantDashPower);
}

}  // namespace
}  // namespace zoomaloo
