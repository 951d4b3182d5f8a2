/*
 * Runs the portal screen: it shows which portals are open, sells the locked ones, applies the
 * chosen one and slides the strip of entries. Saved state lives in Constants and its store, and
 * the rows are rewritten from there on each opening and after each purchase, so widgets hold no
 * state of their own that counts. Buying and choosing are separate steps: UnlockPortal charges and
 * grants, while UsePortal stores the choice and switches the environment. Listening for balance
 * changes lasts only while the screen is enabled.
 */
#include "game/env/portal_manager.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "game/env/environment_switch.h"
#include "game/env/portal_card.h"
#include "game/env/portal_unlock_screen.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/run/revive/end_of_run.h"
#include "game/shell/audio_manager.h"
#include "game/shop/balance_refresh.h"
#include "game/shop/not_enough_notice.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {

using P = Constants::portals;
using E = Constants::environments;

void fill(engine::Image* image, float amount) {
    if (image) image->setFillAmount(amount);
}

// Shifts the portal number, which starts at 1, to the enum value, which starts at 0: 3 becomes 2.
// The cast checks no range, so UnlockPortal and UsePortal turn away numbers outside 1 to 4 before
// they call it.
P portalOf(int portalNumber) {
    return static_cast<P>(portalNumber - 1);
}

}  // namespace

void PortalManager::onEnable() {
    shop::listenUpdateConstants(*this, [this] { BerriesCountUpdated(); });
    // Changes made while the screen was disabled were not heard, so the balance and the rows are
    // both read afresh here.
    BerriesCountUpdated();
    ShowPortalStates();
}

void PortalManager::onDisable() {
    shop::stopListeningUpdateConstants(*this);
}

void PortalManager::BerriesCountUpdated() {
    ui::setText(totalBerries, ui::formatN0(Constants::Instance().TotalBerries()));
}

void PortalManager::ShowPortalStates() {
    Constants& c = Constants::Instance();
    // Night and snow: the use buttons once earned.
    ui::show(nightPortalBtns, showEarnedPortal(c, P::Night, c.nightPortalUnlockLevel,
                                               nightUnlockText, nightColorFill));
    ui::show(snowPortalBtns,
             showEarnedPortal(c, P::Snow, c.snowPortalUnlockLevel, snowUnlockText, snowColorFill));
    // Halloween and christmas: the unlock buttons until bought, then the select buttons.
    for (auto [portal, unlockButtons, selectButtons, text, bar] :
         {std::tuple{P::Halloween, halloweenPortalBtns, halloweenPortalSelectBtns,
                     halloweenUnlockText, halloweenColorFill},
          std::tuple{P::Christmas, christmasPortalBtns, christmasPortalSelectBtns,
                     christmasUnlockText, ChristmasColorFill}}) {
        // One flag drives both button groups in opposite directions, so a row does not offer
        // buying and selecting together.
        const bool unlocked = showBoughtPortal(c, portal, text, bar);
        ui::show(unlockButtons, !unlocked);
        ui::show(selectButtons, unlocked);
    }
    // The default of 0 matches no entry, since entries count from 1, so without a stored choice
    // each button reads "Select".
    showSelection(c.store().getInt("portalselected", 0));
}

// Relabels the whole list on each call, which is how the portal chosen before falls back to
// "Select".
void PortalManager::showSelection(int portalNumber) {
    Constants& c = Constants::Instance();
    for (std::size_t i = 0; i < selectButton.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const bool selected = number == portalNumber && c.isPortalUnlocked(portalOf(number));
        ui::setText(selectButton[i], selected ? "Selected" : "Select");
    }
}

// Sells portals 1 to 3. A refused sale charges nothing, and each call that passes the range checks
// ends in shop::UpdateConstants, whether or not something was bought.
void PortalManager::UnlockPortal(int portalNumber) {
    if (portalNumber == 4) return;  // christmas is open from the start
    if (portalNumber < 1 || portalNumber > 4) return;
    Constants& c = Constants::Instance();
    const P portal = portalOf(portalNumber);
    // Refused before anything is charged: an unlocked portal is not sold twice.
    const bool open = c.isPortalUnlocked(portal);
    const int level = c.record().MissionNumber;
    const int price = portalNumber == 1   ? kNightPortalPrice
                      : portalNumber == 2 ? kSnowPortalPrice
                                          : kHalloweenPortalPrice;
    // Halloween has no level condition; its 0 lets any mission level from 0 up pass the test
    // below.
    const int unlockLevel = portalNumber == 1   ? c.nightPortalUnlockLevel
                            : portalNumber == 2 ? c.snowPortalUnlockLevel
                                                : 0;
    if (!open && level >= unlockLevel) {
        // A balance equal to the price is enough: 15000 berries buy snow, while 14999 only bring
        // up the notice.
        if (c.TotalBerries() < price) {
            shop::ShowNotEnoughBerries(world());
        } else {
            // Charged and granted in one record save.
            c.record().Berries -= price;
            c.SetPortalUnlocked(portal);
            BerriesCountUpdated();
            if (portal == P::Halloween) {
                // The portal is already granted at this point, so a missing run controller or
                // unlock screen costs only the announcement. Message and icon are set before the
                // animation starts.
                EndOfRun* end = EndOfRun::instance;
                if (end) {
                    ui::setText(end->unlockMessage, "YAY !!\nNew Portal Unlocked!");
                    // The announcement shows the portal alone.
                    ui::show(end->characterHolder, false);
                    ui::show(end->NightPortal, false);
                    ui::show(end->SnowPortal, false);
                }
                PortalUnlockScreen* screen = unlockScreen;
                if (screen) ui::show(screen->halloweenPortalIcon, true);
                if (end) end->ShowUnlockAnimation(end->scoreScreen);
                // The announcement may sit under inactive parents and below this menu's canvas;
                // this activates the parents and raises the canvas until Continue.
                if (screen) screen->ShowOverMenu();
                ui::show(halloweenPortalBtns, false);
                ui::setText(halloweenUnlockText, "Unlocked");
                fill(halloweenColorFill, 1);
            }
            // The bought row shows its select button at once, not only on the next opening.
            ShowPortalStates();
        }
    }
    shop::UpdateConstants(world());
}

void PortalManager::UsePortal(int PortalNumber) {
    if (PortalNumber < 1 || PortalNumber > 4) return;
    Constants& c = Constants::Instance();
    // A locked portal's select button is hidden; a call for it anyway changes nothing.
    if (!c.isPortalUnlocked(portalOf(PortalNumber))) return;
    c.store().setInt("portalselected", PortalNumber);
    // Environments count the normal world as 0, so the portal number is cast unchanged, where
    // portalOf takes 1 off: portal 3 is environment 3 but enum value 2 among the portals. Without
    // a level manager or player the list stays empty and the switch still runs.
    std::vector<levelHandler*> handlers;
    if (LevelManager* lm = LevelManager::Instance; lm && lm->playerReference)
        handlers = lm->playerReference->AllLevelHandler;
    // The same effect as running through the portal: sound, music, meteors and theme.
    SwitchEnvironment(world(), static_cast<E>(PortalNumber), handlers);
    showSelection(PortalNumber);
}

// `dir` is the way the strip slides, so the index moves against it: -1 at index 0 slides the panel
// 520 units to the left and makes entry 1 current, while 1 at index 0 would give -1 and is
// refused.
void PortalManager::MovePortal(int dir) {
    if (moving_ || (dir != 1 && dir != -1)) return;
    const int next = currentPortalIndex - dir;
    if (next < 0 || next > 3) return;  // four entries: the strip stops at its ends
    currentPortalIndex = next;
    if (AudioManager::instance)
        AudioManager::instance->PlaySound(AudioManager::ClipType::small_click);
    for (std::size_t i = 0; i < portalParticles.size(); ++i)
        ui::show(portalParticles[i], static_cast<int>(i) == currentPortalIndex);
    // Without a panel the index and particles have still changed, and moving_ stays false, so the
    // next call is not blocked.
    if (!portalPanel) return;
    // The target is worked out from the panel's present position. A second move begun halfway
    // through a slide would therefore stop between two entries, so moves are refused until the
    // tween completes.
    moving_ = true;
    const float x =
        portalPanel->transform().localPosition().x + static_cast<float>(dir) * kPortalPage;
    engine::tween::moveLocalX(portalPanel->transform(), x, 0.4f)
        .setEase(engine::Ease::OutCubic)
        .setUnscaled()
        .onComplete([this] { moving_ = false; });
}

// Swaps the source's pointers for their counterparts in the clone, so a cloned screen drives its
// own widgets.
void PortalManager::remapReferences(const engine::CloneMap& map) {
    for (engine::GameObject*& o : portalParticles)
        o = map.remap(o);
    for (engine::Text*& t : selectButton)
        t = map.remap(t);
    unlockScreen = map.remap(unlockScreen);
}

void PortalManager::inspect(engine::Inspector& in) {
    in.field("totalBerries", totalBerries);
    in.field("portalPanel", portalPanel);
    in.field("currentPortalIndex", currentPortalIndex);
    in.field("nightPortalBtns", nightPortalBtns);
    in.field("snowPortalBtns", snowPortalBtns);
    in.field("halloweenPortalBtns", halloweenPortalBtns);
    in.field("christmasPortalBtns", christmasPortalBtns);
    in.field("halloweenPortalSelectBtns", halloweenPortalSelectBtns);
    in.field("christmasPortalSelectBtns", christmasPortalSelectBtns);
    in.field("nightUnlockText", nightUnlockText);
    in.field("snowUnlockText", snowUnlockText);
    in.field("halloweenUnlockText", halloweenUnlockText);
    in.field("christmasUnlockText", christmasUnlockText);
    in.op("UnlockPortal", [this](int n) { UnlockPortal(n); });
    in.op("UsePortal", [this](int n) { UsePortal(n); });
    in.op("MovePortal", [this](int dir) { MovePortal(dir); });
    in.op("BerriesCountUpdated", [this] { BerriesCountUpdated(); });
    in.op("Open", [this] { gameObject().setActive(true); });
}

}  // namespace zoomaloo
