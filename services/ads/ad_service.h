#pragma once

#include <functional>
#include <string>

namespace services {

// How a rewarded advert ended. Only Rewarded grants the reward.
enum class AdResult { Rewarded, Closed, NoFill, Failed };

// The advert networks as the game sees them. A request returns at once and its callback runs
// once, on the main thread, when the advert is over (or could not be shown).
class AdService {
  public:
    virtual ~AdService() = default;

    // Shows a rewarded video for `rewardType` ("revive", "doubleberries", "skipmission", ...).
    virtual void showRewarded(const std::string& rewardType,
                              std::function<void(AdResult)> done) = 0;
    virtual void showInterstitial() = 0;
    virtual void showBanner(bool visible) = 0;
};

// No network at all: nothing is shown and every rewarded request answers NoFill at once.
class OfflineAdService final : public AdService {
  public:
    void showRewarded(const std::string&, std::function<void(AdResult)> done) override {
        if (done) done(AdResult::NoFill);
    }
    void showInterstitial() override {}
    void showBanner(bool) override {}
};

}  // namespace services
