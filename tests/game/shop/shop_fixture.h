/*
 * Boots the scene in a fresh GameWorld for each test and gives short ways to drive and read the
 * shop. A test reaches a screen with open(), which switches it on through find(), runs a frame and
 * returns a component in it. State is set through the Constants singleton and the world's store,
 * and time passes only when frames are run.
 */
#pragma once

// A "Game" scene with the shop's screens built, and the balances a test sets.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "run/powerups/started_run.h"

namespace zoomaloo::testing {

class ShopScene : public ::testing::Test {
  protected:
    void SetUp() override {
        game_.boot("Game");
        game_.frames(2);
    }
    Constants& c() { return Constants::Instance(); }
    engine::Settings& store() { return game_.store(); }
    // A screen by its path under the shop's or the shell's canvas, shown or hidden.
    engine::GameObject& find(const char* path) {
        engine::GameObject* o = nullptr;
        // The first canvas that has the path wins, so a path present under both gives the one
        // under ShopCanvas.
        for (const char* canvas : {"ShopCanvas", "PopupCanvas"})
            if (engine::GameObject* c = game_.world().find(canvas); c && !o) o = c->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& open(const char* name) {
        engine::GameObject& o = find(name);
        o.setActive(true);
        game_.frames(1);
        // The search takes in hidden children, so the component returned may sit on an object that
        // is still off.
        T* t = o.getComponentInChildren<T>(true);
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    static bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    // The button's own flag is not enough: under a hidden parent it cannot be pressed.
    static bool pressable(engine::GameObject* o) {
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->interactable() && o->activeInHierarchy();
    }
    static std::string text(const engine::Text* t) { return t ? t->text() : "<none>"; }
    bool berriesNotice() { return shown(LevelManager::Instance->notEnoughBerriesGO); }
    bool stickersNotice() { return shown(LevelManager::Instance->notEnoughStickersGO); }
    void closeNotices() {
        LevelManager::Instance->DisablenotEnoughBerriesGO();
        LevelManager::Instance->DisablenotEnoughStickersGO();
    }

    GameWorld game_{"shop"};
};

}  // namespace zoomaloo::testing
