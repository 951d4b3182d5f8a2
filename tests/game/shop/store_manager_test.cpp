// The store page: the gift's wait kept across closing and launches through the device clock
// (a clock set back counts no time), the reward box bought and paid once per purchase, the
// sticker pack only on confirmation, the advert berries only when the advert rewards.
#include "game/shop/store_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/clock/device_clock.h"
#include "engine/clock/local_time.h"
#include "engine/core/service_registry.h"
#include "game/shop/box_animations.h"
#include "game/shop/reward_box.h"
#include "services/ads/ad_service.h"
#include "shop/shop_fixture.h"

namespace zoomaloo {
namespace {

TEST(StoreTimerText, ShowsOnlyThePartsAboveZero) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 3725 is 3600 + 2 x 60 + 5, and 90061 is 86400 + 3600 + 60 + 1, one of each unit. Fractions
    // are cut, not rounded (59.9 gives 59), each part shown ends in a space, and zero or less
    // gives an empty text.
    for (const Case& c : {Case{3725, "1h 2m 5s "}, Case{90061, "1d 1h 1m 1s "}, Case{59.9f, "59s "},
                          Case{3600, "1h "}, Case{0, ""}, Case{-5, ""}}) {
        EXPECT_EQ(StoreManager::SetTimeFormat(c.seconds), c.text) << c.seconds;
    }
}

class StorePage : public testing::ShopScene {
  protected:
    void SetUp() override {
        ShopScene::SetUp();
        // Provided before a test opens the page, so its waits are measured by a clock that moves
        // only when the test advances it.
        engine::provideService(game_.world(), &clock_);
    }
    // May be called again after close(): it shows the same page object, so a reference taken
    // before closing stays good.
    StoreManager& page() {
        engine::GameObject& popup = find("StorePopup");
        popup.setActive(true);
        engine::GameObject& p = find("StorePopup/Panel/StoreContent/StorePage");
        p.setActive(true);
        game_.frames(1);
        return *p.getComponent<StoreManager>();
    }
    void close() {
        find("StorePopup/Panel/StoreContent/StorePage").setActive(false);
        game_.frames(1);
    }
    // A fixed start, so no result depends on when the tests run.
    engine::DeviceClock clock_{engine::fromLocal({2027, 3, 5, 16, 0, 0}), nullptr};
};

TEST_F(StorePage, AWaitResumesWithTheTimePassedSinceItsStart) {
    StoreManager& s = page();
    s.ClaimDailyReward(5000);
    EXPECT_FALSE(pressable(s.dailyFreeGiftButton));
    clock_.advance(4000);
    game_.run(1);  // the page was open for a second of the 4000 (frame time counts while open)
    s.countDownTimer = 1000;
    close();
    // The store keeps the whole wait and not the 1000 s left on the countdown, because the time
    // passed is taken off on reopening. With 1000 stored, the 4000 s would count twice and the
    // gift would be ready at once.
    EXPECT_FLOAT_EQ(store().getFloat("RemainingTime"), 5000);
    clock_.advance(400);
    page();
    EXPECT_NEAR(s.countDownTimer, 600, 1.0) << "5000 s less the 4400 s passed since its start";
    EXPECT_TRUE(shown(s.clock));
    EXPECT_EQ(text(s.timerText).substr(0, 2), "9m") << "a frame of the 600 s has passed";
}

TEST_F(StorePage, AClockSetBackCountsNoTimeAndAWaitRunOutLeavesTheGiftReady) {
    StoreManager& s = page();
    s.ClaimDailyReward(3000);
    close();
    // The time passed is now negative and has to count as zero; subtracted as it is, it would
    // stretch the wait from 3000 s to 89400 s.
    clock_.advance(-86400);  // the player sets the device a day back
    page();
    EXPECT_NEAR(s.countDownTimer, 3000, 1.0);
    close();
    // Makes up for the day taken off and adds 5000 s, more than the wait of 3000 s.
    clock_.advance(86400 + 5000);
    page();
    game_.frames(1);
    EXPECT_TRUE(pressable(s.dailyFreeGiftButton));
    EXPECT_FALSE(shown(s.clock));
}

TEST_F(StorePage, TheGiftPaysOnceThenWaits) {
    StoreManager& s = page();
    c().SetTotalBerries(0);
    s.ClaimDailyGift();
    // The amount may vary within a range, so the exact one is kept to show that the second claim
    // adds nothing.
    const int after = c().TotalBerries();
    EXPECT_GE(after, 50);
    EXPECT_LE(after, 150);
    EXPECT_GE(s.countDownTimer, 1999);
    EXPECT_LE(s.countDownTimer, 11000);
    s.ClaimDailyGift();  // refused while the wait runs
    EXPECT_EQ(c().TotalBerries(), after);
}

// `buys` follows from the box's price of 500, with 499 and 500 as the edge.
struct BoxCase {
    int balance;
    bool buys;
};
class BoxPurchase : public StorePage, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxPurchase, ChargesAndPaysTogether) {
    StoreManager& s = page();
    // Chooses row 3 of the reward table, read back below, so the prize is known except for whether
    // it comes as berries or stickers.
    store().setInt("MisteryCount", 3);
    store().setInt("StickerCount", 0);
    c().SetTotalBerries(GetParam().balance);
    s.BuyRewardBox();
    if (!GetParam().buys) {
        EXPECT_EQ(c().TotalBerries(), GetParam().balance);
        EXPECT_TRUE(berriesNotice());
        EXPECT_FALSE(shown(s.giftBox));
        return;
    }
    // The price is taken at once, while the prize comes only after the tap and the opening, for
    // which the test runs 3.2 s.
    EXPECT_EQ(c().TotalBerries(), GetParam().balance - 500);
    ASSERT_TRUE(shown(s.giftBox));
    s.giftBox->getComponent<BoxOpening>()->TapToOpen();
    game_.run(3.2);
    const shop::Mistery row = shop::rewardTables().misterys[3];
    // Measured from the balance after the charge, so only the prize counts: a start of 1200 is
    // compared with 700.
    const int berries = c().TotalBerries() - (GetParam().balance - 500);
    const int stickers = store().getInt("StickerCount");
    // A box pays in one kind, the row's berries or its stickers, and not in both.
    EXPECT_TRUE((berries == row.Berries && stickers == 0) ||
                (berries == 0 && stickers == row.Stickers))
        << berries << " berries, " << stickers << " stickers";
}

INSTANTIATE_TEST_SUITE_P(Balances, BoxPurchase,
                         ::testing::Values(BoxCase{500, true}, BoxCase{499, false},
                                           BoxCase{0, false}, BoxCase{1200, true}));

TEST_F(StorePage, ASecondBoxInOneSceneLoadPaysToo) {
    StoreManager& s = page();
    store().setInt("MisteryCount", 1);
    // Enough for two boxes at 500 each, even if the first one pays in stickers.
    c().SetTotalBerries(1000);
    const shop::Mistery row = shop::rewardTables().misterys[1];
    int paid = 0;
    for (int box = 0; box < 2; ++box) {
        const int berries = c().TotalBerries();
        const int stickers = store().getInt("StickerCount");
        s.BuyRewardBox();
        s.giftBox->getComponent<BoxOpening>()->TapToOpen();
        game_.run(3.2);
        // Adds the berries and the stickers won. As only one kind is paid, the sum must equal one
        // of the row's two amounts; a box paying both would match neither.
        const int won =
            (c().TotalBerries() - (berries - 500)) + (store().getInt("StickerCount") - stickers);
        EXPECT_TRUE(won == row.Berries || won == row.Stickers) << "box " << box << " paid " << won;
        paid += won > 0 ? 1 : 0;
        s.giftBox->setActive(false);
    }
    EXPECT_EQ(paid, 2);
    // An unopened box is not charged again.
    s.BuyRewardBox();
    const int once = c().TotalBerries();
    s.BuyRewardBox();
    EXPECT_EQ(c().TotalBerries(), once);
}

TEST_F(StorePage, TheStickerPackGrantsOnlyOnConfirmation) {
    StoreManager& s = page();
    store().setInt("StickerCount", 5);
    s.ConfirmBuyStickers();  // without the question asked: nothing
    EXPECT_EQ(store().getInt("StickerCount"), 5);
    s.BuyStickers();
    EXPECT_TRUE(shown(s.stickerConfirmPopup));
    s.CancelBuyStickers();
    EXPECT_EQ(store().getInt("StickerCount"), 5);
    // Cancelling ended the first question, so it is asked anew before confirming.
    s.BuyStickers();
    s.ConfirmBuyStickers();
    // A pack adds 500 to the 5 there were. The label must show it too, with no frame run in
    // between.
    EXPECT_EQ(store().getInt("StickerCount"), 505);
    EXPECT_EQ(text(s.StickerCountText), "505");
}

// Gives whatever `answer` holds at the moment of the call, so one instance can go through the
// outcomes in turn.
class ScriptedAds : public services::AdService {
  public:
    services::AdResult answer = services::AdResult::Rewarded;
    void showRewarded(const std::string&, std::function<void(services::AdResult)> done) override {
        done(answer);
    }
    void showInterstitial() override {}
    void showBanner(bool) override {}
};

TEST_F(StorePage, AdvertBerriesComeOnlyWithAReward) {
    ScriptedAds ads;
    engine::provideService(game_.world(), static_cast<services::AdService*>(&ads));
    StoreManager& s = page();
    c().SetTotalBerries(10);
    // These outcomes share one balance, so a berry granted by any of them shows at once.
    for (auto r :
         {services::AdResult::NoFill, services::AdResult::Closed, services::AdResult::Failed}) {
        ads.answer = r;
        s.ClaimBerriesByAds();
        EXPECT_EQ(c().TotalBerries(), 10);
    }
    ads.answer = services::AdResult::Rewarded;
    s.ClaimBerriesByAds();
    // The reward is 500 berries on top of the 10.
    EXPECT_EQ(c().TotalBerries(), 510);
}

}  // namespace
}  // namespace zoomaloo
