#include "game/env/portal_unlock_screen.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/run/revive/end_of_run.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {
// Above the shop and portal screens (75), under the toasts (95).
constexpr int kOverMenuOrder = 80;
}  // namespace

void PortalUnlockScreen::start() {
    if (!continueButton) return;
    continueButton->onClick().removeAllListeners();
    continueButton->onClick().addListener([this] { Continue(); });
}

void PortalUnlockScreen::ShowOverMenu() {
    for (engine::GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (o->activeSelf()) continue;
        o->setActive(true);
        shownHolder_ = o;
    }
    if (auto* canvas = gameObject().getComponentInParent<engine::Canvas>()) {
        if (!raisedCanvas_) canvasOrder_ = canvas->sortOrder();
        raisedCanvas_ = canvas;
        canvas->setSortOrder(kOverMenuOrder);
    }
}

void PortalUnlockScreen::Continue() {
    // Over the menu (a portal bought on the portal screen) the holder was shown by us, not by
    // the end of a run.
    const bool overMenu = raisedCanvas_ != nullptr;
    const engine::GameObject* holder = scoreScreen ? scoreScreen->parent() : nullptr;
    if (!overMenu && holder && holder->activeInHierarchy()) {
        if (EndOfRun* end = EndOfRun::instance) end->CloseUnlockScreen(scoreScreen);
        return;
    }
    // Bought on the portal screen: the announcement closes and the menu is back (no score
    // count-up behind it).
    ui::show(&gameObject(), false);
    ui::show(halloweenPortalIcon, false);
    ui::show(christmasPortalIcon, false);
    ui::show(shownHolder_, false);
    shownHolder_ = nullptr;
    if (raisedCanvas_) raisedCanvas_->setSortOrder(canvasOrder_);
    raisedCanvas_ = nullptr;
}

void PortalUnlockScreen::remapReferences(const engine::CloneMap& map) {
    scoreScreen = map.remap(scoreScreen);
    halloweenPortalIcon = map.remap(halloweenPortalIcon);
    christmasPortalIcon = map.remap(christmasPortalIcon);
    continueButton = map.remap(continueButton);
}

void PortalUnlockScreen::inspect(engine::Inspector& in) {
    in.field("scoreScreen", scoreScreen);
    in.field("halloweenPortalIcon", halloweenPortalIcon);
    in.field("christmasPortalIcon", christmasPortalIcon);
    in.field("continueButton", continueButton);
    in.op("Continue", [this] { Continue(); });
}

}  // namespace zoomaloo
