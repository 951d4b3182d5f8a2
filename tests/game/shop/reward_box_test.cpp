// Reward boxes: earned from every level at or past the next one due (a skipped level does not
// end them), a row past the table refused, the free gift's range with both ends.
#include "game/shop/reward_box.h"

#include <gtest/gtest.h>

#include "engine/random/random.h"
#include "engine/store/settings.h"
#include "engine/ui/text.h"
#include "game/shell/menu_manager.h"
#include "shop/shop_fixture.h"

namespace zoomaloo {
namespace {

// LevelToBeComplete holds the next level that earns a box and MisteryCount the boxes earned so
// far. A level at or past the one due adds one box and moves the due level to one past the level
// reached.
TEST(LevelBox, EarnedAtOrPastTheLevelDueOnce) {
    engine::Settings s{engine::Settings::InMemory{}};
    s.setInt("LevelToBeComplete", 2);
    s.setInt("MisteryCount", 0);
    EXPECT_FALSE(shop::EarnLevelBox(s, 1));
    EXPECT_TRUE(shop::EarnLevelBox(s, 2));
    EXPECT_EQ(s.getInt("LevelToBeComplete"), 3);
    EXPECT_EQ(s.getInt("MisteryCount"), 1);
    EXPECT_FALSE(shop::EarnLevelBox(s, 2)) << "a second check does nothing";
    // Two level-ups between checks: the box still comes, and the next one is due after it.
    EXPECT_TRUE(shop::EarnLevelBox(s, 5));
    // Level 3 was due and level 5 was reached, so the next is 5 + 1 = 6. The skipped levels give
    // no boxes of their own: the count rises by one, from 1 to 2.
    EXPECT_EQ(s.getInt("LevelToBeComplete"), 6);
    EXPECT_EQ(s.getInt("MisteryCount"), 2);
    EXPECT_TRUE(shop::EarnLevelBox(s, 6));
}

TEST(RewardTables, ShippedFileHasARowForEveryBox) {
    auto loaded = shop::loadRewardTables(shop::rewardTablesPath());
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(loaded->misterys.size(), 41u);
    EXPECT_LE(loaded->minBerries, loaded->maxBerries);
    // Starts at row 1 because each row is compared with the one before it; berries must rise
    // strictly, so two equal rows fail.
    for (std::size_t i = 1; i < loaded->misterys.size(); ++i)
        EXPECT_GT(loaded->misterys[i].Berries, loaded->misterys[i - 1].Berries);
}

using RewardPanels = testing::ShopScene;

TEST_F(RewardPanels, ARowPastTheTableIsRefusedAndAStickerDrawAddsToTheBalance) {
    engine::GameObject& o = game_.world().createObject("Panel");
    // The object stays inactive while the component is added and filled in, so that it is first
    // shown with its table already in place.
    o.setActive(false);
    auto& box = o.addComponent<MisteryBoxReward>();
    box.armed = false;
    box.misteryboxInfo.misterys = {{100, 5, 1}, {300, 20, 1}};
    o.setActive(true);
    store().setInt("StickerCount", 5);
    c().SetTotalBerries(7);
    // The table has two rows, 0 and 1, so 2 is the first index past it. A refused row returns
    // false and leaves the berries at 7.
    EXPECT_FALSE(box.CollectRewardMistery(2));
    EXPECT_FALSE(box.CollectRewardMistery(-1));
    EXPECT_EQ(c().TotalBerries(), 7);
    // Sets the kind of gift by hand so that the result does not depend on a draw. Row 1 is {300,
    // 20, 1}: stickers go from 5 to 25, and special fires further down from 5 to 6.
    box.RandomGiftCount = RewardBox::Stickers;
    EXPECT_TRUE(box.CollectRewardMistery(1));
    EXPECT_EQ(store().getInt("StickerCount"), 25);
    box.RandomGiftCount = RewardBox::Power;
    store().setInt("SpecialFireCountDB", 5);
    EXPECT_TRUE(box.CollectRewardMistery(1));
    EXPECT_EQ(store().getInt("SpecialFireCountDB"), 6);
}

TEST_F(RewardPanels, TheFreeGiftReachesBothEndsOfItsRange) {
    engine::GameObject& o = game_.world().createObject("Gift");
    o.setActive(false);
    auto& gift = o.addComponent<RandomBerriesReward>();
    gift.minBerries = 50;
    gift.maxBerries = 100;
    bool low = false, high = false;
    // Stops as soon as both ends have been seen. If the draw is even over the 51 values from 50 to
    // 100, missing an end in 2000 showings is practically impossible.
    for (int i = 0; i < 2000 && !(low && high); ++i) {
        const int before = c().TotalBerries();
        o.setActive(true);  // each showing pays
        // The balance keeps growing from one showing to the next, so the gift is measured as a
        // difference.
        const int won = c().TotalBerries() - before;
        ASSERT_GE(won, 50);
        ASSERT_LE(won, 100);
        low |= won == 50;
        high |= won == 100;
        o.setActive(false);
    }
    EXPECT_TRUE(low && high);
}

TEST_F(RewardPanels, TheMenusLevelBoxPanelPaysTheCountedRow) {
    engine::GameObject* child = &find("MisteryBox/Reward");
    ASSERT_NE(child, nullptr);
    auto* box = child->getComponent<MisteryBoxReward>();
    ASSERT_NE(box, nullptr);
    store().setInt("MisteryCount", 1);
    store().setInt("StickerCount", 0);
    c().SetTotalBerries(0);
    // A child counts as active in the scene only while its parents are, so the parent has to be
    // shown as well.
    child->parent()->setActive(true);
    child->setActive(true);
    const shop::Mistery row = box->misteryboxInfo.misterys[1];
    // The test does not fix the kind of gift, so either balance may match the row for count 1.
    // Both started at 0, so a match is the whole payment.
    EXPECT_TRUE(c().TotalBerries() == row.Berries ||
                store().getInt("StickerCount") == row.Stickers);
}

TEST_F(RewardPanels, TheWordHuntGiftPaysTheWordsRowEvenPastTheTable) {
    engine::GameObject& o = game_.world().createObject("WordGift");
    o.setActive(false);
    auto& gift = o.addComponent<RandomBerriesReward>();
    gift.IsForWordHunt = true;
    gift.WordHuntInfo = {{100, 10, 1}, {200, 20, 1}, {300, 30, 1}};
    // With three rows, word 4 lies past the end and 4 % 3 = 1, so both words expect 200 berries or
    // 20 stickers.
    for (int word : {1, 4}) {  // 4 wraps round to row 1
        SCOPED_TRACE(word);
        store().setInt("CurrentWord", word);
        store().setInt("StickerCount", 0);
        c().SetTotalBerries(0);
        o.setActive(true);
        const int won = gift.RandomGiftCount == RewardBox::Berries ? c().TotalBerries()
                                                                   : store().getInt("StickerCount");
        EXPECT_EQ(won, gift.RandomGiftCount == RewardBox::Berries ? 200 : 20);
        // Both balances started at 0, so the sum equals the gift only if the other kind was not
        // paid.
        EXPECT_EQ(c().TotalBerries() + store().getInt("StickerCount"), won) << "one kind only";
        o.setActive(false);
    }
}

TEST_F(RewardPanels, TheMenuOffersABoxForALevelSkippedPast) {
    ASSERT_NE(MenuManager::instance.get(), nullptr);
    engine::GameObject& box = game_.world().createObject("Gift");
    box.setActive(false);
    store().setInt("LevelToBeComplete", 3);
    store().setInt("MisteryCount", 1);
    c().record().MissionNumber = 5;  // two level-ups since the last check
    // Level 5 is past the 3 that was due, so one box is offered, the count goes from 1 to 2, and
    // level 6 is due next.
    MenuManager::instance->MysteryBoxOn(&box);
    EXPECT_TRUE(box.activeSelf());
    EXPECT_EQ(store().getInt("MisteryCount"), 2);
    EXPECT_EQ(store().getInt("LevelToBeComplete"), 6);
    // Hidden by hand first, so that the state after the second call shows what that call did.
    // Level 5 is now below the 6 that is due.
    box.setActive(false);
    MenuManager::instance->MysteryBoxOn(&box);
    EXPECT_FALSE(box.activeSelf()) << "one box per level";
}

}  // namespace
}  // namespace zoomaloo
