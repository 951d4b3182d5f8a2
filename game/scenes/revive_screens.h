#pragma once

namespace engine {
class World;
}

namespace zoomaloo {
class LevelManager;
}

namespace zoomaloo::scene {

// The end of a run: the revive screen (timer ring, price, pay / advert / skip, level stars and
// the mission panel) and the end screens (unlock announcement, statistics with the new-best
// badge, double berries, restart and home), with their Revive and EndOfRun components on the
// run controller.
void buildReviveScreens(engine::World& world, LevelManager& level);

}  // namespace zoomaloo::scene
