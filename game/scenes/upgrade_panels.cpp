// The upgrade panel (opened from the menu) and the booster panel shown around the start of a
// run: a row per power-up with its level marks, the next level's price and the upgrade button.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/powerups/booster_offer.h"
#include "game/powerups/power_up_controller.h"
#include "game/powerups/upgrade_manager.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/shop_screen_kit.h"
#include "game/scenes/shop_screens_parts.h"
#include "game/shell/screen_motion.h"

namespace zoomaloo::scene {

namespace {

namespace sk = shopkit;

// The index i ties together the icon, the name, the declared level count, the row in rows and the
// number passed to UpgradePower, so all of them must keep the same order. The vector must already
// hold at least three entries, since it is indexed without growing. Marks are appended to each
// row, so a second call on the same rows would add a second set.
void buildRows(engine::GameObject& panel, std::vector<powerups::Upgrades>& rows,
               PowerUpController& powerUps, float top) {
    const char* icons[] = {"pickups/powerup_magnet", "pickups/powerup_fly",
                           "pickups/powerup_shield"};
    const char* names[] = {"Magnet", "Fly", "Shield"};
    for (int i = 0; i < 3; ++i) {
        powerups::Upgrades& row = rows[static_cast<std::size_t>(i)];
        // Rows go down in steps of 175 for a height of 160, leaving a gap of 15. With top at 130
        // the centres are at 130, -45 and -220.
        const float y = top - 175.0f * static_cast<float>(i);
        engine::Image& bg = engine::ui::makeImage(panel, std::string(names[i]) + "Row",
                                                  {{0.5f, 0.5f}, {0, y}, {1300, 160}},
                                                  engine::Color::white(), "ui/item_row");
        engine::GameObject& r = bg.gameObject();
        sk::icon(r, "Icon", icons[i], {{0, 0.5f}, {90, 0}, {110, 110}});
        row.upgradeName =
            &engine::ui::makeText(r, "Name", names[i], {{0, 0.5f}, {170, 36}, {300, 60}, {0, 0.5f}},
                                  44, engine::TextAnchor::MiddleLeft, sk::kInk);
        row.upgradeName->setFontStyle(engine::Text::FontStyle::Bold);
        // The number of marks differs by power-up. Each is 44 wide and 52 after the last (190,
        // 242, 294 and so on), which leaves 8 between them.
        const int marks = powerups::kDeclaredLevels[static_cast<std::size_t>(i)];
        for (int m = 0; m < marks; ++m) {
            engine::Image& mark = engine::ui::makeImage(
                r, "Mark_" + std::to_string(m),
                {{0, 0.5f}, {190.0f + 52.0f * static_cast<float>(m), -28}, {44, 44}},
                engine::Color::white(), powerups::kMarkOffSprite);
            mark.setPreserveAspect(true);
            // Pushed from left to right, so the position in this list is the mark's level counted
            // from 0.
            row.upgradeLevelsToggle.push_back(&mark);
        }
        // i is captured by value because the loop moves on, while powerUps is held by reference
        // and has to outlive the button. The buttons of both panels end in the same UpgradePower
        // call.
        engine::Button& up = kit::makeSpriteButton(r, "UpgradeButton", "ui/button_bg_green",
                                                   {{1, 0.5f}, {-170, 0}, {280, 110}},
                                                   [&powerUps, i] { powerUps.UpgradePower(i); });
        // Lets the background stretch to the full 280 by 110 instead of keeping the proportions of
        // its art.
        up.gameObject().getComponent<engine::Image>()->setPreserveAspect(false);
        sk::icon(up.gameObject(), "Berry", "ui/icon_berry", {{0, 0.5f}, {48, 4}, {60, 60}});
        row.priceToUpgrade =
            &sk::label(up.gameObject(), "Price", "0", {{0.5f, 0.5f}, {28, 4}, {190, 80}}, 42,
                       engine::Color::white());
        row.upgradeButton = &up.gameObject();
        // Takes the same place as the upgrade button, so only one of the two should show at a
        // time. It starts hidden, with the button visible.
        engine::Text& max =
            sk::label(r, "MaxText", "MAX", {{1, 0.5f}, {-170, 0}, {280, 100}}, 60, sk::kGold);
        max.gameObject().setActive(false);
        row.maxUpgradeText = &max.gameObject();
    }
}

}  // namespace

// Each block makes a dialog, puts its component on the dialog's root, fills that component's rows
// and hands its address to powerUps. These are plain pointers, so the dialogs must live as long as
// the controller uses them.
void buildUpgradePanels(engine::GameObject& canvas, PowerUpController& powerUps) {
    {
        engine::GameObject& panel = sk::dialog(canvas, "UpgradePanel", {1500, 860}, "Power-ups");
        // The dialog helper returns the inner panel. Its parent is the object to switch on and
        // off, so the component sits there and the close button hides that one.
        engine::GameObject& root = *panel.parent();
        auto& manager = root.addComponent<UpgradeManager>();
        manager.totalBerries = &kit::makeBadge(panel, "BerriesBadge", "ui/hud_berry_badge",
                                               {{0, 1}, {60, -70}, {300, 96}, {0, 0.5f}}, "0");
        sk::label(panel, "Hint", "Each level makes the power-up last longer",
                  {{0.5f, 1}, {0, -190}, {1200, 60}}, 36);
        // The lowest row ends at -220 - 80 = -300, inside the panel's lower edge at -430. The
        // first row's top edge, at 210, just meets the bottom of the hint.
        buildRows(panel, manager.upgrades, powerUps, 130);
        // Only hides the dialog, so the rows and the manager stay built for the next opening.
        kit::makeSpriteButton(panel, "CloseButton", "ui/button_close",
                              {{1, 1}, {-40, -40}, {100, 100}}, [&root] { root.setActive(false); });
        powerUps.upgradeManager = &manager;
    }
    {
        engine::GameObject& panel = sk::dialog(canvas, "BoosterPanel", {1500, 940}, "Boosters");
        engine::GameObject& root = *panel.parent();
        auto& booster = root.addComponent<GamePlayBooster>();
        // Starts higher than in the upgrade panel to leave room for the wait hint, bar and button.
        // The rows stand at 200, 25 and -150, so the last ends at -230 and the hint begins at
        // -255.
        buildRows(panel, booster.boosters, powerUps, 200);
        // The canvas stays active while the menu shows, so the offer is there for the play
        // button; the bar below the rows empties while the run waits.
        auto& offer = canvas.addComponent<BoosterOffer>();
        offer.panel = &root;
        sk::label(panel, "WaitHint", "Your run starts in a moment",
                  {{0.5f, 0}, {0, 190}, {900, 50}}, 34);
        offer.waitFill = &kit::makeProgressBar(panel, "WaitBar", {{0.5f, 0}, {0, 150}, {700, 30}});
        engine::Button& go =
            kit::makeLabelButton(panel, "GoButton", "Let's go!", "ui/button_bg_orange",
                                 {{0.5f, 0}, {0, 70}, {380, 110}}, [&offer] { offer.Close(); });
        motion::breathe(go.gameObject(), 1.06f, 0.6f);
        powerUps.gamePlayBooster = &booster;
    }
}

}  // namespace zoomaloo::scene
