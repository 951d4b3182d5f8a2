#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/pools/object_pooler.h"
#include "game/bot/bot_player.h"
#include "game/run/constants.h"
#include "support/game_world.h"

namespace zoomaloo {
namespace {

// Every pool of the "Game" scene is large enough for what its spawner keeps alive: while the bot
// plays, through runs, falls and flights, no pool makes a copy after its scene's first second.
// A pool sized for a smaller view grows during play, which creates objects mid-run.
TEST(Pools, NoPoolGrowsWhileTheBotPlays) {
    for (const auto env : {Constants::environments::normal, Constants::environments::snow}) {
        testing::GameWorld game("pool-sizes", 5);
        Constants::Instance().SetCurrentEnvironment(env);
        game.boot();
        BotPlayer::enable(game.world());
        int load = -1;
        std::unordered_map<const framework::ObjectPooler*, std::size_t> sizes;
        for (int second = 0; second < 150; ++second) {
            game.run(1);
            std::vector<framework::ObjectPooler*> pools;
            game.world().findObjectsOfType(pools, true);
            if (game.world().scenes().loadCount() != load) {
                load = game.world().scenes().loadCount();
                sizes.clear();
                for (const framework::ObjectPooler* p : pools)
                    sizes[p] = p->pooled().size();
                continue;
            }
            for (const framework::ObjectPooler* p : pools) {
                const auto known = sizes.find(p);
                if (known == sizes.end()) {
                    sizes[p] = p->pooled().size();
                    continue;
                }
                EXPECT_EQ(p->pooled().size(), known->second)
                    << p->gameObject().name() << " grew at " << second << " s (environment "
                    << static_cast<int>(env) << ")";
                known->second = p->pooled().size();
            }
        }
    }
}

}  // namespace
}  // namespace zoomaloo
