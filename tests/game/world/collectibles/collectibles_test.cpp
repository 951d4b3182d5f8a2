/*
 * Puts berries, word-hunt letters, pattern pickers and pickups into a booted "Game" scene and
 * checks their state after one controlled action. The magnet cases call fixedUpdate by hand, so
 * one call is one step, while the burst case lets the world run for a set time. Letters and
 * patterns are chosen when their object becomes active, so switching an object off and on stands
 * for a platform being recycled and used again. The cases share the run controller's flags and
 * speed through the Stage, and these must be set before the step that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "framework/core/game_manager.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/scenes/content_templates.h"
#include "game/wordhunt/word_hunt_details.h"
#include "game/world/collectibles/coin.h"
#include "game/world/collectibles/coin_magnet_movement.h"
#include "game/world/collectibles/collectibles.h"
#include "game/world/collectibles/letter_to_spawn.h"
#include "game/world/collectibles/speed_bonus.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// The "Game" scene behind the menu: a run controller and a Hoofling to pull berries to.
struct Stage {
    // The controller and the player are looked up after the boot and two frames, because they
    // belong to the loaded scene. Both are plain pointers into the world owned by game, so they
    // are good only as long as the Stage lives.
    explicit Stage(const std::string& name) : game(name) {
        game.boot("Game");
        game.frames(2);
        lm = LevelManager::Instance;
        player = &lm->playerReference->gameObject();
    }
    // A berry on a holder (its pattern), `dx` units right of the player.
    CoinMagnetMovement& berryAt(float dx) {
        engine::World& w = game.world();
        // A new holder for each call keeps the berries independent: switching one holder off and
        // on resets its own berry and leaves the others alone. The world owns both objects, so the
        // returned reference needs no clean-up.
        engine::GameObject& holder = w.createObject("Berries_Test");
        holder.transform().setPosition(player->transform().position() + engine::Vec3{dx, 0, 0});
        engine::GameObject& berry =
            scene::makeBerry(w, holder, scene::makeBerryAnimator(), 0, 0, 0);
        return *berry.getComponent<CoinMagnetMovement>();
    }
    float distance(const CoinMagnetMovement& b) const {
        return engine::Vec3::distance(b.transform().position(), player->transform().position());
    }
    testing::GameWorld game;
    LevelManager* lm = nullptr;
    engine::GameObject* player = nullptr;
};

// The edge of the pull lies between the two close cases: 14.0 units is still pulled and 14.2 is
// not. The berry at 2 units shows that there is no lower limit near the player.
TEST(CoinMagnetMovement, PullsOnlyWithinTheRadius) {
    struct Case {
        float distance;
        bool pulled;
    };
    Stage stage("magnet-radius");
    stage.lm->isMagnetTimerOn = true;
    for (const Case k : {Case{14.0f, true}, Case{14.2f, false}, Case{2, true}}) {
        CoinMagnetMovement& b = stage.berryAt(k.distance);
        b.fixedUpdate();
        EXPECT_EQ(b.magnetActive, k.pulled) << k.distance;
        // The flag alone would not prove a movement, so the distance is compared too. The margin
        // of 0.001 keeps rounding in the positions from counting as a pull.
        EXPECT_EQ(stage.distance(b) < k.distance - 1e-3f, k.pulled) << k.distance;
    }
}

TEST(CoinMagnetMovement, MovesAtTwiceTheRunSpeedAndNeverOvershoots) {
    Stage stage("magnet-step");
    stage.lm->isMagnetTimerOn = true;
    stage.lm->Speed = 20;
    // The expected step is twice the run speed times the fixed time step. At speed 20 that is 40
    // units per second, so a fixed step of 0.02 s, for example, would give 0.8 units.
    const float step = 2 * 20 * stage.game.world().time().fixedDeltaTime();
    CoinMagnetMovement& far = stage.berryAt(10);
    far.fixedUpdate();
    EXPECT_NEAR(stage.distance(far), 10 - step, 1e-4f);
    // The berry starts half a step away, so an unlimited step would carry it half a step past the
    // player. A distance of 0 shows that the step is cut to what is left.
    CoinMagnetMovement& near = stage.berryAt(step * 0.5f);
    near.fixedUpdate();
    EXPECT_FLOAT_EQ(stage.distance(near), 0) << "lands on the player, not beyond";
    // A second step from distance 0 has no direction to move in; the berry must stay where it is.
    near.fixedUpdate();
    EXPECT_FLOAT_EQ(stage.distance(near), 0);
}

TEST(CoinMagnetMovement, KeepsFlyingAfterTheMagnetEndsAndSitsInPlaceOnReuse) {
    Stage stage("magnet-after");
    stage.lm->isMagnetTimerOn = true;
    CoinMagnetMovement& b = stage.berryAt(8);
    // The pattern position has to be read before the first fixedUpdate, because the pull changes
    // the berry's local position.
    const engine::Vec3 home = b.transform().localPosition();
    b.fixedUpdate();
    // The first step has already set magnetActive on this berry, and that flag carries it on once
    // the magnet is off. The second berry was not pulled while the magnet ran, so the same call
    // leaves it at 8 units.
    stage.lm->isMagnetTimerOn = false;
    const float before = stage.distance(b);
    b.fixedUpdate();
    EXPECT_LT(stage.distance(b), before);
    CoinMagnetMovement& unpulled = stage.berryAt(8);
    unpulled.fixedUpdate();
    EXPECT_FLOAT_EQ(stage.distance(unpulled), 8) << "magnet off: a berry at rest stays";

    // The platform died with the berry in flight; its next use has it back in the pattern.
    engine::GameObject& pattern = *b.gameObject().parent();
    // The holder is switched, not the berry, as happens when a whole platform is recycled. The
    // berry must react to becoming active through its parent by clearing the flag and restoring
    // its local position.
    pattern.setActive(false);
    pattern.setActive(true);
    EXPECT_FALSE(b.magnetActive);
    EXPECT_EQ(b.transform().localPosition().x, home.x);
    EXPECT_EQ(b.transform().localPosition().y, home.y);
}

TEST(Berry, BurstAnimationHidesTheBerry) {
    Stage stage("burst");
    stage.game.world().addSystem<engine::AnimationSystem>();
    // Starting 30 units from the player keeps a contact from being the reason the berry
    // disappears.
    CoinMagnetMovement& b = stage.berryAt(30);
    engine::GameObject& berry = b.gameObject();
    berry.setActive(false);
    berry.setActive(true);  // the animator goes live with the system present
    auto* animator = berry.getComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Half a second without the trigger is the control run. The same length of time after the
    // trigger must then be enough for the whole burst, including the event at its end that
    // switches the berry off.
    stage.game.run(0.5);
    EXPECT_TRUE(berry.activeSelf()) << "no burst without the trigger";
    animator->setTrigger("explosion");
    stage.game.run(0.5);
    EXPECT_FALSE(berry.activeSelf()) << "the burst ends with DisableParent";
}

TEST(LetterToSpawn, ShowsTheFirstUncollectedLetterAndKeepsAnUncollectedOne) {
    Stage stage("letter");
    WordHuntDetails& hunt = WordHuntDetails::of(stage.game.world());
    // The word has to be set before the template is copied, because the copy picks its letter as
    // soon as it goes live.
    hunt.SetUpLetters("moon");
    scene::ContentTemplates content = scene::makeContentTemplates(stage.game.world(), 3);
    engine::GameObject& letter = stage.game.world().instantiate(*content.letter);
    auto& pickup = *letter.getComponent<LetterToSpawn>();
    ASSERT_NE(pickup.letterToSpwan, nullptr);
    EXPECT_TRUE(pickup.letterToSpwan->gameObject().isDescendantOf(letter)) << "the copy's own";
    EXPECT_EQ(pickup.letterToSpwan->text(), "M");
    // The tile shows a capital A to Z as its picture; its world text stays off.
    const auto tile = [&letter] {
        return letter.child(0)->getComponent<engine::SpriteRenderer>()->sprite();
    };
    EXPECT_EQ(tile(), "pickups/letter_M");
    EXPECT_FALSE(pickup.letterToSpwan->enabled());

    // Recycled uncollected: the same letter next time, even if the word moved on.
    hunt.currentWordLetters[0].isLetterCollected = true;
    letter.setActive(false);
    letter.setActive(true);
    EXPECT_EQ(pickup.letterToSpwan->text(), "M");

    // Collected: the player's side empties it; the next showing takes the next letter.
    pickup.letterToSpwan->setText("");
    letter.setActive(false);
    letter.setActive(true);
    // With the first entry of "moon" marked as collected, the search stops at the second one, an
    // O. Emptying the text was needed as well: with "M" still in it, the pickup would have kept
    // that letter.
    EXPECT_EQ(pickup.letterToSpwan->text(), "O");
    EXPECT_EQ(tile(), "pickups/letter_O");

    // With all entries collected and the text empty there is nothing left to choose, so the pickup
    // must fall back to the plain tile and keep its world text off.
    for (LetterInfo& l : hunt.currentWordLetters)
        l.isLetterCollected = true;
    pickup.letterToSpwan->setText("");
    letter.setActive(false);
    letter.setActive(true);
    EXPECT_EQ(pickup.letterToSpwan->text(), "") << "a finished word shows nothing";
    EXPECT_EQ(tile(), "pickups/letter_tile");
    EXPECT_FALSE(pickup.letterToSpwan->enabled());
}

// A letter without a painted tile (any letter of the list beyond A to Z) is drawn over the plain
// tile as world text, one letter per character, never per byte.
TEST(LetterToSpawn, ALetterBeyondAToZIsDrawnOverThePlainTile) {
    Stage stage("letter-world-text");
    WordHuntDetails& hunt = WordHuntDetails::of(stage.game.world());
    // The hex escape ends at the "p" because that is not a hex digit. A word going on with a
    // letter from a to f would need the literal to be split here.
    hunt.SetUpLetters("\xc3\xa4pfel");  // "äpfel"
    scene::ContentTemplates content = scene::makeContentTemplates(stage.game.world(), 3);
    engine::GameObject& letter = stage.game.world().instantiate(*content.letter);
    auto& pickup = *letter.getComponent<LetterToSpawn>();
    // The two bytes are one letter: ä is C3 A4 in UTF-8 and its capital Ä is C3 84. Taking the
    // first byte alone would leave half a character.
    EXPECT_EQ(pickup.letterToSpwan->text(), "\xc3\x84");  // "Ä"
    EXPECT_TRUE(pickup.letterToSpwan->enabled());
    EXPECT_EQ(letter.child(0)->getComponent<engine::SpriteRenderer>()->sprite(),
              "pickups/letter_tile");
}

TEST(Collectibles, ShowsOnePatternAndHidesItAgain) {
    Stage stage("picker");
    engine::World& w = stage.game.world();
    engine::GameObject& root = w.createObject("Picker");
    // The root stays inactive while the list is filled, so the picker first becomes active with
    // its three patterns in place.
    root.setActive(false);
    auto& picker = root.addComponent<Collectibles>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& p = w.createObject("Berries_" + std::to_string(i), &root);
        p.setActive(false);
        picker.collectible.push_back(&p);
    }
    // The test does not expect a particular pattern; it reads activePattern in each round and
    // requires that this one, and no second one, is on.
    for (int round = 0; round < 5; ++round) {
        root.setActive(true);
        int shown = 0;
        for (engine::GameObject* p : picker.collectible)
            shown += p->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(
            picker.collectible[static_cast<std::size_t>(picker.activePattern)]->activeSelf());
        root.setActive(false);
        // activeSelf is the pattern's own flag and does not depend on the root. It is false here
        // because the picker switched the pattern off, not just because its parent is hidden.
        EXPECT_FALSE(
            picker.collectible[static_cast<std::size_t>(picker.activePattern)]->activeSelf());
    }
}

// The pick operations are the pickable object's hook; the test calls them as the contact would.
struct TestCoin : Coin {
    using Coin::ObjectPicked;
};
struct TestSpeedBonus : SpeedBonus {
    using SpeedBonus::ObjectPicked;
};

TEST(Pickups, CoinAddsPointsAndSpeedBonusMultipliesTheRunSpeed) {
    Stage stage("pickups");
    engine::GameObject& o = stage.game.world().createObject("Pickups");
    auto& coin = o.addComponent<TestCoin>();
    auto& bonus = o.addComponent<TestSpeedBonus>();
    auto* gm = framework::GameManager::instance();
    // The points held before the pick are kept, so the check is on the gain of 10 and not on a
    // total.
    const float points = gm->Points;
    coin.ObjectPicked();
    EXPECT_FLOAT_EQ(gm->Points, points + 10);
    stage.lm->Speed = 20;
    bonus.ObjectPicked();
    // The bonus changes Speed itself, from 20 to 40, and records that the factor is active with 5
    // left to run.
    EXPECT_FLOAT_EQ(stage.lm->Speed, 40);
    EXPECT_TRUE(stage.lm->temporarySpeedFactorActive);
    EXPECT_FLOAT_EQ(stage.lm->temporarySpeedFactorRemainingTime, 5);
}

}  // namespace
}  // namespace zoomaloo
