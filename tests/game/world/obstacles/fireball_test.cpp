/*
 * Checks which mission a burnt obstacle counts for, and how a fireball flies, burns and stops. The
 * mission is looked up from the obstacle's name, first with a table of names and then with the
 * obstacle templates of five environments. The other tests hang a ball under a holder and launch
 * it by activating it, which detaches a normal shot from its parent. Some then let the ball meet
 * its target in flight, while others call HitObstacle directly to count hits one by one. The break
 * streak and the boss's hit count live in the level, so they carry over from one hit to the next
 * within a scene.
 */
#include "game/world/obstacles/fireball.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider2d.h"
#include "game/scenes/hazard_templates.h"
#include "game/world/obstacles/animated_obstacles.h"
#include "hazard_test_kit.h"

namespace zoomaloo {
namespace {

using MT = MissionData::MissionTypes;
using testing::HazardScene;

struct NameCase {
    const char* name;
    // Empty when the name counts for no mission.
    std::optional<MT> kind;
};

class FireballMissionKind : public ::testing::TestWithParam<NameCase> {};

TEST_P(FireballMissionKind, ByObstacleName) {
    EXPECT_EQ(Fireball::BreakingMission(GetParam().name), GetParam().kind) << GetParam().name;
}

// Matching is by part of the name and minds case and word order: "SPikeBall" counts but
// "SpikeBall" and "spider" do not, and "EyeCandy" counts but "CandyEye" does not. Tidying the
// spelling of an obstacle's name can therefore lose its mission.
INSTANTIATE_TEST_SUITE_P(
    Table, FireballMissionKind,
    ::testing::Values(
        NameCase{"Stones", MT::FireballBreakingStones},
        NameCase{"Stone", MT::FireballBreakingStones},
        NameCase{"BigStoneSpider", MT::FireballBreakingStones},  // "Stone" first
        NameCase{"Casper", MT::FireballBreakingCasper},
        NameCase{"EyeCandy", MT::FireballBreakingEyeCandy}, NameCase{"CandyEye", std::nullopt},
        NameCase{"Insect", MT::FireballBreakingInsect},
        NameCase{"ScareBox", MT::FireballBreakingScareBox},
        NameCase{"Spider", MT::FireballBreakingSpider}, NameCase{"Gem", MT::FireballBreakingSpider},
        NameCase{"SPikeBall", MT::FireballBreakingSpider}, NameCase{"SpikeBall", std::nullopt},
        NameCase{"BossBeeAttack", MT::FireballBreakingSpider}, NameCase{"Snowman", std::nullopt},
        NameCase{"spider", std::nullopt}));

TEST(FireballTemplates, EveryObstacleOfEveryEnvironmentCountsForTheMissionOfItsType) {
    // The name decides the mission; the type says what the obstacle stands for.
    const auto missionOfType = [](ObstacleTypes type) {
        // Every type gets a mission here, the default being the spider one. A template whose name
        // matches nothing yields an empty result, which equals no mission, and so fails the
        // comparison below.
        switch (type) {
            case ObstacleTypes::Stones:
            case ObstacleTypes::Stone:
                return MT::FireballBreakingStones;
            case ObstacleTypes::Casper:
                return MT::FireballBreakingCasper;
            case ObstacleTypes::CandyEye:
                return MT::FireballBreakingEyeCandy;
            case ObstacleTypes::Insect:
                return MT::FireballBreakingInsect;
            case ObstacleTypes::ScareBox:
                return MT::FireballBreakingScareBox;
            default:
                return MT::FireballBreakingSpider;
        }
    };
    HazardScene s("names");
    for (const char* env : {"normal", "night", "snow", "halloween", "christmas"}) {
        for (const engine::GameObject* t : scene::makeObstacleTemplates(s.world(), env)) {
            const auto* obstacle = t->getComponent<AnimatedObstacles>();
            ASSERT_NE(obstacle, nullptr);
            EXPECT_EQ(Fireball::BreakingMission(t->name()), missionOfType(obstacle->obstacleType))
                << env << " " << t->name();
        }
    }
}

// A fireball fired from a holder standing in for the Hoofling.
struct Shot {
    // Kept apart from the ball because a launch clears the ball's parent; moving the holder sets
    // where the next launch starts.
    engine::GameObject* holder;
    engine::GameObject* ball;
    Fireball* fireball;
};

// Leaves the launch to the caller, who can first place targets, mark the sound or count objects.
Shot makeShot(HazardScene& s, engine::Vec3 at) {
    engine::GameObject& holder = s.world().createObject("Holder");
    holder.transform().setPosition(at);
    engine::GameObject& ball =
        s.world().instantiate(*scene::makeFireballTemplates(s.world()).front(), &holder);
    return {&holder, &ball, ball.getComponent<Fireball>()};
}

TEST(Fireball, LaunchFliesRightInTheWorldAndEndsPastTheEdge) {
    HazardScene s("flight");
    Shot shot = makeShot(s, {20, 8, 0});
    s.markSound();
    shot.ball->setActive(true);
    EXPECT_EQ(s.lastSound(), "shoot_fireball");
    EXPECT_EQ(shot.ball->parent(), nullptr);
    // Read after the launch, since launching moves the ball to its start, 1.3 to the right of the
    // holder.
    const float x0 = shot.ball->transform().position().x;
    s.game.frames(6);
    // 40 units a second for 6 frames of 1/60 s is 4 units, from 21.3 to 25.3. The half second that
    // follows is worth 20 more, well past the edge at 33.
    EXPECT_NEAR(shot.ball->transform().position().x, x0 + 40 * 6 / 60.0f, 0.05f);
    s.game.run(0.5);
    EXPECT_FALSE(shot.ball->activeSelf()) << "past x = 33";

    // The next launch starts from the holder again, at the Hoofling's mouth.
    shot.holder->transform().setPosition({0, 8, 0});
    // The holder has moved from x = 20 to 0, so a start remembered from the first launch would
    // show up as 21.3 instead of 1.3.
    shot.ball->setActive(true);
    EXPECT_NEAR(shot.ball->transform().position().x, 1.3f, 1e-4f);
}

TEST(Fireball, BurnsTheFirstObstacleItMeetsAndStops) {
    HazardScene s("burn");
    engine::GameObject& target =
        s.place(*scene::makeObstacleTemplates(s.world(), "normal")[0], {4, 7, 0});
    Shot shot = makeShot(s, {0, 7, 0});
    // Counted once the target and the ball exist, so any object made during the burn would change
    // the number.
    const std::size_t objects = s.world().objectCount();
    shot.ball->setActive(true);
    // In half a second a free ball gets only from 1.3 to 21.3, short of the edge at 33. If it is
    // hidden by then, the burn did it.
    s.game.run(0.5);
    EXPECT_EQ(s.world().objectCount(), objects) << "the effects were made with the fireball";
    EXPECT_FALSE(target.activeSelf()) << "burnt";
    EXPECT_FALSE(shot.ball->activeSelf()) << "one burn per shot";
    EXPECT_FALSE(target.getComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(s.level().obstacleBreakStreak, 1);
}

TEST(Fireball, PassesThroughEnemyBullets) {
    HazardScene s("through");
    engine::GameObject& bullet = s.world().createObject("bullet");
    // The bullet carries the same tag as real obstacles, so the tag alone must not be enough to
    // burn it.
    bullet.setTag("Obstacles");
    bullet.transform().setPosition({4, 7, 0});
    bullet.addComponent<engine::BoxCollider2D>().setIsTrigger(true);
    Shot shot = makeShot(s, {0, 7, 0});
    shot.ball->setActive(true);
    // 12 frames carry the ball 8 units, from 1.3 to 9.3, right across the bullet at x = 4.
    s.game.frames(12);
    EXPECT_TRUE(bullet.activeSelf());
    EXPECT_TRUE(shot.ball->activeSelf());
    EXPECT_GT(shot.ball->transform().position().x, 6) << "flew on";
    EXPECT_EQ(s.level().obstacleBreakStreak, 0);
}

TEST(Fireball, GroupsNamedObstaclesOnlyExplode) {
    HazardScene s("group");
    Shot shot = makeShot(s, {0, 7, 0});
    shot.ball->setActive(true);
    engine::GameObject& group = s.world().createObject("RockObstacles");
    group.setTag("Obstacles");
    group.addComponent<engine::BoxCollider2D>();
    // Unlike a single obstacle, the group object stays active and loses only its collider, yet the
    // shot is spent all the same.
    shot.fireball->HitObstacle(group);
    EXPECT_TRUE(group.activeSelf());
    EXPECT_FALSE(group.getComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(shot.fireball->stopShooting);
}

TEST(Fireball, FifthBurnInARowPlaysTheStreakAndTheSixthStartsOver) {
    HazardScene s("streak");
    Shot shot = makeShot(s, {0, 7, 0});
    shot.ball->setActive(true);
    // Direct calls let one ball score six burns, where a flying one would stop at the first. The
    // streak reads 1, 2, 3, 4, then 0 as the fifth plays its sound, then 1 again.
    for (int i = 1; i <= 6; ++i) {
        engine::GameObject& o = s.world().createObject("Pillar");
        o.setTag("Obstacles");
        shot.fireball->HitObstacle(o);
        EXPECT_EQ(s.lastSound(), i == 5 ? "obstacleBreakStreak" : "obstacleshoot") << i;
        EXPECT_EQ(s.level().obstacleBreakStreak, i == 5 ? 0 : i % 5) << i;
    }
}

TEST(Fireball, BossBeeFallsOnTheThirdHit) {
    HazardScene s("boss-hits");
    engine::GameObject& boss = scene::makeBossBee(s.world(), s.level());
    boss.setActive(true);
    engine::GameObject& attack = *s.level().BossBeeObject;
    ASSERT_EQ(attack.name(), "BossBeeAttack");
    Shot shot = makeShot(s, {0, 7, 0});
    shot.ball->setActive(true);
    // The count goes 1, 2, 0: the third hit hides the attack object and clears the count. The
    // collider has to stay on after the first two hits, or the bee could not be hit again.
    for (int hit = 1; hit <= 3; ++hit) {
        shot.fireball->HitObstacle(attack);
        const bool last = hit == 3;
        EXPECT_EQ(attack.activeSelf(), !last) << hit;
        EXPECT_EQ(s.level().BossBeeDieCount, last ? 0 : hit) << hit;
        if (!last) {
            EXPECT_TRUE(attack.getComponent<engine::BoxCollider2D>()->enabled()) << hit;
        }
    }
    // The next boss distance shows it again, ready for three more.
    attack.setActive(true);
    // A count of 1 here shows that nothing was left over from the first fight.
    shot.fireball->HitObstacle(attack);
    EXPECT_TRUE(attack.activeSelf());
    EXPECT_EQ(s.level().BossBeeDieCount, 1);
}

TEST(Fireball, SpecialPowerShotsStayWhereTheyAreAndBurnOnAndOn) {
    HazardScene s("special");
    engine::GameObject& ring = s.world().createObject("Ring");
    ring.transform().setPosition({0, 7, 0});
    engine::GameObject& ball =
        s.world().instantiate(*scene::makeFireballTemplates(s.world()).front(), &ring);
    // Has to be set before the ball is activated, because activation is the launch and would
    // detach a normal shot from the ring.
    ball.getComponent<Fireball>()->IsSpecialPower = true;
    ball.transform().setLocalPosition({1, 0, 0});
    ball.setActive(true);
    EXPECT_EQ(ball.parent(), &ring) << "it rides the ring";
    const auto normal = scene::makeObstacleTemplates(s.world(), "normal");
    engine::GameObject& first = s.place(*normal[0], {1, 6.6f, 0});
    s.game.frames(3);
    EXPECT_FALSE(first.activeSelf());
    // Placed only after the first has burnt, so this is a separate burn by a ball that stayed
    // active.
    engine::GameObject& second = s.place(*normal[1], {1, 6.6f, 0});
    s.game.frames(3);
    EXPECT_FALSE(second.activeSelf());
    EXPECT_TRUE(ball.activeSelf());
    // Still 1 to the right of the ring after 6 frames, in which a normal shot would have flown 4
    // units.
    EXPECT_NEAR(ball.transform().position().x, 1, 1e-4f);
}

}  // namespace
}  // namespace zoomaloo
