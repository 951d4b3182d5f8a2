// The hearts on the screen after a fall into a gap: a fall ends the character whatever its
// hearts, so the filled ones drain while it is gone; a revive gives the old hearts back, and
// the screen shows them filled again. An obstacle's last hit leaves the one-heart revive.
#include "game/run/revive/fall_hearts.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "revive_world.h"

namespace zoomaloo {
namespace {

using framework::GameStatus;
using testing::ReviveWorld;
using testing::status;

// Filled hearts on the screen, counted from the first.
int filledOnScreen(const LevelManager& lm) {
    int n = 0;
    for (const engine::Image* h : lm.hearts)
        if (h->gameObject().activeInHierarchy() && h->sprite() == lm.filledHearts) ++n;
    return n;
}

// Out through the bottom of the death box, as into a gap; the character's own check finds it.
void fall(ReviveWorld& w) {
    LevelManager& lm = w.lm();
    Jumper& j = *lm.playerReference;
    j.transform().setPosition({j.transform().position().x, lm.DeathBounds.min().y - 5, 0});
    w.game.frames(2);
}

class FallHeartsTest : public ::testing::TestWithParam<int> {};

TEST_P(FallHeartsTest, DrainWhileGoneAndComeBackWithTheRevive) {
    const int lives = GetParam();
    ReviveWorld w("fall-hearts-" + std::to_string(lives));
    w.startRun(1000);
    LevelManager& lm = w.lm();
    // Hits have left `lives` hearts (their blink ended on the empty picture).
    lm.playerReference->livesRemaining = lives;
    for (std::size_t i = 0; i < lm.hearts.size(); ++i)
        lm.hearts[i]->setSprite(static_cast<int>(i) < lives ? lm.filledHearts : lm.emptyHearts);
    ASSERT_EQ(filledOnScreen(lm), lives);

    fall(w);
    ASSERT_TRUE(lm.CurrentPlayableCharacters.empty());
    w.game.run(0.8);  // the blink: six halves of 0.1 s
    EXPECT_EQ(filledOnScreen(lm), 0) << "no heart shows filled while the Hoofling is gone";
    w.game.run(0.3);
    ASSERT_EQ(status(), GameStatus::LifeLost);
    EXPECT_EQ(filledOnScreen(lm), 0) << "behind the revive screen too";

    w.revive().ReviveCharacter();
    w.waitRespawn();
    ASSERT_NE(lm.playerReference, nullptr);
    EXPECT_EQ(lm.playerReference->livesRemaining, lives) << "the fall's hearts come back";
    EXPECT_EQ(filledOnScreen(lm), lives);
    w.game.run(1);
    EXPECT_EQ(filledOnScreen(lm), lives) << "and no late blink empties them again";

    // A second fall drains them again.
    fall(w);
    w.game.run(0.8);
    EXPECT_EQ(filledOnScreen(lm), 0);
}

INSTANTIATE_TEST_SUITE_P(HeartsLeft, FallHeartsTest, ::testing::Values(1, 2, 3));

TEST(FallHeartsTest, AnObstacleDeathKeepsItsOneHeartRevive) {
    ReviveWorld w("hit-hearts");
    w.startRun(1000);
    w.die();  // the last hit: not a fall
    EXPECT_FALSE(w.lm().isFallenToPit);
    w.revive().ReviveCharacter();
    w.waitRespawn();
    ASSERT_NE(w.lm().playerReference, nullptr);
    EXPECT_EQ(w.lm().playerReference->livesRemaining, 1);
    EXPECT_EQ(filledOnScreen(w.lm()), 1);
}

}  // namespace
}  // namespace zoomaloo
