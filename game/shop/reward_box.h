#pragma once

// The reward panels: the level and store reward box (MisteryBoxReward) and the free berry gift,
// which is also the word hunt's gift (RandomBerriesReward). A panel draws what it gives when it
// is shown, adds it to the balances and shows the amount won beside the new totals.

#include <vector>

#include "engine/core/component.h"
#include "game/shop/reward_table.h"

namespace engine {
class Random;
class Settings;
class Text;
}  // namespace engine

namespace zoomaloo {

// The fields every reward panel shares (the `RewardBox` base of both panels).
struct RewardBox {
    enum Kind : int { Berries = 0, Stickers = 1, Power = 2 };

    engine::Text* totalBerries = nullptr;
    engine::Text* rewaredBerries = nullptr;
    engine::Text* totalSticker = nullptr;
    engine::Text* rewaredSticker = nullptr;
    engine::Text* totalPower = nullptr;
    engine::Text* rewaredPower = nullptr;
    int minBerries = shop::rewardTables().minBerries;
    int maxBerries = shop::rewardTables().maxBerries;
    std::vector<engine::GameObject*> GiftDiffrentPopUps;  // one popup per kind
    bool IsForWordHunt = false;
    bool IsForMisteryBox = false;
    int RandomGiftCount = 0;  // the kind drawn
    shop::RewardBoxInfo misteryboxInfo{shop::rewardTables().misterys};
    std::vector<shop::Mistery> WordHuntInfo = shop::rewardTables().wordHuntGifts;

    // Writes the three balances (berries with thousands separators).
    void UpdateValuesOfObjects() const;
    // Pays `row` in the drawn kind and shows the amount and the new balance; false (nothing
    // paid, logged) for a row outside the table.
    bool pay(engine::World& world, const std::vector<shop::Mistery>& table, int row,
             const char* tableName);
    // Draws berries or stickers (equal chance) and shows that kind's popup.
    void drawKind(engine::Random& random);
    void inspectFields(engine::Inspector& in);
};

class MisteryBoxReward : public engine::Behaviour<MisteryBoxReward>, public RewardBox {
  public:
    // The next showing pays a box: true for the first showing; each box bought in the store
    // arms it again, so a second box in one scene load pays too.
    bool armed = true;

    void onEnable() override;
    void inspect(engine::Inspector& inspector) override;

    // Pays row `index` of the level box table in the drawn kind; a row past the table is refused.
    bool CollectRewardMistery(int index);
    // Arms the panel for one more box (the store's box button, after charging).
    void Arm() { armed = true; }
};

class RandomBerriesReward : public engine::Behaviour<RandomBerriesReward>, public RewardBox {
  public:
    void onEnable() override;
    void onDisable() override;
    void inspect(engine::Inspector& inspector) override;

    // Pays row `index` of the word hunt's table in the drawn kind (the index wraps round the
    // table, so every word has a gift).
    bool CollectReward(int index);
    // The free gift: a whole number of berries from minBerries to maxBerries, both included.
    int FreeRandomRewardedBerries();
    void BerriesCountUpdated();
};

namespace shop {
// The level box the menu checks for: once the missions are loaded, a level at or past
// "LevelToBeComplete" earns one box ("MisteryCount" + 1) and moves "LevelToBeComplete" past
// the level. At or past, not equal: a level skipped (two level-ups between checks) must not end
// the boxes for good. True when a box was earned.
bool EarnLevelBox(engine::Settings& store, int missionNumber);
[[nodiscard]] engine::Random& randomOf(engine::World& world);
}  // namespace shop

}  // namespace zoomaloo
