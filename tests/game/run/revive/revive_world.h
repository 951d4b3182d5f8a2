#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/service_registry.h"
#include "framework/core/game_events.h"
#include "framework/core/game_manager.h"
#include "game/missions/mission_manager.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/run/revive/end_of_run.h"
#include "game/run/revive/revive.h"
#include "game/world/distance_spawner.h"
#include "services/ads/ad_service.h"
#include "support/game_world.h"

namespace zoomaloo::testing {

// An advert network that holds each request until the test answers it.
class HeldAds : public services::AdService {
  public:
    void showRewarded(const std::string& type,
                      std::function<void(services::AdResult)> done) override {
        requests.push_back(type);
        pending.push_back(std::move(done));
    }
    void showInterstitial() override { ++interstitials; }
    void showBanner(bool) override {}
    void answer(services::AdResult result) {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(result);
    }
    std::vector<std::string> requests;
    std::vector<std::function<void(services::AdResult)>> pending;
    int interstitials = 0;
};

inline framework::GameStatus status() {
    auto* gm = framework::GameManager::instance();
    return gm ? gm->status() : framework::GameStatus::None;
}

// A launch through the splash into a normal run (tutorial done), the character shielded from
// the world's hazards so that only the test ends its lives.
class ReviveWorld {
  public:
    explicit ReviveWorld(const std::string& name) : game(name) {}

    void startRun(int totalBerries, bool withAds = false) {
        game.boot();
        game.runUntilScene("Game", 15);
        game.frames(2);
        if (withAds) engine::provideService<services::AdService>(game.world(), &ads);
        Constants::Instance().SetIsTutorialDone(true);
        Constants::Instance().SetTotalBerries(totalBerries);
        lm().PlayState();
        shield();
        game.run(1);
    }
    LevelManager& lm() { return *LevelManager::Instance; }
    Revive& revive() { return *Revive::instance; }
    EndOfRun& end() { return *EndOfRun::instance; }
    void shield() {
        if (lm().playerReference) lm().playerReference->isShieldOn = true;
    }
    // The character's last life ends; the revive screen opens a second later.
    void die() {
        lm().KillCharacter(lm().playerReference);
        game.run(1.05);
    }
    // After a revive: the countdown (3 s), then the run again.
    void waitRespawn() {
        game.run(3.2);
        shield();
    }
    int events(const char* name) { return framework::GameEvents::of(game.world()).count(name); }

    GameWorld game;
    HeldAds ads;
};

}  // namespace zoomaloo::testing
