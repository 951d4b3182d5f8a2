/*
 * Exercises the running character's response to taps and to contacts with obstacles, checkpoints,
 * portals, letters and special-fire pickups. Each test builds its own GameWorld and gets the
 * character from startRun before anything else; contact tests then build an object with contact()
 * and usually hand it straight to TriggerEnter. Results are read from the character, LevelManager,
 * Constants or the game's store. Some effects are checked right after the call, while tints,
 * texts, the flash and landing need game time to pass first.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "game/wordhunt/word_hunt_details.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::contact;
using testing::startRun;
using JumperContacts = ::testing::Test;

// The gap is the time in seconds between the two taps; jumpsLeft is what remains after the second.
struct TapCase {
    double gap;
    int jumpsLeft;
};

class JumperTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(JumperTaps, SecondTapCountsOnlyAfterTheJumpingFlag) {
    testing::GameWorld game("taps");
    Jumper& j = startRun(game);
    ASSERT_TRUE(j.grounded());
    j.MainActionStart();
    game.run(GetParam().gap);
    j.MainActionStart();
    EXPECT_EQ(j._numberOfJumpsLeft, GetParam().jumpsLeft);
}

// From two jumps, a second tap 0.05 s after the first is ignored and leaves 1; after 0.2 s it
// counts and leaves 0.
INSTANTIATE_TEST_SUITE_P(Gaps, JumperTaps, ::testing::Values(TapCase{0.05, 1}, TapCase{0.2, 0}));

TEST_F(JumperContacts, ThirdTapInTheAirDoesNothingUntilLanded) {
    testing::GameWorld game("third-tap");
    Jumper& j = startRun(game);
    j.MainActionStart();
    game.run(0.2);
    j.MainActionStart();
    game.run(0.15);
    // The speed is read just before the tap and compared with no game time in between, so gravity
    // cannot account for a difference; only a push could.
    const float rise = j.body()->velocity().y;
    j.MainActionStart();
    EXPECT_EQ(j._numberOfJumpsLeft, 0);
    EXPECT_NEAR(j.body()->velocity().y, rise, 1.0f) << "no push from a third tap";
    game.run(3);
    ASSERT_TRUE(j.grounded());
    EXPECT_EQ(j._numberOfJumpsLeft, j.NumberOfJumpsAllowed) << "landing restores the jumps";
}

// One row per outcome. livesAfter is compared only when alive is true, so the 0 of the last-heart
// row is never checked.
struct HitCase {
    const char* name;
    bool shield;
    int lives;
    int hits;
    int livesAfter;
    bool alive;
};

class JumperHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(JumperHits, ObstaclesCostHeartsUnlessShielded) {
    const HitCase& c = GetParam();
    testing::GameWorld game(c.name);
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    j.livesRemaining = c.lives;
    // The shield row has the same single life and single hit as the last-heart row, so the shield
    // alone decides whether the character survives.
    if (c.shield) j.ShieldPowerUp(contact(game, "Shield"));
    for (int i = 0; i < c.hits; ++i) {
        // Every hit needs a new rock, because the contact deactivates the one it used.
        engine::GameObject& rock = contact(game, "Obstacles", "Rock");
        j.TriggerEnter(rock);
        EXPECT_FALSE(rock.activeSelf()) << "an obstacle that is not animated is broken";
        game.frames(1);
    }
    game.frames(2);
    EXPECT_EQ(lm.playerReference != nullptr, c.alive);
    // A lethal hit takes the character away, so j may be read only in the rows where it survives.
    if (c.alive) {
        EXPECT_EQ(j.livesRemaining, c.livesAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JumperHits,
                         ::testing::Values(HitCase{"shield", true, 1, 1, 1, true},
                                           HitCase{"three-hearts", false, 3, 2, 1, true},
                                           HitCase{"last-heart", false, 1, 1, 0, false}),
                         [](const auto& info) {
                             // Test names accept only letters, digits and underscores, so
                             // "last-heart" becomes "last_heart".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

TEST_F(JumperContacts, HitTintsTheHooflingRedAndBackToWhite) {
    testing::GameWorld game("tint");
    Jumper& j = startRun(game);
    auto* sprite = j.getComponent<engine::SpriteRenderer>();
    j.TriggerEnter(contact(game, "Obstacles", "Rock"));
    // Red shows as a drop in green from 1 towards 0. The tint is brief, so the lowest value over
    // the frames is kept. Delay, tint and return take 0.3 s, or 18 frames at 60 a second, which
    // leaves two of the 20 to spare for the final white check.
    float least = 1;
    for (int i = 0; i < 20; ++i) {  // a third of a second
        game.frames(1);
        least = std::min(least, sprite->color().g);
    }
    EXPECT_LT(least, 0.05f) << "red after a 0.1 s delay and a 0.1 s tint";
    EXPECT_FLOAT_EQ(sprite->color().g, 1.0f) << "white again 0.1 s later";
}

TEST_F(JumperContacts, CheckpointBonusIsMissionLevelTimesHundred) {
    testing::GameWorld game("checkpoint-bonus");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    Constants::Instance().record().MissionNumber = 4;
    // The bonus is measured as a difference, so fans already counted in the run don't matter:
    // mission number 4 must add 4 x 100 = 400.
    const float before = lm.fansCounter;
    j.TriggerEnter(contact(game, "CheckPoint", "CheckPoint"));
    EXPECT_FLOAT_EQ(lm.fansCounter - before, 400);
    EXPECT_TRUE(lm.flashGO->activeSelf());
    game.run(1.0);
    EXPECT_FALSE(lm.flashGO->activeSelf());
}

TEST_F(JumperContacts, NormalWorldBackgroundCyclesOverFiveCheckpoints) {
    testing::GameWorld game("bg-cycle");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    std::vector<int> seen;
    // Six contacts over five backgrounds show the wrap: the fifth returns the index to 0 and the
    // sixth gives 1 again. No frames run in between, so the index has to change during the contact
    // itself.
    for (int i = 0; i < 6; ++i) {
        j.TriggerEnter(contact(game, "CheckPoint", "CheckPoint"));
        seen.push_back(lm.bgIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

TEST_F(JumperContacts, CheckpointTextsAnnounceTheNewBestOnce) {
    testing::GameWorld game("texts");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    engine::Text& text = *lm.dialogText;
    j.TriggerEnter(contact(game, "CheckPoint", "CheckPoint"));
    EXPECT_EQ(lm.passedHighscore, 2);
    EXPECT_TRUE(text.gameObject().activeSelf());
    EXPECT_EQ(text.text(), "New High Score!");
    game.run(2.7);
    EXPECT_EQ(text.text(), "AWESOME!") << "the second text follows once the first has left";
    game.run(3);
    EXPECT_FALSE(text.gameObject().activeSelf());
    // passedHighscore has been 2 since the first checkpoint. The texts have left by now, so an
    // active text here could only come from this second contact.
    j.TriggerEnter(contact(game, "CheckPoint", "CheckPoint"));
    game.frames(1);
    EXPECT_FALSE(text.gameObject().activeSelf()) << "later checkpoints of the run show nothing";
}

TEST_F(JumperContacts, CheckpointBeforeTheBestIsBeatenSaysAwesome) {
    testing::GameWorld game("awesome");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    // A best of a billion fans is out of the run's reach, so the checkpoint takes the branch
    // without a new high score and passedHighscore stays 0.
    Constants::Instance().SaveHighestFans(1e9f);
    j.TriggerEnter(contact(game, "CheckPoint", "CheckPoint"));
    EXPECT_EQ(lm.passedHighscore, 0);
    EXPECT_EQ(lm.dialogText->text(), "AWESOME!");
    game.run(0.35);
    // After 0.35 s the text has to be within half a unit of local y 68.
    EXPECT_NEAR(lm.dialogText->gameObject().transform().localPosition().y, 68, 0.5f);
}

struct PortalCase {
    const char* name;
    int environment;
    int bgIndex;
    bool meteor;
};

class JumperPortals : public ::testing::TestWithParam<PortalCase> {};

TEST_P(JumperPortals, PortalSetsEnvironmentThemeAndMeteor) {
    const PortalCase& c = GetParam();
    testing::GameWorld game(std::string("portal-") + c.name);
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    // Both values are set beforehand to make the portal's effect visible. The 7 differs from the
    // index expected of the three known portals (6, 5 and 0), while Portal_Elsewhere must leave it
    // at 7.
    Constants::Instance().SetCurrentEnvironment(Constants::environments::halloween);
    lm.bgIndex = 7;
    engine::GameObject& portal = contact(game, "Portal", c.name);
    j.TriggerEnter(portal);
    EXPECT_FALSE(portal.activeSelf());
    EXPECT_EQ(static_cast<int>(Constants::Instance().currentEnvironment()), c.environment);
    // The default of -1 matches no row, so an environment that was never stored fails the check.
    EXPECT_EQ(game.store().getInt("currentEnvironment", -1), c.environment);
    EXPECT_EQ(lm.bgIndex, c.bgIndex);
    EXPECT_EQ(lm.meteor->activeSelf(), c.meteor);
}

INSTANTIATE_TEST_SUITE_P(Names, JumperPortals,
                         ::testing::Values(PortalCase{"Portal_Snow", 2, 6, false},
                                           PortalCase{"Portal_Night", 1, 5, true},
                                           PortalCase{"Portal_Normal", 0, 0, false},
                                           PortalCase{"Portal_Elsewhere", 3, 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shown letter sits on a child object's WorldText, which is where the test later looks for it
// with getComponentInChildren.
engine::GameObject& letterPickup(testing::GameWorld& game, const char* shown) {
    engine::GameObject& letter = contact(game, "Letter", "Letter");
    engine::GameObject& label = game.world().createObject("Text", &letter);
    label.addComponent<engine::WorldText>().setText(shown);
    return letter;
}

TEST_F(JumperContacts, LettersCollectInWordOrderAndTheLastWrapsTheWordIndex) {
    testing::GameWorld game("letters");
    Jumper& j = startRun(game);
    WordHuntDetails& hunt = WordHuntDetails::of(game.world());
    hunt.words = {{"bee", false}, {"hoof", false}};
    hunt.SetUpLetters("hoof");
    // Index 1 is "hoof", the last of the two words, so completing it must wrap the stored index to
    // 0. Its letters are h, o, o, f at positions 0 to 3.
    game.store().setInt("CurrentWord", 1);

    engine::GameObject& o1 = letterPickup(game, "O");
    j.TriggerEnter(o1);
    EXPECT_TRUE(hunt.currentWordLetters[1].isLetterCollected);
    EXPECT_FALSE(hunt.currentWordLetters[2].isLetterCollected);
    EXPECT_EQ(o1.getComponentInChildren<engine::WorldText>(true)->text(), "");
    // A repeated letter fills the first position still open: the first O took 1, so this one takes
    // 2.
    j.TriggerEnter(letterPickup(game, "O"));
    EXPECT_TRUE(hunt.currentWordLetters[2].isLetterCollected) << "the next occurrence";
    j.TriggerEnter(letterPickup(game, "Z"));
    EXPECT_EQ(hunt.collectedLetters.size(), 2u) << "a letter not in the word is ignored";
    // H comes after both Os, so the pickups need not follow the word's spelling; the hunt
    // completes once no position is open.
    j.TriggerEnter(letterPickup(game, "H"));
    EXPECT_FALSE(hunt.isHuntCompleted);
    j.TriggerEnter(letterPickup(game, "F"));
    EXPECT_TRUE(hunt.isHuntCompleted);
    EXPECT_EQ(game.store().getInt("CurrentWord", -1), 0) << "the last word wraps to the first";
}

TEST_F(JumperContacts, SpecialPowerPickupStoresAShot) {
    testing::GameWorld game("special-pickup");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    const int before = game.store().getInt("SpecialFireCountDB", 0);
    engine::GameObject& pickup = contact(game, "SpecialPowerObj");
    j.TriggerEnter(pickup);
    EXPECT_FALSE(pickup.activeSelf());
    // The stored count and the count on screen are checked separately, since the pickup has to
    // update both.
    EXPECT_EQ(game.store().getInt("SpecialFireCountDB", 0), before + 1);
    EXPECT_EQ(lm.SpecialFireCountText->text(), std::to_string(before + 1));
}

}  // namespace
}  // namespace zoomaloo
