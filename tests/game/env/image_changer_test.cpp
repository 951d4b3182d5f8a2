// Applying themes to layers: the haze, hills, trees, effects and christmas extras; the theme on
// activation; the pool's theme applier; a damaged stored environment.
#include "game/env/image_changer.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pools/object_pooler.h"
#include "game/env/level_handler.h"
#include "game/run/level_manager.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

using E = Constants::environments;

// The real "Game" scene on its menu with the tutorial done, and a table of its own.
class Themes : public ::testing::Test {
  protected:
    // Nine rows are built, and each sprite name ends in its row number, so a layer's sprite tells
    // which row was applied. The row numbers are the values later put in bgIndex, 0 to 8.
    Themes() : game("themes") {
        game.boot("Game");
        Constants::Instance().SetIsTutorialDone(true);
        game.frames(2);
        auto& table = world().createObject("TestThemes").addComponent<ChangeBG>();
        for (int i = 0; i < 9; ++i) {
            ChangeBGClass t;
            // Row 2 gets no haze, row 6 no hills and row 7 no silhouette. The hiding test depends
            // on exactly these gaps, so filling one in breaks its table of cases.
            t.haze = i == 2 ? "" : "haze_" + std::to_string(i);
            t.Trees = "trees_" + std::to_string(i);
            t.Hills = i == 6 ? "" : "hills_" + std::to_string(i);
            t.mountains = "far_" + std::to_string(i);
            t.SilhouetteMountains = i == 7 ? "" : "silhouette_" + std::to_string(i);
            table.changeBGClass.push_back(t);
        }
        table_ = &table;
    }
    engine::World& world() { return game.world(); }
    LevelManager& level() { return *LevelManager::Instance; }
    // The object's name matters as well as the kind: the tests make two layers of kind mountains
    // and two of kind environment_effect that differ only by name, yet expect different results.
    // The table is handed over after the component is added, so a test applies a theme itself, by
    // calling ExecuteChangeBG or by switching the object off and on.
    ImageChanger& layer(const char* name, BGChangerEnum kind) {
        engine::GameObject& o = world().createObject(name);
        o.addComponent<engine::SpriteRenderer>();
        auto& c = o.addComponent<ImageChanger>();
        c.bg = table_;
        c.bgEnum = kind;
        return c;
    }
    // Sets the environment and the row index separately and applies nothing. Tests can therefore
    // also set a pair that does not match, such as night with index 0, to see whether activation
    // corrects it.
    void theme(E env, int index) {
        Constants::Instance().SetCurrentEnvironment(env);
        level().bgIndex = index;
    }
    static const std::string& sprite(ImageChanger& c) { return c.sprite->sprite(); }

    testing::GameWorld game;
    ChangeBG* table_ = nullptr;
};

TEST_F(Themes, HazeHillsAndSilhouettesHideWhenTheThemeHasNone) {
    ImageChanger& haze = layer("Haze", BGChangerEnum::haze);
    ImageChanger& hills = layer("Hills", BGChangerEnum::hills);
    ImageChanger& sil = layer("SilhouetteMountains", BGChangerEnum::mountains);
    ImageChanger& far = layer("Mountains", BGChangerEnum::mountains);
    struct Case {
        E env;
        int index;
        bool haze, hills, sil;
    };
    // The same four layers go through all cases, so a layer hidden by one theme has to come back
    // in a later one: the haze is hidden at rows 2 and 5 and shown again at 6. Row 5 does have a
    // haze name, "haze_5", so there it is the night environment that hides the layer, not a gap in
    // the table.
    for (const Case c :
         {Case{E::normal, 0, true, true, true}, Case{E::normal, 2, false, true, true},
          Case{E::night, 5, false, true, true}, Case{E::snow, 6, true, false, true},
          Case{E::halloween, 7, true, true, false}}) {
        theme(c.env, c.index);
        for (ImageChanger* l : {&haze, &hills, &sil, &far})
            l->ExecuteChangeBG();
        EXPECT_EQ(haze.gameObject().activeSelf(), c.haze) << "theme " << c.index;
        EXPECT_EQ(hills.gameObject().activeSelf(), c.hills) << "theme " << c.index;
        EXPECT_EQ(sil.gameObject().activeSelf(), c.sil) << "theme " << c.index;
        // This layer has the same kind as the silhouettes but must take the mountains sprite, so
        // the two are told apart by object name.
        EXPECT_EQ(sprite(far), "far_" + std::to_string(c.index));
        // The sprite is compared only while the haze is shown; what a hidden layer keeps as its
        // sprite is left open.
        if (c.haze) {
            EXPECT_EQ(sprite(haze), "haze_" + std::to_string(c.index));
        }
    }
}

TEST_F(Themes, TreesAreDrawnAtTheirWorldsOrder) {
    ImageChanger& trees = layer("Trees", BGChangerEnum::trees);
    // The worlds are visited so that each special order has to be undone: after christmas (5) and
    // halloween (2), snow must return to 3 rather than keep the last value.
    for (auto [env, index, order] : {std::tuple{E::christmas, 8, 5}, std::tuple{E::halloween, 7, 2},
                                     std::tuple{E::snow, 6, 3}, std::tuple{E::normal, 3, 3}}) {
        theme(env, index);
        trees.ExecuteChangeBG();
        EXPECT_EQ(trees.sprite->orderInLayer(), order);
        EXPECT_EQ(sprite(trees), "trees_" + std::to_string(index));
    }
}

TEST_F(Themes, ChristmasShowsItsExtrasAndLeavingItHidesThemAll) {
    ImageChanger& extra = layer("Garland", BGChangerEnum::Extra_BG);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& o = world().createObject("Extra", &extra.gameObject());
        // The extras start hidden, so the later count shows only what the calls below switched on.
        o.setActive(false);
        extra.extraBGObjects.push_back(&o);
    }
    theme(E::christmas, 8);
    extra.ExecuteChangeBG();
    EXPECT_TRUE(extra.sprite->enabled());
    extra.SpawnChristmasObjects();
    int shown = 0;
    // Exactly one of the three extras may be shown. The test counts them instead of naming one, so
    // it does not depend on which is picked.
    for (engine::GameObject* o : extra.extraBGObjects)
        shown += o->activeSelf();
    EXPECT_EQ(shown, 1);
    theme(E::snow, 6);
    // Leaving christmas turns off the layer's renderer, not its object, and hides every extra,
    // whichever one was showing.
    extra.ExecuteChangeBG();
    EXPECT_FALSE(extra.sprite->enabled());
    for (engine::GameObject* o : extra.extraBGObjects)
        EXPECT_FALSE(o->activeSelf());
}

TEST_F(Themes, EffectsShowStarsInNightAndHalloweenAndSnowInSnowAndChristmas) {
    ImageChanger& stars = layer("Stars", BGChangerEnum::environment_effect);
    ImageChanger& snow = layer("Snow", BGChangerEnum::environment_effect);
    // Two children each let the counts tell "all" from "one": the stars show both of theirs, the
    // snow only one.
    for (ImageChanger* e : {&stars, &snow})
        for (int i = 0; i < 2; ++i)
            world().createObject("Child", &e->gameObject());
    auto shown = [](ImageChanger& e) {
        int n = 0;
        for (engine::GameObject* k : e.gameObject().children())
            n += k->activeSelf();
        return n;
    };
    // The order checks the changes too: halloween to snow must hide the stars as the snow appears,
    // and normal at the end must clear whatever is left.
    for (auto [env, index, starCount, snowCount] :
         {std::tuple{E::night, 5, 2, 0}, std::tuple{E::halloween, 7, 2, 0},
          std::tuple{E::snow, 6, 0, 1}, std::tuple{E::christmas, 8, 0, 1},
          std::tuple{E::normal, 0, 0, 0}}) {
        theme(env, index);
        stars.ExecuteChangeBG();
        snow.ExecuteChangeBG();
        EXPECT_EQ(shown(stars), starCount) << index;
        EXPECT_EQ(shown(snow), snowCount) << index;
    }
}

TEST_F(Themes, ActivationKeepsTheNormalCheckpointCycleAndSetsOtherWorldsIndex) {
    ImageChanger& ground = layer("Ground", BGChangerEnum::haze);
    theme(E::normal, 3);  // three checkpoints into the normal world's cycle
    // The object is already active, so it has to go off first; only the change from inactive to
    // active runs the code under test.
    ground.gameObject().setActive(false);
    ground.gameObject().setActive(true);  // a platform out of its pool
    EXPECT_EQ(level().bgIndex, 3);
    EXPECT_EQ(sprite(ground), "haze_3");
    // Index 0 does not belong to night on purpose: the activation below must replace it with 5.
    theme(E::night, 0);
    ground.gameObject().setActive(false);
    ground.gameObject().setActive(true);
    EXPECT_EQ(level().bgIndex, 5);
    ASSERT_NE(level().meteor, nullptr);
    EXPECT_TRUE(level().meteor->activeSelf()) << "night's meteors";
    // A new player's first run is always in the normal world.
    Constants::Instance().SetIsTutorialDone(false);
    // Night and index 5 are still set from the step before, so the return to normal and 0 comes
    // from this activation alone.
    ground.gameObject().setActive(false);
    ground.gameObject().setActive(true);
    EXPECT_EQ(Constants::Instance().currentEnvironment(), E::normal);
    EXPECT_EQ(level().bgIndex, 0);
}

TEST_F(Themes, APoolsApplierReThemesEveryCopyAlsoThoseMadeLater) {
    engine::GameObject& t = world().createTemplate("ThemedPiece");
    t.addComponent<engine::SpriteRenderer>();
    t.addComponent<ImageChanger>().bgEnum = BGChangerEnum::trees;
    engine::GameObject& spawner = world().createObject("TestPool");
    auto& pool = spawner.addComponent<framework::SimpleObjectPooler>();
    pool.GameObjectToPool = &t;
    pool.PoolSize = 2;
    auto& handler = spawner.addComponent<levelHandler>();
    handler.pool = &pool;
    game.frames(1);
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < 3; ++i) {  // the third grows the pool
        engine::GameObject* o = pool.GetPooledGameObject();
        ASSERT_NE(o, nullptr);
        o->setActive(true);
        out.push_back(o);
    }
    // The template has no table, so each copy is given the fixture's one before the theme is
    // applied.
    for (engine::GameObject* o : out)
        o->getComponent<ImageChanger>()->bg = table_;
    theme(E::halloween, 7);
    handler.ChangeTheme();
    for (engine::GameObject* o : out)
        EXPECT_EQ(o->getComponent<engine::SpriteRenderer>()->sprite(), "trees_7");
    // The pool began with two copies, so a count of three shows that the handler also took in the
    // one made later.
    EXPECT_EQ(handler.levelObj.size(), 3u);
}

TEST_F(Themes, AStoredEnvironmentOutsideTheWorldsReadsAsNormalLoggedOnce) {
    engine::log::clearCapture();
    // Written straight to the store, past the setter, as a damaged save would be.
    Constants::Instance().store().setInt("currentEnvironment", 9);
    EXPECT_EQ(Constants::Instance().currentEnvironment(), E::normal);
    EXPECT_EQ(Constants::Instance().currentEnvironment(), E::normal);
    Constants::Instance().store().setInt("currentEnvironment", -3);
    EXPECT_EQ(Constants::Instance().currentEnvironment(), E::normal);
    // Three reads of bad values, 9 twice and -3 once, may leave one line between them.
    int lines = 0;
    for (const auto& l : engine::log::capturedErrors())
        lines += l.text.find("not an environment") != std::string::npos;
    EXPECT_EQ(lines, 1);
    ImageChanger& trees = layer("Trees", BGChangerEnum::trees);
    Constants::Instance().store().setInt("currentEnvironment", 9);
    trees.gameObject().setActive(false);
    trees.gameObject().setActive(true);
    EXPECT_EQ(level().bgIndex, 0) << "the theme table is not indexed past its end";
    EXPECT_EQ(sprite(trees), "trees_0");
}

}  // namespace
}  // namespace zoomaloo
