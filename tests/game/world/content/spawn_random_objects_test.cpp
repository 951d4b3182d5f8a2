/*
 * Checks what a platform's chooser puts on it each time the platform is shown. The run controller
 * holds a permission per kind of content, where 1 means due and 2 means placed, and a case sets it
 * before calling show(). The chooser runs on activation, so its result can be read straight
 * afterwards from the platform's lists and currentActiveGO. Ordinary content is rolled by chance,
 * so cases about it repeat the showing and count, while due content is expected on the very next
 * showing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content_stage.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"

namespace zoomaloo {
namespace {

using testing::ContentStage;

// Counts by each object's own flag, so content still counts when its platform is hidden. Empty
// entries are skipped.
int activeCount(const std::vector<engine::GameObject*>& list) {
    return static_cast<int>(std::count_if(
        list.begin(), list.end(), [](engine::GameObject* o) { return o && o->activeSelf(); }));
}

TEST(SpawnRandomObjects, DueCheckpointIsPlacedOnceByTheEnvironmentsEntry) {
    struct Case {
        Constants::environments env;
        std::size_t entry;
    };
    // Two environments with different entries show that the choice follows the environment: normal
    // takes entry 0 and snow takes entry 1.
    for (const Case k :
         {Case{Constants::environments::normal, 0}, Case{Constants::environments::snow, 1}}) {
        ContentStage stage("checkpoint");
        Constants::Instance().SetCurrentEnvironment(k.env);
        SpawnRandomObjects& floating = stage.platform("PlatformFloat");
        SpawnRandomObjects& ground = stage.platform("BaseGround", ContentStage::ground());
        stage.lm->canSpawnCheckPoints = 1;
        // The floating platform is shown first because it carries no checkpoints. It must leave
        // the permission at 1, so that the ground shown after it can still use it.
        ContentStage::show(floating);
        EXPECT_EQ(stage.lm->canSpawnCheckPoints, 1) << "no checkpoints here: it stays due";
        ContentStage::show(ground);
        EXPECT_EQ(stage.lm->canSpawnCheckPoints, 2);
        EXPECT_TRUE(ground.checkpoints[k.entry]->activeSelf());
        EXPECT_EQ(activeCount(ground.checkpoints), 1);
        // This hides the flag but does not make a checkpoint due again. The permission stays at 2,
        // which is why the next showing places none.
        SpawnRandomObjects::HideAllCheckpoints(stage.game.world());
        EXPECT_EQ(activeCount(ground.checkpoints), 0) << "every character died";
        ContentStage::show(ground);
        EXPECT_EQ(activeCount(ground.checkpoints), 0) << "placed: the next showing has none";
    }
}

TEST(SpawnRandomObjects, DuePortalShowsTheNextEligibleEnvironment) {
    ContentStage stage("portal");
    Constants& c = Constants::Instance();
    PlayerData& r = c.record();
    r.isNightPortalUnloked = true;
    r.isSnowPortalUnloked = r.isHalloweenPortalUnloked = r.isChristmasPortalUnloked = false;
    c.SetPortalSequence("3,0,1,4,2");
    c.SetRandomPortalIndex(0);
    // Loading has to follow the two setters, since the stage emptied the split list. From position
    // 0 the search passes entry 0, the current world, and stops at entry 1, the night.
    c.LoadSequences();
    SpawnRandomObjects& ground = stage.platform("BaseGround", ContentStage::ground());
    stage.lm->canSpawnPortals = 1;
    ContentStage::show(ground);
    EXPECT_EQ(stage.lm->canSpawnPortals, 2);
    // The size is asserted before the list is indexed, so a missing portal ends the case instead
    // of reading past the end.
    ASSERT_EQ(ground.Portals.size(), 5u);
    EXPECT_TRUE(ground.Portals[1]->activeSelf());
    EXPECT_EQ(ground.Portals[1]->name(), "Portal_Night");
    EXPECT_EQ(activeCount(ground.Portals), 1);
    EXPECT_EQ(ground.portalIndex, 1);
}

TEST(SpawnRandomObjects, DuePowerupFollowsItsSequenceAndIsConsumed) {
    ContentStage stage("powerup");
    // No load is needed here: the stage emptied the split list, so the first draw loads this
    // order. Position 1 gives 0, the Fly, and position 2 gives 1, the Magnet.
    Constants::Instance().SetPowerupSequence("2,0,1");
    SpawnRandomObjects& p = stage.platform("PlatformFloat");
    stage.lm->canSpawnPowerup = 1;
    ContentStage::show(p);
    EXPECT_EQ(stage.lm->canSpawnPowerup, 2);
    ASSERT_NE(p.currentActiveGO, nullptr);
    EXPECT_EQ(p.currentActiveGO->tag(), "Fly") << "position 1 of 2,0,1 after a launch";
    // Setting the permission back to 1 makes a second power-up due. The count of one below shows
    // that the first was hidden when the platform was reused.
    stage.lm->canSpawnPowerup = 1;
    ContentStage::show(p);
    ASSERT_NE(p.currentActiveGO, nullptr);
    EXPECT_EQ(p.currentActiveGO->tag(), "Magnet");
    EXPECT_EQ(activeCount(p.powerups), 1);
}

TEST(SpawnRandomObjects, DuePowerupWaitsForTheEndOfAFlight) {
    ContentStage stage("flight");
    ASSERT_NE(stage.lm->playerReference, nullptr);
    SpawnRandomObjects& p = stage.platform("PlatformFloat");
    // Both platforms are built with the same content and differ in name, yet the sky object keeps
    // its berries during a flight while the ordinary one stays empty.
    SpawnRandomObjects& sky = stage.platform("SkyCarrier");
    stage.lm->canSpawnPowerup = 1;
    stage.lm->playerReference->IsFlying = true;
    ContentStage::show(p);
    EXPECT_EQ(p.currentActiveGO, nullptr) << "an ordinary platform shows nothing in a flight";
    ContentStage::show(sky);
    ASSERT_NE(sky.currentActiveGO, nullptr);
    EXPECT_NE(sky.currentActiveGO->name().find("Berries"), std::string::npos)
        << "sky objects always carry berries";
    // Neither showing may use up the permission. It is still 1 after the flight, so the ordinary
    // platform can place the power-up then.
    EXPECT_EQ(stage.lm->canSpawnPowerup, 1);
    stage.lm->playerReference->IsFlying = false;
    ContentStage::show(p);
    EXPECT_EQ(stage.lm->canSpawnPowerup, 2);
}

TEST(SpawnRandomObjects, LetterTakesPriorityAndItsDistanceDoubles) {
    ContentStage stage("letter");
    LevelManager& lm = *stage.lm;
    SpawnRandomObjects& a = stage.platform("PlatformA");
    SpawnRandomObjects& b = stage.platform("PlatformB");
    // 99 and 100 are the two sides of the first mark: a letter is placed once the distance reaches
    // 100, not only beyond it.
    lm.DistanceTraveled = 99;
    ContentStage::show(a);
    EXPECT_FALSE(a.wordHuntLetter->activeSelf()) << "not before 100 m";
    lm.DistanceTraveled = 100;
    lm.canSpawnPowerup = 1;
    ContentStage::show(a);
    EXPECT_EQ(a.currentActiveGO, a.wordHuntLetter) << "before the due power-up";
    EXPECT_TRUE(a.wordHuntLetter->activeSelf());
    EXPECT_FLOAT_EQ(lm.spawnDistance, 100);
    EXPECT_TRUE(stage.hunt->isSpawned);
    EXPECT_EQ(stage.hunt->spawnedLetter, a.wordHuntLetter);
    // The letter took the place of the power-up without using its permission, so the next platform
    // can still show it.
    EXPECT_EQ(lm.canSpawnPowerup, 1);
    auto* text = a.wordHuntLetter->getComponentInChildren<engine::WorldText>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "M");

    // Due again at 100 m, but one letter is in the world: the power-up comes instead.
    ContentStage::show(b);
    EXPECT_FALSE(b.wordHuntLetter->activeSelf());
    EXPECT_EQ(lm.canSpawnPowerup, 2);
    EXPECT_TRUE(lm.spawnWords);

    // Any platform's recycle lets a new letter come once the placed one has left the world.
    engine::GameObject& other = stage.recyclable("PlatformC");
    // Platform B is hidden now so that switching it on later counts as a new showing and runs its
    // chooser again.
    b.gameObject().setActive(false);
    stage.recycle(other);
    EXPECT_TRUE(stage.hunt->isSpawned) << "the letter on the other platform is still out";
    // Hiding the platform takes the letter out of the world but does not clear isSpawned. That
    // happens in the recycle check of another platform, so the order of these steps matters.
    a.gameObject().setActive(false);  // gone with its platform, uncollected
    EXPECT_TRUE(stage.hunt->isSpawned) << "until a platform is recycled";
    stage.recycle(other);
    EXPECT_FALSE(stage.hunt->isSpawned);
    b.gameObject().setActive(true);
    EXPECT_TRUE(b.wordHuntLetter->activeSelf());
    // The second letter moves the mark from 100 to 200. spawnWords stayed true while B was refused
    // and is false once the letter is placed.
    EXPECT_FLOAT_EQ(lm.spawnDistance, 200);
    EXPECT_FALSE(lm.spawnWords);
    a.gameObject().setActive(true);
    auto* kept = a.wordHuntLetter->getComponentInChildren<engine::WorldText>(true);
    EXPECT_EQ(kept->text(), "M") << "an uncollected letter keeps its text";
}

TEST(SpawnRandomObjects, CompletedHuntPlacesNoLetters) {
    ContentStage stage("hunt-done");
    stage.hunt->isHuntCompleted = true;
    stage.lm->DistanceTraveled = 500;
    SpawnRandomObjects& p = stage.platform("PlatformA");
    // The distance is far past the first mark, so only the finished hunt holds letters back.
    // Thirty showings cover different rolls of the other content.
    for (int i = 0; i < 30; ++i) {
        ContentStage::show(p);
        EXPECT_FALSE(p.wordHuntLetter->activeSelf());
    }
}

TEST(SpawnRandomObjects, ReusedPatternGetsItsCollectedBerriesBack) {
    ContentStage stage("berries-back");
    // A sky object shows berries on every showing, so the case does not depend on a roll.
    SpawnRandomObjects& sky = stage.platform("SkyCarrier");
    ContentStage::show(sky);
    engine::GameObject* shown = sky.currentActiveGO;
    ASSERT_NE(shown, nullptr);
    ASSERT_GE(shown->childCount(), 2u);
    // Switching a berry off stands for collecting it. The two must be on again after the next
    // showing, whichever pattern it picks.
    shown->child(0)->setActive(false);
    shown->child(1)->setActive(false);
    ContentStage::show(sky);
    for (engine::GameObject* berry : shown->children())
        EXPECT_TRUE(berry->activeSelf());
    EXPECT_EQ(activeCount(sky.berries), 1) << "one pattern at a time";
}

TEST(SpawnRandomObjects, ObstaclesFollowTheObstacleOrder) {
    ContentStage stage("obstacles");
    SpawnRandomObjects& p = stage.platform("PlatformFloat");
    // Set after the platform was made: its first activation may already have drawn one.
    Constants::Instance().SetObstacleSequence("4,2,7,0,8,1,3,6,5");
    // Emptying the split list makes the next draw load the order set above, and position 0 makes
    // that draw read entry 1.
    Constants::Instance().splitObstacleSequence.clear();
    Constants::Instance().randomObstacleIndex = 0;
    std::vector<int> shown;
    for (int i = 0; i < 300 && shown.size() < 8; ++i) {
        ContentStage::show(p);
        // rfind with position 0 tests whether the name starts with the prefix. Showings with
        // berries or nothing are passed over and must not use up a place in the order.
        if (p.currentActiveGO && p.currentActiveGO->name().rfind("Obstacle_0_", 0) == 0)
            shown.push_back(p.elementIndex);
    }
    // The leading 4 is skipped in the first pass, which leaves eight entries. The loop stops at
    // eight because a ninth obstacle would come from a newly shuffled order.
    EXPECT_EQ(shown, (std::vector<int>{2, 7, 0, 8, 1, 3, 6, 5}));
}

TEST(SpawnRandomObjects, ObstaclesComeFromTheCurrentEnvironmentsList) {
    ContentStage stage("obstacle-env");
    Constants::Instance().SetCurrentEnvironment(Constants::environments::halloween);
    SpawnRandomObjects& p = stage.platform("PlatformFloat");
    int obstacles = 0;
    for (int i = 0; i < 200; ++i) {
        ContentStage::show(p);
        if (!p.currentActiveGO || p.currentActiveGO->name().rfind("Obstacle_", 0) != 0) continue;
        ++obstacles;
        // Halloween uses list 3, and the stage put the list number into each obstacle's name.
        EXPECT_EQ(p.currentActiveGO->name().rfind("Obstacle_3_", 0), 0u);
    }
    // Without this count the loop could pass with no obstacle shown at all.
    EXPECT_GT(obstacles, 10);
}

TEST(SpawnRandomObjects, BeforeARunOnlyBerriesAppear) {
    ContentStage stage("menu");
    framework::GameManager::instance()->setStatus(framework::GameStatus::MainMenu);
    // At step 5 a showing may stay empty, unlike at step 1 below, where a null currentActiveGO is
    // a failure.
    stage.lm->tutorialStep = 5;
    stage.lm->canSpawnPowerup = 1;
    stage.lm->canSpawnCheckPoints = 1;
    SpawnRandomObjects& p = stage.platform("BaseGround", ContentStage::ground());
    int berries = 0;
    for (int i = 0; i < 100; ++i) {
        ContentStage::show(p);
        if (p.currentActiveGO) {
            EXPECT_NE(p.currentActiveGO->name().find("Berries"), std::string::npos);
            ++berries;
        }
    }
    // The limits are wide around the expected 35 because the rolls are random; tighter ones could
    // fail by chance.
    EXPECT_GT(berries, 15);
    EXPECT_LT(berries, 60) << "about 35 in 100";
    EXPECT_EQ(stage.lm->canSpawnPowerup, 1);
    EXPECT_EQ(stage.lm->canSpawnCheckPoints, 1);
    // Early in the tutorial every roll lands on berries.
    stage.lm->tutorialStep = 1;
    for (int i = 0; i < 20; ++i) {
        ContentStage::show(p);
        EXPECT_NE(p.currentActiveGO, nullptr);
    }
}

TEST(SpawnRandomObjects, CheckpointOverlapHidesFloatingPlatformsOnly) {
    ContentStage stage("overlap");
    engine::GameObject& flag = stage.game.world().createObject("Flag");
    flag.setTag("CheckPoint");
    auto& trigger = flag.addComponent<engine::BoxCollider2D>();
    trigger.setIsTrigger(true);
    for (const char* name : {"PlatformFloat", "BaseGround"}) {
        SpawnRandomObjects& p = stage.platform(name);
        p.gameObject().setActive(true);
        // The first berry pattern is switched on by hand after the showing, so there is known
        // content to hide whatever the chooser rolled.
        p.berries[0]->setActive(true);
        // The contact is reported by a direct call, so no physics step is needed. The floating
        // platform loses its collider and its berries, while the ground keeps both.
        p.onTriggerEnter(trigger);
        const bool ground = std::string(name) == "BaseGround";
        auto* solid = p.getComponent<engine::Collider>();
        EXPECT_EQ(solid->enabled(), ground) << name;
        EXPECT_EQ(p.berries[0]->activeSelf(), ground) << name;
        ContentStage::show(p);
        EXPECT_TRUE(solid->enabled()) << "a reused platform is solid again";
    }
}

TEST(SpawnRandomObjects, ShownCheckpointReachesTheFloatingPlatformAboveIt) {
    ContentStage stage("overlap-physics");
    SpawnRandomObjects& ground = stage.platform("BaseGround", ContentStage::ground());
    ground.transform().setPosition({300, 0, 0});  // away from the scene's own chains
    stage.lm->canSpawnCheckPoints = 1;
    ContentStage::show(ground);
    ASSERT_TRUE(ground.checkpoints[0]->activeSelf());
    SpawnRandomObjects& above = stage.platform("PlatformFloat");
    // The position is set before the platform is activated, so it goes live in place, half a unit
    // to the side of the ground and 6 units above it.
    above.transform().setPosition({300.5f, 6, 0});
    above.gameObject().setActive(true);
    // Here the contact has to come from the physics step itself, so the world runs a few frames
    // before the colliders are read.
    stage.game.frames(3);
    EXPECT_FALSE(above.getComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(ground.getComponent<engine::Collider>()->enabled()) << "ground stays";
    EXPECT_TRUE(ground.checkpoints[0]->activeSelf());
}

}  // namespace
}  // namespace zoomaloo
