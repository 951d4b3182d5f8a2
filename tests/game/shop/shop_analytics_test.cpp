// The shop's analytics events: each action logs its one event, with the parameter and value
// the reports read, into the online outbox (the game is offline here, so they wait there).
#include <gtest/gtest.h>

#include "engine/core/service_registry.h"
#include "game/online/backend_manager.h"
#include "game/powerups/power_up_controller.h"
#include "game/run/revive/no_video_notice.h"
#include "game/shell/toast.h"
#include "game/shop/hoofling_selection.h"
#include "game/shop/shop_manager.h"
#include "game/shop/store_manager.h"
#include "services/ads/ad_service.h"
#include "shop/shop_fixture.h"
#include "support/outbox_events.h"

namespace zoomaloo {
namespace {

// No advert fills: these tests look at the requests, not at what they pay.
class NoAdverts : public services::AdService {
  public:
    // Answers inside the call itself, so the refusal has been handled before the request returns
    // and a test need not run frames to wait for it.
    void showRewarded(const std::string&, std::function<void(services::AdResult)> done) override {
        done(services::AdResult::NoFill);
    }
    void showInterstitial() override {}
    void showBanner(bool) override {}
};

// Events are picked out by position: SetUp() notes how many already wait in the outbox, and
// logged() returns those after that mark, so what the scene logs while booting stays out of a
// test's expectations.
class ShopAnalytics : public testing::ShopScene {
  protected:
    void SetUp() override {
        ShopScene::SetUp();
        // Without a manager the outbox reads as an empty list, and an expectation of no events
        // would pass without testing anything. One is therefore made if the scene has none, and
        // its presence is asserted below.
        if (!BackendManager::instance)
            game_.world().createObject("BackendManager").addComponent<BackendManager>();
        game_.frames(1);
        ASSERT_NE(BackendManager::instance.get(), nullptr);
        engine::provideService(game_.world(), static_cast<services::AdService*>(&ads_));
        from_ = events().size();
    }
    static std::vector<std::string> events() { return testing::outboxEvents(); }
    // The events logged since the test's set-up.
    std::vector<std::string> logged() const {
        std::vector<std::string> all = events();
        // The min keeps the start inside the list should the outbox now hold fewer events than at
        // the mark; the result is then empty.
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from_, all.size())), all.end()};
    }
    ShopManager& shopPage() {
        ShopManager& s = open<ShopManager>("StorePopup");
        if (!s.isActiveAndEnabled()) {
            s.gameObject().setActive(true);
            game_.frames(1);
        }
        return s;
    }

    NoAdverts ads_;
    std::size_t from_ = 0;
};

TEST_F(ShopAnalytics, OpeningTheShopAndBuyingAHooflingWithBerries) {
    ShopManager& s = shopPage();
    // Level and balance are set far above what the sale needs, so neither can refuse it.
    c().record().MissionNumber = 20;
    c().SetTotalBerries(1000000);
    c().SetCurrentCharacterIndex(4);
    s.RecheckSelection();
    s.OnCharacterChanged();
    const auto got = logged();
    EXPECT_NE(std::find(got.begin(), got.end(), "Shop_Opened|Scene_Name|Menu_Scene"), got.end());
    // Counted, where the check above only asks for presence: one purchase may log its unlock only
    // once.
    EXPECT_EQ(std::count(got.begin(), got.end(), "FirstCharacter_Unlock|Scene_Name|Menu_Scene"), 1);
}

TEST_F(ShopAnalytics, TheShopsTryLogsTheShownHooflingThenTheGamesAdvert) {
    ShopManager& s = shopPage();
    c().SetCurrentCharacterIndex(6);
    s.RecheckSelection();
    // The mark is moved past what opening the page logged, so the whole list can be compared,
    // order included.
    from_ = events().size();
    s.onTryCharacter();
    // Index 6 is reported as number 7, since the event counts Hooflings from one.
    EXPECT_EQ(logged(), (std::vector<std::string>{"Hoofling Try|Hoofling Number|7",
                                                  "Show_RewardedVideo|Scene_Name|Game_Scene"}));
}

TEST_F(ShopAnalytics, TheMenusAdvertsAreReportedAsTheMenus) {
    HooflingSelection& hs = open<HooflingSelection>("HooflingSelectionScreen");
    from_ = events().size();
    hs.TryCharacterOnAd();
    engine::GameObject& popup = find("StorePopup");
    popup.setActive(true);
    engine::GameObject& p = find("StorePopup/Panel/StoreContent/StorePage");
    p.setActive(true);
    game_.frames(1);
    p.getComponent<StoreManager>()->ClaimBerriesByAds();
    const auto got = logged();
    // One request comes from the selection screen and one from the store page, and both have to
    // name the menu's scene.
    EXPECT_EQ(std::count(got.begin(), got.end(), "Show_RewardedVideo|Scene_Name|Menu_Scene"), 2);
}

// With nothing to show, the menu's advert buttons say so instead of doing nothing.
TEST_F(ShopAnalytics, AnAdvertThatCannotBeShownIsToldToThePlayer) {
    HooflingSelection& hs = open<HooflingSelection>("HooflingSelectionScreen");
    hs.TryCharacterOnAd();
    game_.frames(1);
    const Toast* toast = game_.world().findObjectOfType<Toast>(true);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->lastMessage, kNoVideoText);
}

TEST_F(ShopAnalytics, AnUpgradeLogsTheLevelItLeavesAndAShortBalanceLogsNothing) {
    PowerUpController& p = *PowerUpController::Instance;
    // From level 2 the next step costs upgrades[3].cost, so one berry less is refused and the
    // exact cost is enough.
    c().record().PowerupLevels = {2, 0, 0};
    const auto& magnet = p.table().powerUpsData[0];
    c().SetTotalBerries(magnet.upgrades[3].cost - 1);
    p.UpgradePower(0);
    EXPECT_TRUE(logged().empty());
    c().SetTotalBerries(magnet.upgrades[3].cost);
    p.UpgradePower(0);
    // The refused attempt left nothing behind, so the list holds the second attempt alone, with 2,
    // the level before the upgrade, and not 3.
    EXPECT_EQ(logged(), (std::vector<std::string>{"Powerup_Upgrade|" + magnet.powerName + "|2"}));
}

}  // namespace
}  // namespace zoomaloo
