// The shop's portal page: the night and snow portals for berries from their level, the
// halloween and christmas portals shown as the portal screen and the start left them.
#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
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

void fill(engine::Image* image, float amount) {
    if (image) image->setFillAmount(amount);
}

}  // namespace

float ShopManager::portalFill(int missionNumber, int unlockLevel) {
    if (unlockLevel + 1 <= 0) return 1;
    return std::clamp(static_cast<float>(missionNumber) / static_cast<float>(unlockLevel + 1), 0.0f,
                      1.0f);
}

void ShopManager::ShowPortalStates() {
    Constants& c = Constants::Instance();
    const int level = c.record().MissionNumber;
    struct Earned {
        P portal;
        engine::GameObject* buttons;
        engine::Text* text;
        engine::Image* fillImage;
        int unlockLevel;
        std::size_t effect;
    };
    for (const Earned& e : {Earned{P::Night, nightPortalBtns, nightUnlockText, nightColorFill,
                                   c.nightPortalUnlockLevel, 0},
                            Earned{P::Snow, snowPortalBtns, snowUnlockText, snowColorFill,
                                   c.snowPortalUnlockLevel, 1}}) {
        if (c.isPortalUnlocked(e.portal)) {
            ui::show(e.buttons, false);
            ui::setText(e.text, "Unlocked");
            if (e.effect < portalParticles.size()) ui::show(portalParticles[e.effect], true);
            fill(e.fillImage, 1);
        } else {
            ui::show(e.buttons, true);
            ui::setText(e.text, "Unlocks after Level " + std::to_string(e.unlockLevel));
            fill(e.fillImage, portalFill(level, e.unlockLevel));
        }
    }
    ui::show(LeftPortalBtn, false);
    for (auto [portal, buttons, text, fillImage] :
         {std::tuple{P::Halloween, halloweenPortalBtns, halloweenUnlockText, halloweenColorFill},
          std::tuple{P::Christmas, christmasPortalBtns, christmasUnlockText, ChristmasColorFill}}) {
        const bool on = c.isPortalUnlocked(portal);
        if (on) {
            ui::show(buttons, false);
            ui::setText(text, "Unlocked");
        }
        fill(fillImage, on ? 1.0f : 0.0f);
    }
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
