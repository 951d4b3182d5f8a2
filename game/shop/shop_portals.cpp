// The shop's portal page: the night and snow portals for berries from their level, the
// halloween and christmas portals shown as the portal screen and the start left them.
#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/env/portal_card.h"
#include "game/run/constants.h"
#include "game/shell/audio_manager.h"
#include "game/shop/balance_refresh.h"
#include "game/shop/not_enough_notice.h"
#include "game/shop/shop_manager.h"
#include "game/shop/shop_sound.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {

using P = Constants::portals;

}  // namespace

float ShopManager::portalFill(int missionNumber, int unlockLevel) {
    return portalProgress(missionNumber, unlockLevel);
}

void ShopManager::ShowPortalStates() {
    Constants& c = Constants::Instance();
    // Night and snow: the unlock buttons until earned, then the portal's sparkle.
    for (auto [portal, buttons, text, bar, unlockLevel, effect] :
         {std::tuple{P::Night, nightPortalBtns, nightUnlockText, nightColorFill,
                     c.nightPortalUnlockLevel, std::size_t{0}},
          std::tuple{P::Snow, snowPortalBtns, snowUnlockText, snowColorFill,
                     c.snowPortalUnlockLevel, std::size_t{1}}}) {
        const bool unlocked = showEarnedPortal(c, portal, unlockLevel, text, bar);
        ui::show(buttons, !unlocked);
        if (unlocked && effect < portalParticles.size()) ui::show(portalParticles[effect], true);
    }
    ui::show(LeftPortalBtn, false);
    for (auto [portal, buttons, text, bar] :
         {std::tuple{P::Halloween, halloweenPortalBtns, halloweenUnlockText, halloweenColorFill},
          std::tuple{P::Christmas, christmasPortalBtns, christmasUnlockText, ChristmasColorFill}})
        if (showBoughtPortal(c, portal, text, bar)) ui::show(buttons, false);
}

void ShopManager::UnlockPortal(int portalNumber) {
    if (portalNumber != 1 && portalNumber != 2) return;  // halloween and christmas: elsewhere
    Constants& c = Constants::Instance();
    const P portal = portalNumber == 1 ? P::Night : P::Snow;
    const int level = portalNumber == 1 ? c.nightPortalUnlockLevel : c.snowPortalUnlockLevel;
    if (c.record().MissionNumber < level) return;
    // An unlocked portal is not sold twice.
    if (c.isPortalUnlocked(portal)) return;
    const int price = portalNumber == 1 ? kNightPortalPrice : kSnowPortalPrice;
    if (c.TotalBerries() < price) {
        shop::ShowNotEnoughBerries(world());
    } else {
        // Charge and grant in one record save.
        c.record().Berries -= price;
        c.SetPortalUnlocked(portal);
        shop::playSound(AudioManager::ClipType::purchase);
        ShowPortalStates();
    }
    shop::UpdateConstants(world());
}

void ShopManager::switchPortalEffects(int page) {
    auto effect = [this](std::size_t i, bool on) {
        if (i < portalParticles.size()) ui::show(portalParticles[i], on);
    };
    if (page == 0) {
        effect(0, true);
        effect(2, false);
    } else if (page == 1) {
        effect(1, true);
        effect(2, true);
        effect(0, false);
        effect(3, false);
    } else if (page == 2) {
        effect(1, false);
        effect(3, true);
    }
}

void ShopManager::showPortalCards(int page, bool andNeighbours) {
    if (!portalPanel) return;
    // Two cards fill the window: the page's own and the next; the rest wait outside it.
    const auto& cards = portalPanel->children();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int card = static_cast<int>(i);
        const bool inView = card == page || card == page + 1;
        const bool near = andNeighbours && (card == page - 1 || card == page + 2);
        ui::show(cards[i], inView || near);
    }
}

void ShopManager::MovePortal(int dir) {
    if (portalMoving_ || (dir != 1 && dir != -1)) return;
    const int next = currentPortalIndex - dir;
    if (next < 0 || next > 2) return;  // three pages: the strip stops at its ends
    currentPortalIndex = next;
    ui::show(LeftPortalBtn, true);
    ui::show(RightPortalBtn, true);
    if (currentPortalIndex == 0)
        ui::show(LeftPortalBtn, false);
    else if (currentPortalIndex != 1)
        ui::show(RightPortalBtn, false);
    switchPortalEffects(currentPortalIndex);
    shop::playSound(AudioManager::ClipType::small_click);
    if (!portalPanel) return;
    portalMoving_ = true;
    showPortalCards(currentPortalIndex, /*andNeighbours=*/true);
    const float x =
        portalPanel->transform().localPosition().x + static_cast<float>(dir) * kPortalPage;
    engine::tween::moveLocalX(portalPanel->transform(), x, 0.5f)
        .setEase(engine::Ease::OutCubic)
        .onComplete([this] {
            portalMoving_ = false;
            showPortalCards(currentPortalIndex, false);
        });
}

}  // namespace zoomaloo
