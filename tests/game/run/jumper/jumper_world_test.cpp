// The character's effects on the scene around it: hearts, the theme, the birds, the tutorial
// stop.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/env/image_changer.h"
#include "game/env/level_handler.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::contact;
using testing::startRun;
using JumperWorld = ::testing::Test;

TEST_F(JumperWorld, HitBlinksOutTheHeartAtTheNewCount) {
    testing::GameWorld game("heart");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    // The hit takes the third life, and the new count of 2 is also the index of the heart that
    // empties. With zero-based hearts, index 1 is the last one still filled.
    j.TriggerEnter(contact(game, "Obstacles", "Rock"));
    EXPECT_EQ(j.livesRemaining, 2);
    game.run(0.7);  // six fades of 0.1 s
    EXPECT_EQ(lm.hearts[2]->sprite(), lm.emptyHearts);
    EXPECT_EQ(lm.hearts[1]->sprite(), lm.filledHearts);
}

// A themed backdrop: one background and one haze sprite with a table of nine themes.
struct Backdrop {
    engine::SpriteRenderer* background;
    engine::GameObject* haze;
};

// Builds the smallest scene a theme change can act on and registers it with the character. Each
// sprite name carries its table index, so an assertion on "bg_5" proves which of the nine entries
// was applied.
Backdrop themedBackdrop(testing::GameWorld& game, Jumper& j) {
    engine::World& w = game.world();
    auto& table = w.createObject("ChangeBG").addComponent<ChangeBG>();
    for (int i = 0; i < 9; ++i) {
        ChangeBGClass t;
        t.background = "bg_" + std::to_string(i);
        t.haze = "haze_" + std::to_string(i);
        table.changeBGClass.push_back(t);
    }
    engine::GameObject& root = w.createObject("ThemedBackdrop");
    auto& handler = root.addComponent<levelHandler>();
    Backdrop out{};
    for (BGChangerEnum kind : {BGChangerEnum::background, BGChangerEnum::haze}) {
        engine::GameObject& layer = w.createObject("Layer", &root);
        auto& r = layer.addComponent<engine::SpriteRenderer>();
        auto& changer = layer.addComponent<ImageChanger>();
        changer.bgEnum = kind;
        changer.bg = &table;
        changer.sprite = &r;
        // The handler reaches the two layers through this list, so each changer needs its kind,
        // table and renderer set before a theme is applied.
        handler.levelObj.push_back(&changer);
        if (kind == BGChangerEnum::background)
            out.background = &r;
        else
            out.haze = &layer;
    }
    // The character re-themes the handlers found in its own list; without this entry a portal
    // would leave the backdrop untouched.
    j.AllLevelHandler.push_back(&handler);
    return out;
}

TEST_F(JumperWorld, PortalReThemesEveryHandlerAndNightHidesTheHaze) {
    testing::GameWorld game("retheme");
    Jumper& j = startRun(game);
    Backdrop b = themedBackdrop(game, j);
    // Night is entry 5 of the table. The background must take its sprite while the haze object is
    // switched off altogether, not merely given another image.
    j.TriggerEnter(contact(game, "Portal", "Portal_Night"));
    EXPECT_EQ(b.background->sprite(), "bg_5");
    EXPECT_FALSE(b.haze->activeSelf());
    // Going on to snow, entry 6, proves that the hiding belongs to night: the haze object has to
    // come back and carry the sprite of the new theme.
    j.TriggerEnter(contact(game, "Portal", "Portal_Snow"));
    EXPECT_EQ(b.background->sprite(), "bg_6");
    EXPECT_TRUE(b.haze->activeSelf());
    EXPECT_EQ(b.haze->getComponent<engine::SpriteRenderer>()->sprite(), "haze_6");
}

TEST_F(JumperWorld, CheckpointReThemesTheNormalWorldToTheNextBackground) {
    testing::GameWorld game("checkpoint-theme");
    Jumper& j = startRun(game);
    Backdrop b = themedBackdrop(game, j);
    // The run starts in the normal world at entry 0, so passing one checkpoint moves the
    // background to entry 1.
    j.TriggerEnter(contact(game, "CheckPoint", "CheckPoint"));
    EXPECT_EQ(b.background->sprite(), "bg_1");
}

TEST_F(JumperWorld, BirdLoopsFourQuarterTurnsAndGoesHome) {
    testing::GameWorld game("birds");
    startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    ASSERT_EQ(lm.birds.size(), 2u) << "the scene's two birds";
    ASSERT_EQ(lm.birdPositions.size(), 2u) << "their places remembered at scene start";
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(lm.birds[i]->transform().localEulerAngles().z, 180) << "at rest";
    lm.RotateBird();
    game.run(3);
    // Three seconds in, exactly one bird may have left its resting angle of 180. The test accepts
    // either bird, so it does not depend on which one is picked.
    const float a0 = lm.birds[0]->transform().localEulerAngles().z;
    const float a1 = lm.birds[1]->transform().localEulerAngles().z;
    EXPECT_TRUE((a0 != 180) != (a1 != 180)) << "one bird turns: " << a0 << " " << a1;
    // At 8.2 s in all the loop is over. Both birds are checked, so the one that turned must have
    // its angle and its remembered place back, and the other must not have moved.
    game.run(5.2);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(lm.birds[i]->transform().localEulerAngles().z, 180);
        EXPECT_EQ(lm.birds[i]->transform().localPosition(), lm.birdPositions[i]);
    }
}

TEST_F(JumperWorld, TutorialColliderStopsTheWorldOnlyAtStepNine) {
    testing::GameWorld game("tutorial-collider");
    Jumper& j = startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    // Step 8 is the last value below the threshold, so the same kind of contact has to leave the
    // speed alone here and stop the world one step later.
    lm.tutorialStep = 8;
    j.TriggerEnter(contact(game, "TutorialCollider"));
    EXPECT_GT(lm.Speed, 0) << "nothing before step 9";
    lm.tutorialStep = 9;
    j.TriggerEnter(contact(game, "TutorialCollider"));
    EXPECT_FLOAT_EQ(lm.Speed, 0);
    // startRun switched this spawner off, so finding it on shows that the contact itself turned it
    // on.
    EXPECT_TRUE(lm.platformSpawner->Spawning);
    EXPECT_EQ(lm.dialogText->text(), "Avoid to Fall, Tap to Jump");
}

// One power-up name with what its timer icon must look like: the index into powerupIcons, the
// horizontal scale and the local height.
struct IconCase {
    const char* power;
    std::size_t icon;
    float scale;
    float y;
};

class PowerupIcons : public ::testing::TestWithParam<IconCase> {};

TEST_P(PowerupIcons, TimerIconFollowsThePowerUp) {
    const IconCase& c = GetParam();
    testing::GameWorld game(std::string("icon-") + c.power);
    startRun(game);
    LevelManager& lm = *LevelManager::Instance;
    // The timer is asked for directly, without a pickup, so the icon's look is tested apart from
    // the power-up's effect.
    lm.ShowPowerupTimer(c.power, 5, 0);
    EXPECT_EQ(lm.powerupFillIcon->getComponent<engine::Image>()->sprite(), lm.powerupIcons[c.icon]);
    EXPECT_FLOAT_EQ(lm.powerupFillIcon->transform().localScale().x, c.scale);
    EXPECT_FLOAT_EQ(lm.powerupFillIcon->transform().localPosition().y, c.y);
}

// The magnet is the odd one out: its icon is enlarged to 1.45 and sits at -85, while the other two
// share scale 1 and height -90.
INSTANTIATE_TEST_SUITE_P(Powers, PowerupIcons,
                         ::testing::Values(IconCase{"fly", 0, 1, -90},
                                           IconCase{"magnet", 1, 1.45f, -85},
                                           IconCase{"shield", 2, 1, -90}),
                         [](const auto& info) { return std::string(info.param.power); });

}  // namespace
}  // namespace zoomaloo
