// A run of the real "Game" scene where everything happens through the world itself: the
// Hoofling runs along the ground chain, and berries, a power-up, a checkpoint with its bonus
// and the birds' loop, and the special-power pick-up come through real contacts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui_access.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::startRun;
using RealRun = ::testing::Test;

TEST_F(RealRun, BerriesAPowerUpAndACheckpointThroughContacts) {
    testing::GameWorld game("real-run");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    Constants& c = Constants::Instance();
    c.record().MissionNumber = 3;
    c.flyTimer = c.magnetTimer = c.shieldTimer = 4;
    // Sooner than the scene's own distances, so that one short run meets them all before the
    // floor opens its gaps at 200 m; and 998 berries, so that the count passes 1,000.
    lm.checkpointDistance = 90;
    lm.powerupDistance = 20;
    lm.collectablesCount = 998;
    ASSERT_NE(lm.birds.size(), 0u) << "the scene has its birds";
    // The power-up goes to the next platform placed, on either chain, and floats just above a
    // running character's head: the floating platforms wait (the checkpoint brings them back),
    // and the character hops as a player would when a power-up comes near on the ground.
    ASSERT_NE(lm.platformSpawner, nullptr);
    lm.platformSpawner->Spawning = false;
    std::vector<engine::GameObject*> powerUps;

    bool powerUp = false, textsAgree = true;
    float bonus = 0;
    int birdTurned = 0;
    float fans = lm.fansCounter;
    for (int frame = 0; frame < 60 * 40 && lm.DistanceTraveled < 190; ++frame) {
        game.frames(1);
        ASSERT_EQ(lm.playerReference, &j) << "the run goes on";
        powerUp = powerUp || j.IsFlying || j.isShieldOn || lm.isMagnetTimerOn;
        for (const char* tag : {"Fly", "Magnet", "Shield"}) {
            game.world().findAllWithTag(tag, powerUps);
            for (const engine::GameObject* p : powerUps) {
                const float ahead = p->transform().position().x - j.transform().position().x;
                if (!powerUp && ahead > 1.5f && ahead < 2.5f && j.grounded()) {
                    j.MainActionStart();
                    j.MainActionEnd();
                }
            }
            powerUps.clear();
        }
        if (lm.collectablesCount != 998 &&
            lm.collectablesText->text() != ui::formatN0(lm.collectablesCount))
            textsAgree = false;
        // A jump of the fans in one frame beyond what the distance brings is a checkpoint.
        const float step = lm.fansCounter - fans;
        if (step > 100) bonus += step - lm.deltaFanCounter * 4;
        fans = lm.fansCounter;
        for (engine::GameObject* b : lm.birds)
            if (std::abs(b->transform().localEulerAngles().z - 180) > 1) ++birdTurned;
    }
    EXPECT_GT(lm.collectablesCount, 1000) << "berries were collected on the way";
    EXPECT_TRUE(textsAgree) << "the berry text shows the count with separators";
    EXPECT_EQ(lm.collectablesText->text().find(','), 1u) << lm.collectablesText->text();
    EXPECT_TRUE(powerUp) << "a power-up was picked up";
    EXPECT_NEAR(bonus, 300, 5) << "one checkpoint at mission level 3";
    EXPECT_GT(birdTurned, 0) << "the normal world's checkpoint loops a bird";
}

TEST_F(RealRun, TheSpecialPowerPickupComesInAndAJumpCatchesIt) {
    testing::GameWorld game("real-special");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    engine::Settings& store = game.store();
    engine::GameObject* pickup = lm.SpecialPowerObject;
    ASSERT_NE(pickup, nullptr) << "the scene builds the pick-up";
    ASSERT_EQ(pickup->tag(), "SpecialPowerObj");
    ASSERT_EQ(lm.SpecialPowerSpawnPoint.size(), 2u);
    EXPECT_FALSE(pickup->activeSelf()) << "hidden until its distance";
    store.setInt("SpecialFireCountDB", 0);
    const int before = store.getInt("SpecialFireCountDB", 0);
    lm.SpecialPowerMainDistance = static_cast<int>(lm.DistanceTraveled) + 2;
    bool shown = false, jumped = false;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        game.frames(1);
        if (pickup->activeSelf()) shown = true;
        if (!shown) continue;
        if (!pickup->activeSelf()) break;  // caught (or given up after its 5 s)
        // Jump as a player would when it comes near: a hop for the low place, a full jump for
        // the high one.
        const engine::Vec3 p = pickup->transform().position();
        const bool high = p.y > -2;
        const float lead = high ? 7.5f : 2.5f;
        if (!jumped && p.x - j.transform().position().x < lead) {
            j.MainActionStart();
            if (!high) j.MainActionEnd();
            jumped = true;
        }
    }
    ASSERT_TRUE(shown);
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_EQ(store.getInt("SpecialFireCountDB", 0), before + 1) << "one shot stored";
    EXPECT_EQ(lm.SpecialFireCountText->text(), std::to_string(before + 1));
    EXPECT_TRUE(lm.SpecialFireButton->getComponent<engine::Button>()->interactable());
    const engine::Vec3 parked = pickup->transform().position();
    EXPECT_TRUE(parked == lm.SpecialPowerSpawnPoint[0] || parked == lm.SpecialPowerSpawnPoint[1])
        << "back at a parking place";
}

}  // namespace
}  // namespace zoomaloo
