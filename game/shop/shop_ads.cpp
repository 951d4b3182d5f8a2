#include "game/shop/shop_ads.h"

#include <spdlog/spdlog.h>

#include "engine/core/service_registry.h"
#include "game/online/analytics.h"
#include "game/run/level_manager.h"
#include "game/run/revive/no_video_notice.h"
#include "services/ads/ad_service.h"

namespace zoomaloo::shop {

void showRewardedAdvert(engine::World& world, const std::string& rewardType, const char* sceneName,
                        std::function<void(bool rewarded)> done) {
    static services::OfflineAdService offline;  // stateless: no network, no fill
    auto* service = engine::findService<services::AdService>(world);
    // The run controller remembers what was clicked, as the advertising manager's TypeClick.
    if (LevelManager* lm = LevelManager::Instance) lm->clickedRewardType = rewardType;
    analytics::logEvent("Show_RewardedVideo", analytics::kSceneName, sceneName);
    (service ? *service : static_cast<services::AdService&>(offline))
        .showRewarded(rewardType,
                      [w = &world, rewardType, done = std::move(done)](services::AdResult r) {
                          if (r != services::AdResult::Rewarded)
                              spdlog::info("rewarded advert \"{}\" gave nothing ({})", rewardType,
                                           static_cast<int>(r));
                          // A video that never came is told; one the player closed early is not.
                          if (r == services::AdResult::NoFill || r == services::AdResult::Failed)
                              showNoVideoNotice(*w);
                          if (done) done(r == services::AdResult::Rewarded);
                      });
}

}  // namespace zoomaloo::shop
