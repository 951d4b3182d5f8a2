// The portal screen: a card per portal on a strip that pages sideways.
#include "game/scenes/portal_screen.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "game/env/portal_manager.h"
#include "game/env/portal_unlock_screen.h"
#include "game/run/level_manager.h"
#include "game/run/revive/end_of_run.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/shop_screen_kit.h"
#include "game/shop/hoofling_selection.h"
#include "game/ui_access.h"

namespace zoomaloo::scene {

namespace {

namespace sk = shopkit;

// Builds the portal menu as a tree of UI objects and hands pointers to its live parts to one
// PortalManager, which the buttons call back. The manager is added to the dialog's root before
// anything else, because buildCards writes into its fields and the button callbacks hold a
// reference to it. The last steps join the screen to objects that other builders made: the
// character screen's portal toggle and the unlock screen of the run's EndOfRun. Each join is
// skipped when its object does not exist yet, so those builders have to run first.
constexpr engine::Vec2 kPanel{1760, 900};

// The button must have a child named "Text" that carries a Text component; neither look-up is
// checked.
engine::Text& buttonText(engine::Button& b) {
    return *b.gameObject().find("Text")->getComponent<engine::Text>();
}

// Returns the inner fill rather than the frame, so the caller can move the bar through its fill
// amount alone. The bar starts empty, and y counts from the parent's centre.
engine::Image& progressBar(engine::GameObject& parent, float y) {
    engine::Image& frame =
        engine::ui::makeImage(parent, "Progress", {{0.5f, 0.5f}, {0, y}, {360, 34}},
                              engine::Color::white(), "ui/progress_frame");
    engine::GameObject& area = engine::ui::makeStretched(frame.gameObject(), "Fill", 6);
    auto& fill = area.addComponent<engine::Image>();
    fill.setSprite("ui/progress_fill");
    fill.setType(engine::Image::Type::Filled);
    fill.setFillMethod(engine::Image::FillMethod::Horizontal);
    fill.setFillAmount(0);
    return fill;
}

// Call it once per manager: portalParticles and selectButton are appended to in table order, so
// index i in both belongs to card i, whose portal number is i + 1.
void buildCards(engine::GameObject& panel, PortalManager& pm) {
    // The strip is clipped by nothing: on a wide screen all four cards show, on a narrow one
    // the arrows page it.
    engine::GameObject& strip =
        engine::ui::makeElement(panel, "PortalPanel", {{0.5f, 0.5f}, {0, -40}, {1700, 620}});
    pm.portalPanel = &strip;
    // The last four members are addresses of the manager's own pointer fields, which lets one loop
    // fill fields with different names. A null unlock means that the manager has no field for that
    // card's unlock holder.
    struct Card {
        const char* name;
        const char* env;
        int number;
        int price;  // 0: not sold for berries
        engine::GameObject** unlock;
        engine::GameObject** select;
        engine::Text** status;
        engine::Image** fill;
    };
    // The row order sets the place on the strip and the list index, while number is what
    // UnlockPortal and UsePortal receive. Keep the two in step when adding a row.
    const Card cards[] = {
        {"Night", "night", 1, PortalManager::kNightPortalPrice, nullptr, &pm.nightPortalBtns,
         &pm.nightUnlockText, &pm.nightColorFill},
        {"Snow", "snow", 2, PortalManager::kSnowPortalPrice, nullptr, &pm.snowPortalBtns,
         &pm.snowUnlockText, &pm.snowColorFill},
        {"Halloween", "halloween", 3, PortalManager::kHalloweenPortalPrice, &pm.halloweenPortalBtns,
         &pm.halloweenPortalSelectBtns, &pm.halloweenUnlockText, &pm.halloweenColorFill},
        {"Christmas", "christmas", 4, 0, &pm.christmasPortalBtns, &pm.christmasPortalSelectBtns,
         &pm.christmasUnlockText, &pm.ChristmasColorFill},
    };
    for (std::size_t i = 0; i < std::size(cards); ++i) {
        const Card& c = cards[i];
        // Copied to a local so that the click callbacks capture it by value; the table is gone
        // once this function returns.
        const int number = c.number;
        // Subtracting 1.5 centres four cards on the strip: the factors -1.5, -0.5, 0.5 and 1.5
        // give -1.2, -0.4, 0.4 and 1.2 pages. A fifth card would need 2 instead of 1.5.
        const float x = (static_cast<float>(i) - 1.5f) * PortalManager::kPortalPage * 0.8f;
        engine::Image& card = engine::ui::makeImage(strip, std::string("Portal_") + c.name,
                                                    {{0.5f, 0.5f}, {x, 0}, {400, 600}},
                                                    engine::Color::white(), "ui/card");
        engine::GameObject& cg = card.gameObject();
        engine::Image& glow =
            sk::icon(cg, "Effect", "effects/portal_glow", {{0.5f, 0.5f}, {0, 150}, {300, 300}});
        glow.setColor(engine::Color::rgba8(255, 214, 110, 190));  // warm light on the white card
        sk::spin(glow.gameObject(), 4);
        // Just the first card's glow starts lit; the manager receives all of them, lit or not.
        glow.gameObject().setActive(i == 0);
        pm.portalParticles.push_back(&glow.gameObject());
        sk::icon(cg, "Portal", std::string("pickups/portal_") + c.env,
                 {{0.5f, 0.5f}, {0, 150}, {200, 260}});
        sk::label(cg, "Name", c.name, {{0.5f, 0.5f}, {0, -20}, {380, 64}}, 48);
        *c.status =
            &sk::label(cg, "Status", "", {{0.5f, 0.5f}, {0, -78}, {380, 50}}, 30, sk::kWarm);
        *c.fill = &progressBar(cg, -125);
        // Night and snow: the berry price shows until the level opens them; afterwards the
        // select button. Halloween: the price until bought; christmas: select from the start.
        engine::GameObject& buttons =
            engine::ui::makeElement(cg, "Buttons", {{0.5f, 0.5f}, {0, -210}, {380, 100}});
        // With a holder field, the price or the "Free" text goes into an object of its own, which
        // can be switched as a whole. Halloween gets a buy button there, Christmas a plain label
        // without a callback.
        if (c.unlock) {
            engine::GameObject& unlock =
                engine::ui::makeElement(cg, "UnlockButtons", {{0.5f, 0.5f}, {0, -210}, {380, 100}});
            if (c.price > 0) {
                // The leading spaces push the centred price to the right, clear of the berry icon
                // at the button's left edge.
                engine::Button& buy = kit::makeLabelButton(
                    unlock, "UnlockButton", "     " + ui::formatN0(c.price), "ui/button_bg_orange",
                    {{0.5f, 0.5f}, {0, 0}, {300, 90}}, [&pm, number] { pm.UnlockPortal(number); },
                    40);
                sk::icon(buy.gameObject(), "Berry", "ui/icon_berry",
                         {{0, 0.5f}, {50, 4}, {56, 56}});
            } else {
                sk::label(unlock, "Free", "Free", {{0.5f, 0.5f}, {0, 0}, {300, 60}}, 36);
            }
            *c.unlock = &unlock;
        } else {
            // Before the level opens them, night and snow are bought from under the card.
            engine::Button& buy = kit::makeLabelButton(
                cg, "UnlockButton", "     " + ui::formatN0(c.price), "ui/button_bg_orange",
                {{0.5f, 0.5f}, {0, -210}, {300, 90}}, [&pm, number] { pm.UnlockPortal(number); },
                40);
            sk::icon(buy.gameObject(), "Berry", "ui/icon_berry", {{0, 0.5f}, {50, 4}, {56, 56}});
        }
        engine::Button& select = kit::makeLabelButton(
            buttons, "SelectButton", "Select", "ui/button_bg_green",
            {{0.5f, 0.5f}, {0, 0}, {300, 90}}, [&pm, number] { pm.UsePortal(number); }, 44);
        // Despite its name, the list keeps the label of each select button, not the button.
        pm.selectButton.push_back(&buttonText(select));
        *c.select = &buttons;
        // The select holder starts hidden on every card, Christmas included; it shows once
        // something activates it through the pointer just stored.
        buttons.setActive(false);
    }
}

}  // namespace

engine::GameObject& buildPortalScreen(engine::World& world, LevelManager& level) {
    engine::GameObject* canvas = world.find("ShopCanvas");
    if (!canvas) canvas = &engine::ui::makeCanvas(world, "PortalCanvas", 76);
    engine::GameObject& panel = sk::dialog(*canvas, "PortalScreen", kPanel, "Portals");
    // The dialog helper returns the inner panel; its parent is the object that is shown, hidden
    // and returned, and that carries the manager.
    engine::GameObject& root = *panel.parent();
    // Drawn over the screens built before it (the character screen opens it).
    auto& pm = root.addComponent<PortalManager>();
    pm.totalBerries = &sk::iconValue(panel, "Berries", "ui/icon_berry", {-760, 360}, 70, "0");
    buildCards(panel, pm);
    // The arrows hang on the panel, not on the strip, so paging does not carry them away. At 820
    // from the centre and 100 wide they end at 870, inside the panel's half width of 880.
    kit::makeSpriteButton(panel, "LeftPortalButton", "ui/button_arrow_left",
                          {{0.5f, 0.5f}, {-820, -40}, {100, 100}}, [&pm] { pm.MovePortal(-1); });
    kit::makeSpriteButton(panel, "RightPortalButton", "ui/button_arrow_right",
                          {{0.5f, 0.5f}, {820, -40}, {100, 100}}, [&pm] { pm.MovePortal(1); });
    kit::makeSpriteButton(panel, "CloseButton", "ui/button_close", {{1, 1}, {-30, -30}, {110, 110}},
                          [&root] { ui::show(&root, false); });

    // The character screen's portal tab opens it (a look-up by name finds no hidden screen).
    if (auto* hs = world.findObjectOfType<HooflingSelection>(true); hs && hs->portalScreenToogle)
        hs->portalScreenToogle->onValueChanged().addListener([&root](bool on) {
            // Switching the toggle off is ignored; the close button hides the screen.
            if (on) root.setActive(true);
        });

    // The unlock announcement's portal icons, on the run controller's unlock screen.
    if (auto* end = level.getComponent<EndOfRun>(); end && end->unlockScreen) {
        auto& screen = end->unlockScreen->addComponent<PortalUnlockScreen>();
        // The wheel behind the announced portal: a soft sunburst drawn at the size it is
        // shown (a small dotted picture blown up to the screen's size smudged it).
        if (end->chakra)
            if (auto* wheel = end->chakra->getComponent<engine::Image>())
                wheel->setSprite("effects/unlock_rays");
        pm.unlockScreen = &screen;
        screen.scoreScreen = end->scoreScreen;
        for (auto [field, name, art] : {std::tuple{&screen.halloweenPortalIcon, "HalloweenPortal",
                                                   "pickups/portal_halloween"},
                                        std::tuple{&screen.christmasPortalIcon, "ChristmasPortal",
                                                   "pickups/portal_christmas"}}) {
            engine::GameObject& icon =
                engine::ui::makeImage(*end->unlockScreen, name, {{0.5f, 0.5f}, {0, 40}, {300, 420}},
                                      engine::Color::white(), art)
                    .gameObject();
            // Both icons share one spot over the wheel, so they start hidden and an announcement
            // turns on the one it needs.
            icon.setActive(false);
            *field = &icon;
        }
        if (end->unlockContinueButton)
            screen.continueButton = end->unlockContinueButton->getComponent<engine::Button>();
    }
    return root;
}

}  // namespace zoomaloo::scene
