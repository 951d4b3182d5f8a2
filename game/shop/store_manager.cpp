/*
 * Runs the store page: a free gift behind a countdown, a reward box for berries, berries for a
 * rewarded advert and a sticker pack. Showing the page redraws the balances and restarts a stored
 * wait; update then counts it down until endWait frees the gift button. Purchases change the
 * balance first and then call UpdateConstants, which the page listens to while it is shown. The
 * wait survives a hidden page as two settings, a start and a length, which make sense only as a
 * pair.
 */
#include "game/shop/store_manager.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/clock/device_clock.h"
#include "engine/clock/elapsed.h"
#include "engine/clock/local_time.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/store/settings.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "game/online/analytics.h"
#include "game/run/constants.h"
#include "game/shell/audio_manager.h"
#include "game/shop/balance_refresh.h"
#include "game/shop/not_enough_notice.h"
#include "game/shop/reward_box.h"
#include "game/shop/shop_ads.h"
#include "game/shop/shop_sound.h"
#include "game/ui_access.h"

namespace zoomaloo {

// Lets callers tell a missing clock from a real reading, because clockNow falls back to 0, which
// would otherwise pass for a time in 1970.
bool StoreManager::hasClock() const {
    return engine::findService<engine::DeviceClock>(world()) != nullptr;
}

double StoreManager::clockNow() const {
    const auto* c = engine::findService<engine::DeviceClock>(world());
    return c ? static_cast<double>(c->secondsSinceEpoch()) : 0.0;
}

void StoreManager::onEnable() {
    shop::listenUpdateConstants(*this, [this] { BerriesCountUpdated(); });
    BerriesCountUpdated();
    refreshStickers();
    resumeWait();
}

void StoreManager::onDisable() {
    shop::stopListeningUpdateConstants(*this);
    // Saves the wait's full length, not countDownTimer. ClaimTime marks the start of that length,
    // so storing the time left would count the time spent on the page twice: 5000 s begun 1000 s
    // ago must be stored as 5000, not 4000.
    Constants::Instance().store().setFloat("RemainingTime", timerToUnlockDailyGift);
    ui::show(clock, false);
    waiting_ = false;
}

void StoreManager::resumeWait() {
    engine::Settings& s = Constants::Instance().store();
    if (!s.hasKey("ClaimTime")) return;
    const std::string stored = s.getString("ClaimTime");
    float remaining = s.getFloat("RemainingTime", 0);
    if (!std::isfinite(remaining) || remaining < 0 || remaining > kLongestWait) {
        spdlog::error("stored \"RemainingTime\" {} is outside 0..{}; waiting {} s", remaining,
                      kLongestWait, std::isfinite(remaining) && remaining > 0 ? kLongestWait : 0);
        // A finite length above the limit is cut to the longest wait, so 50000 becomes 11000; a
        // negative, NaN or infinite one becomes 0, and the gift is ready at once.
        remaining = std::isfinite(remaining) && remaining > 0 ? kLongestWait : 0;
    }
    double elapsed = 0;
    std::string error;
    if (const auto since = engine::parseLocalIsoTime(stored, error)) {
        if (hasClock()) elapsed = engine::elapsedSeconds(static_cast<double>(*since), clockNow());
    } else {
        // A damaged start counts no time: the wait resumes where it was left.
        spdlog::error("stored \"ClaimTime\" \"{}\" is not a time ({}); counting no time", stored,
                      error);
    }
    s.deleteKey("ClaimTime");
    // With 5000 s stored and 1200 s gone by, a new wait of 3800 s starts now. When more time has
    // passed than was left, the value is below zero and ClaimDailyReward ends the wait within the
    // same call.
    ClaimDailyReward(static_cast<float>(remaining - elapsed));
}

void StoreManager::ClaimDailyReward(float t) {
    ui::show(clock, true);
    if (hasClock()) {
        claimTime = engine::localIsoText(engine::toLocal(static_cast<std::int64_t>(clockNow())));
        Constants::Instance().store().setString("ClaimTime", claimTime);
    }
    timerToUnlockDailyGift = countDownTimer = t;
    if (t > 0) ui::setInteractable(dailyFreeGiftButton, false);
    waiting_ = true;
    // No real second is -1, so the update below writes the text at once. waiting_ has to be set
    // before that call, or update would return without doing anything.
    shownSecond_ = -1;
    update();
}

void StoreManager::update() {
    if (!waiting_) return;
    // Unscaled time, so a slowed or paused game does not hold up the wait.
    countDownTimer -= world().time().unscaledDeltaTime();
    if (countDownTimer <= 0) {
        endWait();
        return;
    }
    // The text changes once a second; rewriting it every frame would only allocate.
    const int second = static_cast<int>(countDownTimer);
    if (second != shownSecond_) {
        shownSecond_ = second;
        ui::setText(timerText, SetTimeFormat(countDownTimer));
    }
}

void StoreManager::endWait() {
    countDownTimer = 0;
    waiting_ = false;
    ui::setInteractable(dailyFreeGiftButton, true);
    ui::show(clock, false);
    ui::setText(timerText, "");
}

// Splits whole seconds into four units and leaves out the zero parts: 7205.9 gives "2h 5s ",
// trailing space included. Anything below one second gives an empty string.
std::string StoreManager::SetTimeFormat(float t) {
    const long s = t > 0 ? static_cast<long>(t) : 0;
    std::string out;
    const long parts[] = {(s / 86400) % 365, (s / 3600) % 24, (s / 60) % 60, s % 60};
    const char* units[] = {"d ", "h ", "m ", "s "};
    for (int i = 0; i < 4; ++i)
        if (parts[i] > 0) out += std::to_string(parts[i]) + units[i];
    return out;
}

void StoreManager::ClaimDailyGift() {
    if (waiting_ && countDownTimer > 0) return;
    ui::show(freeGiftPanel, false);
    ui::show(freeGiftPanel, true);  // the berry panel pays each time it is shown
    ClaimDailyReward(
        static_cast<float>(shop::randomOf(world()).range(kShortestWait, kLongestWait)));
}

void StoreManager::BuyRewardBox() {
    Constants& c = Constants::Instance();
    auto* panel = giftBox ? giftBox->getComponentInChildren<MisteryBoxReward>(true) : nullptr;
    // Refused before charging when there is no box panel to pay it.
    if (!panel) {
        spdlog::error("reward box: the store has no box panel; nothing charged");
        return;
    }
    if (c.TotalBerries() < priceToOpenBox) {
        shop::ShowNotEnoughBerries(world());
        return;
    }
    c.SetTotalBerries(c.TotalBerries() - priceToOpenBox);
    shop::UpdateConstants(world());
    BerriesCountUpdated();
    // Each box bought pays once: the panel is armed, then shown afresh.
    panel->Arm();
    ui::show(giftBox, false);
    ui::show(giftBox, true);
}

void StoreManager::ClaimBerriesByAds() {
    shop::showRewardedAdvert(world(), "berries", analytics::kMenuScene, [this](bool rewarded) {
        // The answer may come after the page is gone. Comparing the pointer with the static
        // Instance touches no member, so the check works even then.
        if (!rewarded || StoreManager::Instance.get() != this) return;
        Constants& c = Constants::Instance();
        c.SetTotalBerries(c.TotalBerries() + kAdvertBerries);
        shop::playSound(AudioManager::ClipType::purchase);
        shop::UpdateConstants(world());
    });
}

void StoreManager::BuyStickers() {
    if (stickerConfirmPopup) {
        ui::show(stickerConfirmPopup, true);
        return;
    }
    spdlog::error("sticker pack: no confirmation popup in this scene; nothing granted");
}

void StoreManager::ConfirmBuyStickers() {
    // Grants only while the popup is open, and closes it before granting, so a second press on the
    // buy button adds nothing.
    if (!stickerConfirmPopup || !stickerConfirmPopup->activeSelf()) return;
    ui::show(stickerConfirmPopup, false);
    engine::Settings& s = Constants::Instance().store();
    s.setInt("StickerCount", s.getInt("StickerCount", 0) + priceToBuySticker);
    refreshStickers();
    shop::playSound(AudioManager::ClipType::purchase);
    shop::UpdateConstants(world());
}

void StoreManager::CancelBuyStickers() {
    ui::show(stickerConfirmPopup, false);
}

void StoreManager::refreshStickers() {
    ui::setText(StickerCountText,
                std::to_string(Constants::Instance().store().getInt("StickerCount", 0)));
}

void StoreManager::BerriesCountUpdated() {
    ui::setText(berriesCountText, engine::formatN0(Constants::Instance().TotalBerries()));
    refreshStickers();
}

void StoreManager::inspect(engine::Inspector& in) {
    in.field("timerText", timerText);
    in.field("berriesCountText", berriesCountText);
    in.field("StickerCountText", StickerCountText);
    in.field("dailyFreeGiftButton", dailyFreeGiftButton);
    in.field("clock", clock);
    in.field("openMistryBoxButton", openMistryBoxButton);
    in.field("giftBox", giftBox);
    in.field("freeGiftPanel", freeGiftPanel);
    in.field("stickerConfirmPopup", stickerConfirmPopup);
    in.field("timerToUnlockDailyGift", timerToUnlockDailyGift);
    in.field("countDownTimer", countDownTimer);
    in.field("claimTime", claimTime);
    in.field("priceToOpenBox", priceToOpenBox);
    in.field("priceToBuySticker", priceToBuySticker);
    // These run the same methods as the buttons, checks included: BuyRewardBox still needs the
    // berries and ConfirmBuyStickers the open popup. ClaimDailyReward with 0 ends a running wait
    // and frees the gift.
    in.op("ClaimDailyGift", [this] { ClaimDailyGift(); });
    in.op("ClaimDailyReward", [this](float t) { ClaimDailyReward(t); });
    in.op("BuyRewardBox", [this] { BuyRewardBox(); });
    in.op("ClaimBerriesByAds", [this] { ClaimBerriesByAds(); });
    in.op("BuyStickers", [this] { BuyStickers(); });
    in.op("ConfirmBuyStickers", [this] { ConfirmBuyStickers(); });
    in.op("CancelBuyStickers", [this] { CancelBuyStickers(); });
    in.op("BerriesCountUpdated", [this] { BerriesCountUpdated(); });
}

}  // namespace zoomaloo
