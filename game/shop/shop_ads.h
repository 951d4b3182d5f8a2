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
// it rewarded. The request is reported as "Show_RewardedVideo" with `sceneName`
// (analytics::kMenuScene or kGameScene: the shop's try goes through the run's advert flow).
void showRewardedAdvert(engine::World& world, const std::string& rewardType, const char* sceneName,
                        std::function<void(bool rewarded)> done);

}  // namespace zoomaloo::shop
