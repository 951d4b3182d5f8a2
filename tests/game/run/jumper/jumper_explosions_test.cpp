// The characters' explosion copies belong to the scene: swapping or losing characters adds none,
// and a death's explosion outlives the character that showed it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "framework/characters/character_store.h"
#include "game/run/powerups/explosion_pool.h"
#include "run/powerups/started_run.h"

namespace zoomaloo {
namespace {

using testing::contact;
using testing::startRun;
using JumperExplosions = ::testing::Test;

// Live copies of the Hooflings' explosion in the scene.
int explosionCopies(engine::World& world) {
    int n = 0;
    world.forEachObject([&n](engine::GameObject& o) {
        if (!o.isTemplate() && o.name() == "HooflingExplosion") ++n;
    });
    return n;
}

TEST_F(JumperExplosions, CharacterChangesAndDeathsAddNoCopies) {
    testing::GameWorld game("explosion-copies");
    game.boot("Game");
    game.frames(2);
    LevelManager& lm = *LevelManager::Instance;
    const int first = explosionCopies(game.world());
    EXPECT_EQ(first, static_cast<int>(ExplosionPool::kCopiesPerEffect));
    // Every roster entry in turn, as the character screen does, then a few deaths.
    for (const engine::GameObject* t : lm.AllHooflings) {
        framework::CharacterStore::of(game.world()).setSelected(t);
        lm.onCharacterChange();
        game.frames(2);
    }
    for (int i = 0; i < 3; ++i) {
        lm.KillCharacter(lm.playerReference);
        game.frames(2);
        lm.InstantiateCharacters();
        game.frames(2);
    }
    EXPECT_EQ(explosionCopies(game.world()), first);
}

TEST_F(JumperExplosions, TheLethalHitsExplosionOutlivesTheCharacter) {
    testing::GameWorld game("explosion-death");
    Jumper& j = startRun(game);
    j.livesRemaining = 1;
    const engine::Vec3 at = j.transform().position();
    j.TriggerEnter(contact(game, "Obstacles", "Stone"));
    game.frames(3);
    EXPECT_EQ(LevelManager::Instance->playerReference, nullptr) << "the character is gone";
    engine::GameObject* shown = nullptr;
    game.world().forEachObject([&shown, at](engine::GameObject& o) {
        if (!o.isTemplate() && o.name() == "HooflingExplosion" && o.activeSelf() &&
            o.transform().position().x == at.x)
            shown = &o;
    });
    ASSERT_NE(shown, nullptr) << "the death's explosion shows where the character was";
    game.run(1);
    EXPECT_FALSE(shown->activeSelf()) << "and puts itself away";
}

}  // namespace
}  // namespace zoomaloo
