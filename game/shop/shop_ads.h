#pragma once

// Rewarded adverts as the shop screens ask for them: the world's advert service, or the offline
// one (no fill) when the scene has none.

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace zoomaloo::shop {

// Shows a rewarded advert for `rewardType` ("trycharacter", "berries"); `done(true)` only when
// it rewarded.
void showRewardedAdvert(engine::World& world, const std::string& rewardType,
                        std::function<void(bool rewarded)> done);

}  // namespace zoomaloo::shop
