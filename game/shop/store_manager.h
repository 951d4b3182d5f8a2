#pragma once

// The store page: a free berry gift on a random cool-down kept across launches, a reward box
// for berries, berries for a rewarded advert and the sticker pack.
//
// The cool-down reads the device clock only (never the system clock directly): "ClaimTime" is
// the clock's local time when the running wait was last started, "RemainingTime" the wait's
// length from then. A clock set back counts no time (the wait resumes, never shortens below
// what really passed, never goes negative); a clock set forward counts, as the device cannot
// tell it from real time. Without a clock service the wait only runs while the page is open.

#include <string>

#include "engine/core/component.h"
#include "engine/core/world_instance.h"

namespace engine {
class Text;
}

namespace zoomaloo {

class MisteryBoxReward;

class StoreManager : public engine::Behaviour<StoreManager> {
  public:
    static inline engine::WorldInstance<StoreManager> Instance;

    static constexpr int kShortestWait = 2000;  // seconds; a wait is drawn from [2000, 11000)
    static constexpr int kLongestWait = 11000;
    static constexpr int kAdvertBerries = 500;

    engine::Text* timerText = nullptr;
    engine::Text* berriesCountText = nullptr;
    engine::Text* StickerCountText = nullptr;
    engine::GameObject* dailyFreeGiftButton = nullptr;
    engine::GameObject* clock = nullptr;
    engine::GameObject* openMistryBoxButton = nullptr;
    engine::GameObject* giftBox = nullptr;              // the reward-box panel
    engine::GameObject* freeGiftPanel = nullptr;        // the free berries panel the gift opens
    engine::GameObject* stickerConfirmPopup = nullptr;  // the sticker pack's confirmation
    float timerToUnlockDailyGift = kLongestWait;
    float countDownTimer = 0;
    std::string claimTime;
    int priceToOpenBox = 500;
    int priceToBuySticker = 500;

    void onCreate() override { Instance.claim(*this); }
    void onDestroy() override { Instance.release(*this); }
    void onEnable() override;   // the page is shown
    void onDisable() override;  // the page is hidden
    void update() override;
    void inspect(engine::Inspector& inspector) override;

    // The gift button: opens the free berries panel and starts the next wait. Refused while a
    // wait runs (the button is not interactable then).
    void ClaimDailyGift();
    // Starts a wait of `t` seconds from now (t <= 0: the gift is ready at once).
    void ClaimDailyReward(float t);
    // "1d 1h 1m 1s ": days, hours, minutes and seconds, each only when above 0.
    [[nodiscard]] static std::string SetTimeFormat(float t);
    // The box button: with too few berries the notice; else charges and opens one box.
    void BuyRewardBox();
    void ClaimBerriesByAds();
    // The sticker pack: a stand-in for a real purchase, so it asks first (the popup's buy
    // button calls ConfirmBuyStickers) and grants only on that confirmation.
    void BuyStickers();
    void ConfirmBuyStickers();
    void CancelBuyStickers();
    void BerriesCountUpdated();

  private:
    [[nodiscard]] bool hasClock() const;
    [[nodiscard]] double clockNow() const;
    void resumeWait();
    void endWait();
    void refreshStickers();
    bool waiting_ = false;
    int shownSecond_ = -1;
};

}  // namespace zoomaloo
