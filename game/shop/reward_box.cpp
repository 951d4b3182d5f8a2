/*
 * Pays out rewards when a panel is shown: a kind is drawn, the amount is added to the stored
 * balance, and the labels show the amount and the new total. MisteryBoxReward pays only while
 * armed; RandomBerriesReward pays at each showing, from the word hunt table or as a random sum of
 * berries. Both use RewardBox::pay for table rewards, which reads RandomGiftCount, so drawKind has
 * to run first. EarnLevelBox raises the count that the box panel later uses as its row.
 */
#include "game/shop/reward_box.h"

#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/store/settings.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "game/run/constants.h"
#include "game/shell/audio_manager.h"
#include "game/shop/balance_refresh.h"
#include "game/shop/shop_sound.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace shop {

// A generator registered with the world is preferred, and the global one is the fallback, so a
// caller always gets a usable reference.
engine::Random& randomOf(engine::World& world) {
    if (auto* r = engine::findService<engine::Random>(world)) return *r;
    return engine::globalRandom();
}

bool EarnLevelBox(engine::Settings& store, int missionNumber) {
    // With nothing stored the first box is due at mission 2. Mission 1 earns nothing; mission 2
    // earns one and moves the mark to 3; a jump from there to mission 5 earns a single box and
    // moves it to 6. Checking the same mission again returns false.
    const int due = store.getInt("LevelToBeComplete", 2);
    if (missionNumber < due) return false;
    store.setInt("LevelToBeComplete", missionNumber + 1);
    store.setInt("MisteryCount", store.getInt("MisteryCount", 0) + 1);
    return true;
}

}  // namespace shop

void RewardBox::UpdateValuesOfObjects() const {
    Constants& c = Constants::Instance();
    ui::setText(totalBerries, engine::formatN0(c.TotalBerries()));
    ui::setText(totalSticker, std::to_string(c.store().getInt("StickerCount", 0)));
    ui::setText(totalPower, std::to_string(c.store().getInt("SpecialFireCountDB", 0)));
}

void RewardBox::drawKind(engine::Random& random) {
    // The upper bound is excluded, so the draw gives 0 or 1, Berries or Stickers, and not Power.
    // Popups are matched by position, so GiftDiffrentPopUps has to follow the order of Kind.
    RandomGiftCount = random.range(0, 2);
    for (std::size_t i = 0; i < GiftDiffrentPopUps.size(); ++i)
        ui::show(GiftDiffrentPopUps[i], static_cast<int>(i) == RandomGiftCount);
}

bool RewardBox::pay(engine::World& world, const std::vector<shop::Mistery>& table, int row,
                    const char* tableName) {
    // Tested before the table is indexed and before any balance changes. It also refuses every row
    // of an empty table.
    if (row < 0 || row >= static_cast<int>(table.size())) {
        spdlog::error("reward row {} is outside the {} table (0..{}); nothing paid", row, tableName,
                      static_cast<int>(table.size()) - 1);
        return false;
    }
    const shop::Mistery& m = table[static_cast<std::size_t>(row)];
    Constants& c = Constants::Instance();
    engine::Settings& s = c.store();
    // The drawn kind picks which column of the row is paid; the other amounts in that row are
    // ignored.
    switch (RandomGiftCount) {
        case Berries:
            c.SetTotalBerries(c.TotalBerries() + m.Berries);
            shop::UpdateConstants(world);
            ui::setText(rewaredBerries, std::to_string(m.Berries));
            ui::setText(totalBerries, std::to_string(c.TotalBerries()));
            break;
        case Stickers: {
            const int total = s.getInt("StickerCount", 0) + m.Stickers;
            s.setInt("StickerCount", total);
            shop::UpdateConstants(world);
            ui::setText(rewaredSticker, std::to_string(m.Stickers));
            ui::setText(totalSticker, std::to_string(total));
            break;
        }
        case Power: {
            const int total = s.getInt("SpecialFireCountDB", 0) + m.Power;
            s.setInt("SpecialFireCountDB", total);
            ui::setText(rewaredPower, std::to_string(m.Power));
            ui::setText(totalPower, std::to_string(total));
            break;
        }
        default:
            spdlog::error("reward kind {} is not berries, stickers or power; nothing paid",
                          RandomGiftCount);
            // Returning here skips the purchase sound, which is played only after a balance has
            // been raised.
            return false;
    }
    shop::playSound(AudioManager::ClipType::purchase);
    return true;
}

void RewardBox::inspectFields(engine::Inspector& in) {
    in.field("totalBerries", totalBerries);
    in.field("rewaredBerries", rewaredBerries);
    in.field("totalSticker", totalSticker);
    in.field("rewaredSticker", rewaredSticker);
    in.field("totalPower", totalPower);
    in.field("rewaredPower", rewaredPower);
    in.field("minBerries", minBerries);
    in.field("maxBerries", maxBerries);
    in.field("GiftDiffrentPopUps", GiftDiffrentPopUps);
    in.field("IsForWordHunt", IsForWordHunt);
    in.field("IsForMisteryBox", IsForMisteryBox);
    in.field("RandomGiftCount", RandomGiftCount);
}

void MisteryBoxReward::onEnable() {
    UpdateValuesOfObjects();
    if (!IsForMisteryBox || !armed) return;
    // Cleared before paying, so hiding and showing the panel again does not pay twice. Arm has to
    // be called before the next payout.
    armed = false;
    drawKind(shop::randomOf(world()));
    // The stored count is itself the row number: a count of 3 pays row 3, and pay refuses a count
    // past the end of the table.
    CollectRewardMistery(Constants::Instance().store().getInt("MisteryCount", 0));
}

bool MisteryBoxReward::CollectRewardMistery(int index) {
    return pay(world(), misteryboxInfo.misterys, index, "reward box");
}

void MisteryBoxReward::inspect(engine::Inspector& in) {
    inspectFields(in);
    in.field("armed", armed);
    in.op("CollectRewardMistery", [this](int index) { CollectRewardMistery(index); });
    in.op("UpdateValuesOfObjects", [this] { UpdateValuesOfObjects(); });
    in.op("Arm", [this] { Arm(); });
}

void RandomBerriesReward::onEnable() {
    // Listening starts before any payout, so the refresh that the payout sends can already reach
    // this panel's berry label. onDisable ends it.
    shop::listenUpdateConstants(*this, [this] { BerriesCountUpdated(); });
    UpdateValuesOfObjects();
    if (!IsForWordHunt) {
        FreeRandomRewardedBerries();
        return;
    }
    drawKind(shop::randomOf(world()));
    CollectReward(Constants::Instance().store().getInt("CurrentWord", 0));
}

void RandomBerriesReward::onDisable() {
    shop::stopListeningUpdateConstants(*this);
}

bool RandomBerriesReward::CollectReward(int index) {
    // An empty table would mean a division by zero in the remainder, and a negative index would
    // give a negative row, so both go straight to pay, which refuses them. Otherwise the index
    // wraps: with 5 rows, index 7 pays row 2.
    if (WordHuntInfo.empty() || index < 0) return pay(world(), WordHuntInfo, index, "word hunt");
    return pay(world(), WordHuntInfo, index % static_cast<int>(WordHuntInfo.size()), "word hunt");
}

int RandomBerriesReward::FreeRandomRewardedBerries() {
    Constants& c = Constants::Instance();
    // The limits are put in order and kept from going below zero. A pair of 10 and 50 draws from
    // 10 to 50, with the + 1 making 50 reachable; a reversed pair of 50 and 10 gives 10 each time.
    const int lo = std::max(0, std::min(minBerries, maxBerries));
    const int hi = std::max(lo, maxBerries);
    const int amount = shop::randomOf(world()).range(lo, hi + 1);
    // No kind is drawn for the free gift, so it is set to Berries by hand and the first popup is
    // shown to match.
    RandomGiftCount = Berries;
    for (std::size_t i = 0; i < GiftDiffrentPopUps.size(); ++i)
        ui::show(GiftDiffrentPopUps[i], i == 0);
    c.SetTotalBerries(c.TotalBerries() + amount);
    shop::UpdateConstants(world());
    ui::setText(rewaredBerries, std::to_string(amount));
    ui::setText(totalBerries, std::to_string(c.TotalBerries()));
    shop::playSound(AudioManager::ClipType::purchase);
    return amount;
}

void RandomBerriesReward::BerriesCountUpdated() {
    ui::setText(totalBerries, std::to_string(Constants::Instance().TotalBerries()));
}

void RandomBerriesReward::inspect(engine::Inspector& in) {
    inspectFields(in);
    in.op("CollectReward", [this](int index) { CollectReward(index); });
    in.op("FreeRandomRewardedBerries", [this] { FreeRandomRewardedBerries(); });
    in.op("BerriesCountUpdated", [this] { BerriesCountUpdated(); });
    in.op("UpdateValuesOfObjects", [this] { UpdateValuesOfObjects(); });
}

}  // namespace zoomaloo
