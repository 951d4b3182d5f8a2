#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/core/game_manager.h"
#include "game/bot/bot_player.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "support/game_world.h"

namespace zoomaloo::testing {

struct BotRunReport {
    int runsStarted = 0;
    float bestDistance = 0;
    int inconsistentSamples = 0;
    // The distance each finished run reached, as last seen (sampled once a second).
    std::vector<float> runDistances;
};

// Lets the bot play for `seconds` of game time, checking each run once a second: fans grow by
// 0.6 x mission level per metre, plus checkpoint bonuses, never less.
inline BotRunReport playWithBot(GameWorld& game, double seconds) {
    BotRunReport report;
    // Each run is a fresh load of the scene (a new controller may sit at the old one's address).
    int seenLoad = -1;
    float lastDistance = 0;
    for (double t = 0; t < seconds; t += 1) {
        game.run(1);
        LevelManager* lm = LevelManager::Instance;
        auto* gm = framework::GameManager::instance();
        if (!lm || !gm) continue;
        const int load = game.world().scenes().loadCount();
        if (load != seenLoad && gm->status() == framework::GameStatus::GameInProgress) {
            if (seenLoad >= 0) report.runDistances.push_back(lastDistance);
            seenLoad = load;
            ++report.runsStarted;
        }
        report.bestDistance = std::max(report.bestDistance, lm->DistanceTraveled);
        if (load == seenLoad) lastDistance = lm->DistanceTraveled;
        const float level = static_cast<float>(Constants::Instance().record().MissionNumber);
        if (lm->fansCounter + 1.0f < 0.6f * level * lm->DistanceTraveled)
            ++report.inconsistentSamples;
    }
    return report;
}

}  // namespace zoomaloo::testing
