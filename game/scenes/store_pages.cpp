// The store popup's pages: the roster one Hoofling at a time on a sliding strip, the portal
// cards on theirs, the power-up rows, and the store's four offers (free gift, reward box,
// advert berries, sticker pack) with their dialogs.
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/powerups/power_up_controller.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/shop_screen_kit.h"
#include "game/scenes/shop_screens_parts.h"
#include "game/shop/box_animations.h"
#include "game/shop/reward_box.h"
#include "game/shop/roster.h"
#include "game/shop/shop_manager.h"
#include "game/shop/store_manager.h"
#include "game/ui_access.h"

namespace zoomaloo::scene {

namespace {

using engine::ui::Place;
namespace sk = shopkit;

// Finds the caption through the child named "Text". Both lookups are dereferenced directly, so the
// button passed in must have such a child with a Text component on it.
engine::Text& buttonText(engine::Button& b) {
    return *b.gameObject().find("Text")->getComponent<engine::Text>();
}

// Builds the viewing window on the left and the details column on the right, and stores a pointer
// in `shop` for each part that changes with the selected character. The texts set here are only
// starting values.
void buildRosterPage(engine::GameObject& page, ShopManager& shop) {
    // Centred at -260 and 600 wide, the window spans -560 to 40. The arrows at -610 and 90
    // therefore sit 50 outside its left and right edges.
    engine::GameObject& window =
        engine::ui::makeElement(page, "Window", {{0.5f, 0.5f}, {-260, 0}, {600, 500}});
    // Aspect keeping is switched off so the card art fills the full 460 by 480 area instead of
    // being fitted inside it.
    engine::Image& stage = sk::icon(window, "Stage", "ui/card", {{0.5f, 0.5f}, {0, 0}, {460, 480}});
    stage.setPreserveAspect(false);
    sk::icon(window, "Podium", "ui/hoofling_podium", {{0.5f, 0.5f}, {0, -170}, {360, 120}});
    // Made after the stage and the podium, so the characters on the strip draw in front of both.
    // The shop gets the strip itself, since moving it moves every character at once.
    engine::GameObject& strip =
        engine::ui::makeElement(window, "HooflingPanel", {{0.5f, 0.5f}, {0, 0}, {600, 480}});
    shop.hooflingPanel = &strip;
    for (int i = 0; i < shop::kRosterSize; ++i) {
        // Character i stands i pages to the right of the strip's centre: 0 at x = 0, 1 at one
        // kRosterPage, 2 at two. Shifting the strip left by one page brings the next one to the
        // middle.
        const float x = static_cast<float>(i) * ShopManager::kRosterPage;
        engine::Image& m =
            sk::icon(strip, "Hoofling_" + shop::twoDigits(i), shop::hooflingSprite(i, "idle"),
                     {{0.5f, 0.5f}, {x, 10}, {380, 380}});
        // Each character and its glow start hidden. The pointers stored below are how the shop
        // reaches them to show them.
        m.gameObject().setActive(false);
        engine::Image& glow = sk::icon(strip, "Effect_" + shop::twoDigits(i), "effects/sparkle",
                                       {{0.5f, 0.5f}, {x + 130, 150}, {90, 90}});
        sk::spin(glow.gameObject(), 3);
        glow.gameObject().setActive(false);
        // The sprite count comes from kRosterSize but the list has its own length, so the index is
        // checked first. If the list is shorter, the extra sprites stay hidden and unreferenced;
        // if it is longer, the later entries get no objects here.
        if (static_cast<std::size_t>(i) < shop.characters.size()) {
            shop.characters[static_cast<std::size_t>(i)].charactr = &m.gameObject();
            shop.characters[static_cast<std::size_t>(i)].effects = {&glow.gameObject()};
        }
    }
    engine::GameObject& info =
        engine::ui::makeElement(page, "Info", {{0.5f, 0.5f}, {330, 0}, {560, 500}});
    shop.hooflingNameText =
        &sk::label(info, "HooflingName", "", {{0.5f, 0.5f}, {0, 180}, {520, 90}}, 64);
    engine::Text& lives = sk::iconValue(info, "Lives", "ui/icon_heart", {-40, 100}, 70, "x3");
    shop.livesText = &lives;
    // The price tag and the unlock text below are both placed at (0, 10) in the column, so they
    // overlap if shown together. The shop holds the tag as a whole object, so its berry and price
    // can be hidden in one step.
    engine::Image& tag = engine::ui::makeImage(info, "PriceTag", {{0.5f, 0.5f}, {0, 10}, {300, 90}},
                                               engine::Color::white(), "ui/price_tag");
    sk::icon(tag.gameObject(), "Berry", "ui/icon_berry", {{0, 0.5f}, {50, 0}, {64, 64}});
    shop.charSelectPriceText =
        &sk::label(tag.gameObject(), "Price", "00", {{0.5f, 0.5f}, {30, 2}, {200, 70}}, 42);
    shop.characterSelectionBerriesCountGO = &tag.gameObject();
    shop.unlockLevelText =
        &sk::label(info, "UnlockLevel", "", {{0.5f, 0.5f}, {0, 10}, {520, 60}}, 38, sk::kWarm);
    engine::Button& equip = kit::makeLabelButton(
        info, "EquipButton", "Select", "ui/button_bg_green", {{0.5f, 0.5f}, {0, -100}, {400, 120}},
        [&shop] { shop.OnCharacterChanged(); }, 52);
    // The shop keeps three handles on this one button: the object to show or hide it, the caption
    // to reword it and the image to restyle it.
    shop.equippedButton = &equip.gameObject();
    shop.equippedButtonText = &buttonText(equip);
    shop.selectCharButtonImg = equip.gameObject().getComponent<engine::Image>();
    // The leading spaces in the caption push the centred words to the right, leaving room for the
    // video icon near the left edge.
    engine::Button& tryButton = kit::makeLabelButton(
        info, "TryButton", "   Try it", "ui/button_bg_orange",
        {{0.5f, 0.5f}, {0, -220}, {340, 100}}, [&shop] { shop.onTryCharacter(); }, 42);
    sk::icon(tryButton.gameObject(), "Icon", "ui/icon_video", {{0, 0.5f}, {50, 4}, {60, 60}});
    shop.tryButton = &tryButton.gameObject();
    shop.LeftBtn =
        &kit::makeSpriteButton(page, "LeftButton", "ui/button_arrow_left",
                               {{0.5f, 0.5f}, {-610, 0}, {100, 100}}, [&shop] { shop.MoveLeft(); })
             .gameObject();
    shop.RightBtn =
        &kit::makeSpriteButton(page, "RightButton", "ui/button_arrow_right",
                               {{0.5f, 0.5f}, {90, 0}, {100, 100}}, [&shop] { shop.MoveRight(); })
             .gameObject();
}

// Builds four cards from one table. Each card's status text, progress fill and button area are
// written back into the matching ShopManager fields through the addresses held in that table.
void buildPortalPage(engine::GameObject& page, ShopManager& shop) {
    engine::GameObject& strip =
        engine::ui::makeElement(page, "PortalPanel", {{0.5f, 0.5f}, {0, 0}, {540, 500}});
    shop.portalPanel = &strip;
    // `buttons`, `status` and `fill` are addresses of the shop's own pointer fields, so the loop
    // can set a different field for each card without a branch per portal. They are used only
    // while this function runs.
    struct Card {
        const char* name;
        const char* env;
        engine::GameObject** buttons;
        engine::Text** status;
        engine::Image** fill;
        int number;
        int price;
    };
    // A price of 0 means the card gets a hint instead of a buy button, as for Halloween and
    // Christmas. `number` starts at 1, not 0, and is what the buy button passes to UnlockPortal.
    const Card cards[] = {{"Night", "night", &shop.nightPortalBtns, &shop.nightUnlockText,
                           &shop.nightColorFill, 1, ShopManager::kNightPortalPrice},
                          {"Snow", "snow", &shop.snowPortalBtns, &shop.snowUnlockText,
                           &shop.snowColorFill, 2, ShopManager::kSnowPortalPrice},
                          {"Halloween", "halloween", &shop.halloweenPortalBtns,
                           &shop.halloweenUnlockText, &shop.halloweenColorFill, 3, 0},
                          {"Christmas", "christmas", &shop.christmasPortalBtns,
                           &shop.christmasUnlockText, &shop.ChristmasColorFill, 4, 0}};
    // With a page width of P, the four cards are centred at -P/2, P/2, 3P/2 and 5P/2. The first
    // two therefore lie evenly on either side of the strip's centre, and the other two wait to the
    // right.
    for (std::size_t i = 0; i < std::size(cards); ++i) {
        const Card& c = cards[i];
        // Two cards show at a time; a page step moves the strip by one card.
        const float x =
            -ShopManager::kPortalPage / 2 + static_cast<float>(i) * ShopManager::kPortalPage;
        engine::Image& card = engine::ui::makeImage(strip, std::string("Portal_") + c.name,
                                                    {{0.5f, 0.5f}, {x, 0}, {480, 500}},
                                                    engine::Color::white(), "ui/card");
        engine::GameObject& cg = card.gameObject();
        engine::Image& effect =
            sk::icon(cg, "Effect", "ui/reward_rays", {{0.5f, 0.5f}, {0, 110}, {330, 330}});
        effect.setColor(engine::Color::rgba8(255, 255, 255, 190));
        sk::spin(effect.gameObject(), 4);
        // The rays start hidden, though their spin is already set up. They are appended in card
        // order, so the table's order also decides the order of portalParticles.
        effect.gameObject().setActive(false);
        shop.portalParticles.push_back(&effect.gameObject());
        sk::icon(cg, "Portal", std::string("pickups/portal_") + c.env,
                 {{0.5f, 0.5f}, {0, 110}, {230, 230}});
        sk::label(cg, "Name", std::string(c.name) + " World", {{0.5f, 0.5f}, {0, -40}, {440, 60}},
                  44);
        *c.status =
            &sk::label(cg, "Status", "", {{0.5f, 0.5f}, {0, -95}, {440, 50}}, 32, sk::kWarm);
        engine::Image& frame =
            engine::ui::makeImage(cg, "Progress", {{0.5f, 0.5f}, {0, -140}, {380, 34}},
                                  engine::Color::white(), "ui/progress_frame");
        engine::GameObject& area = engine::ui::makeStretched(frame.gameObject(), "Fill", 6);
        auto& fill = area.addComponent<engine::Image>();
        fill.setSprite("ui/progress_fill");
        // The fill amount has an effect only with the Filled type. Horizontal filling from 0 makes
        // the bar start empty until the shop sets a value.
        fill.setType(engine::Image::Type::Filled);
        fill.setFillMethod(engine::Image::FillMethod::Horizontal);
        fill.setFillAmount(0);
        *c.fill = &fill;
        // This holder, not the button inside it, is what the shop receives. Hiding it removes
        // whatever the card has there, be it the buy button with its berry or the hint.
        engine::GameObject& buttons =
            engine::ui::makeElement(cg, "Buttons", {{0.5f, 0.5f}, {0, -205}, {440, 90}});
        if (c.price > 0) {
            // Copied into a local so the lambda can hold it by value. `c` refers to the table on
            // this function's stack, which is gone by the time a player clicks.
            const int number = c.number;
            engine::Button& buy = kit::makeLabelButton(
                buttons, "UnlockButton", "     " + ui::formatN0(c.price), "ui/button_bg_green",
                {{0.5f, 0.5f}, {0, 0}, {320, 90}}, [&shop, number] { shop.UnlockPortal(number); },
                40);
            sk::icon(buy.gameObject(), "Berry", "ui/icon_berry", {{0, 0.5f}, {55, 4}, {56, 56}});
        } else {
            // Reached only by the two cards with price 0, so number 3 takes the first text and
            // number 4 the second. Another card without a price would also get the second one.
            sk::label(buttons, "Hint",
                      c.number == 3 ? "Unlock it on the portal screen" : "Free from the start",
                      {{0.5f, 0.5f}, {0, 0}, {440, 60}}, 30);
        }
        *c.buttons = &buttons;
    }
    // Mind the signs: the left arrow passes 1 and the right arrow passes -1, the reverse of the
    // order in which the cards are laid out.
    shop.LeftPortalBtn = &kit::makeSpriteButton(page, "LeftPortalButton", "ui/button_arrow_left",
                                                {{0.5f, 0.5f}, {-630, 0}, {100, 100}},
                                                [&shop] { shop.MovePortal(1); })
                              .gameObject();
    shop.RightPortalBtn = &kit::makeSpriteButton(page, "RightPortalButton", "ui/button_arrow_right",
                                                 {{0.5f, 0.5f}, {630, 0}, {100, 100}},
                                                 [&shop] { shop.MovePortal(-1); })
                               .gameObject();
}

// Row i stands for power-up i throughout: it picks the icon, names the row, is passed to
// UpgradePower and sets the order in powerupsUI. Reordering the icons alone would put the wrong
// picture beside an upgrade.
void buildPowerUpPage(engine::GameObject& page, PowerUpController& powerUps) {
    const char* icons[] = {"pickups/powerup_magnet", "pickups/powerup_fly",
                           "pickups/powerup_shield"};
    for (int i = 0; i < 3; ++i) {
        // The rows land at y = 170, 0 and -170. At 150 high, that leaves a gap of 20 between them.
        const float y = 170.0f - 170.0f * static_cast<float>(i);
        engine::Image& row = engine::ui::makeImage(page, "PowerUpRow_" + std::to_string(i),
                                                   {{0.5f, 0.5f}, {0, y}, {1240, 150}},
                                                   engine::Color::white(), "ui/item_row");
        engine::GameObject& r = row.gameObject();
        // A plain set of pointers, filled step by step and copied into the controller at the end
        // of the loop. Anything assigned after that push_back would not reach the controller.
        powerups::PowerupsUI ui;
        sk::icon(r, "Icon", icons[i], {{0, 0.5f}, {90, 0}, {110, 110}});
        // The last pair in the placement sets the pivot to the left edge, so x = 170 is where the
        // name begins, however long it is. The icon, centred at 90 and 110 wide, ends at 145.
        ui.powerUpName =
            &engine::ui::makeText(r, "Name", "", {{0, 0.5f}, {170, 18}, {420, 60}, {0, 0.5f}}, 46,
                                  engine::TextAnchor::MiddleLeft, sk::kInk);
        ui.powerUpName->setFontStyle(engine::Text::FontStyle::Bold);
        sk::label(r, "LevelCaption", "Level", {{0, 0.5f}, {250, -34}, {120, 44}}, 30);
        ui.upgradeLevelText =
            &sk::label(r, "Level", "1", {{0, 0.5f}, {330, -34}, {80, 44}}, 34, sk::kWarm);
        // The cost sits in the same spot as the MAX label made below, 470 in from the right edge
        // and 260 wide, so one can take the place of the other.
        engine::GameObject& cost =
            engine::ui::makeElement(r, "Cost", {{1, 0.5f}, {-470, 0}, {260, 90}});
        sk::icon(cost, "Berry", "ui/icon_berry", {{0, 0.5f}, {40, 0}, {64, 64}});
        ui.powerUpUpgradeCostText =
            &engine::ui::makeText(cost, "Value", "0", {{0, 0.5f}, {84, 2}, {180, 70}, {0, 0.5f}},
                                  44, engine::TextAnchor::MiddleLeft, sk::kInk);
        ui.powerUpUpgradeCostText->setFontStyle(engine::Text::FontStyle::Bold);
        // `i` is captured by value because the loop variable is gone when the button is pressed.
        // The controller is captured by reference, so it has to outlive these rows.
        engine::Button& up = kit::makeLabelButton(
            r, "UpgradeButton", "Upgrade", "ui/button_bg_green", {{1, 0.5f}, {-170, 0}, {260, 100}},
            [&powerUps, i] { powerUps.UpgradePower(i); }, 40);
        ui.powerUpButton = &up.gameObject();
        ui.powerUpButtonImage = up.gameObject().getComponent<engine::Image>();
        ui.UpgradeButtontext = &buttonText(up);
        engine::Text& max =
            sk::label(r, "Max", "MAX", {{1, 0.5f}, {-470, 0}, {260, 80}}, 56, sk::kGold);
        // Hidden at first, so a new row shows its cost. The controller receives this object
        // through maxUpgradeText.
        max.gameObject().setActive(false);
        ui.maxUpgradeText = &max.gameObject();
        // Row i ends up at index i only if the list was empty before the first row was added.
        powerUps.powerupsUI.push_back(ui);
    }
}

// A small tab row over the shop's three pages; one page shows at a time.
void pageTabs(engine::GameObject& parent, std::vector<engine::GameObject*> pages,
              std::vector<std::string> names) {
    // Makes one tab per page and links them through a toggle group, so choosing one tab releases
    // the others and each page follows its own tab. `pages` and `names` run in parallel, and
    // `names` needs an entry for each page.
    engine::GameObject& tabs =
        engine::ui::makeElement(parent, "PageTabs", {{0.5f, 1}, {0, -30}, {900, 70}});
    auto& group = tabs.addComponent<engine::ToggleGroup>();
    const char* objectNames[] = {"RosterPageTab", "PortalPageTab", "PowerUpPageTab"};
    // Also bounded by the object names, so a fourth page would get no tab and would not have its
    // visibility set here.
    for (std::size_t i = 0; i < pages.size() && i < std::size(objectNames); ++i) {
        // Subtracting 1 centres a row of three: the tabs land at -280, 0 and 280. At 260 wide,
        // they have 20 between them.
        const float x = (static_cast<float>(i) - 1.0f) * 280.0f;
        engine::Image& bg =
            engine::ui::makeImage(tabs, objectNames[i], {{0.5f, 0.5f}, {x, 0}, {260, 70}},
                                  engine::Color::white(), "ui/button_bg_grey");
        // This blue plate is the toggle's graphic, so it shows only while the tab is on. It has
        // the same size as the grey one and covers it, and the label is made afterwards to stay on
        // top of both.
        engine::Image& sel = sk::icon(bg.gameObject(), "Selected", "ui/button_bg_blue",
                                      {{0.5f, 0.5f}, {0, 0}, {260, 70}});
        sel.setPreserveAspect(false);
        sk::label(bg.gameObject(), "Text", names[i], {{0.5f, 0.5f}, {0, 3}, {240, 60}}, 32,
                  engine::Color::white());
        auto& t = bg.gameObject().addComponent<engine::Toggle>();
        t.setTargetGraphic(&bg);
        t.setGraphic(&sel);
        // The first tab is switched on without raising the change event. Its page is set directly
        // at the end of the loop, using the same i == 0 test, so tab and page start in agreement.
        t.setIsOnWithoutNotify(i == 0);
        t.setGroup(&group);
        // Taken out of the vector so the listener holds the page pointer itself. `pages` is a
        // by-value parameter and is destroyed when this function returns.
        engine::GameObject* page = pages[i];
        t.onValueChanged().addListener([page](bool on) { page->setActive(on); });
        // A tab is also a button, so scripts and shortcuts can press it by name.
        auto& press = bg.gameObject().addComponent<engine::Button>();
        press.setTargetGraphic(&bg);
        kit::withClick(press);
        // Sets the toggle on rather than flipping it, so pressing the current tab again leaves its
        // page showing.
        press.onClick().addListener([&t] { t.setIsOn(true); });
        page->setActive(i == 0);
    }
}

// Builds the frame the four offers have in common and returns the card, to which the caller adds
// its own button. The callers space their x values 330 apart, from -495 to 495, which leaves 20
// between cards 310 wide.
engine::GameObject& offer(engine::GameObject& page, const std::string& name, float x,
                          const std::string& sprite, const std::string& title) {
    engine::Image& card = engine::ui::makeImage(page, name, {{0.5f, 0.5f}, {x, -10}, {310, 470}},
                                                engine::Color::white(), "ui/card");
    engine::GameObject& c = card.gameObject();
    engine::Image& art = sk::icon(c, "Art", sprite, {{0.5f, 0.5f}, {0, 80}, {190, 190}});
    engine::tween::scaleTo(art.gameObject().transform(), 1.06f, 0.9f)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::PingPong)
        .setUnscaled();
    sk::label(c, "Title", title, {{0.5f, 0.5f}, {0, -55}, {290, 60}}, 38);
    return c;
}

// Adds StoreManager to the page and connects it both ways: the buttons call its methods, and its
// fields point to the texts, buttons and dialogs it has to change. The dialogs go under `popups`,
// outside the page, yet their buttons refer to the same component, so the page must live as long
// as they do.
void buildStorePage(engine::GameObject& page, engine::GameObject& popups) {
    // Hidden before StoreManager is added, so the fields below are filled in while the page is
    // inactive.
    page.setActive(false);
    auto& store = page.addComponent<StoreManager>();
    store.berriesCountText = &kit::makeBadge(page, "BerriesBadge", "ui/hud_berry_badge",
                                             {{0, 1}, {40, -40}, {280, 90}, {0, 0.5f}}, "0");
    engine::Image& stickers =
        engine::ui::makeImage(page, "StickersBadge", {{0, 1}, {340, -40}, {230, 90}, {0, 0.5f}},
                              engine::Color::white(), "ui/button_bg_blue");
    sk::icon(stickers.gameObject(), "Icon", "ui/icon_sticker", {{0, 0.5f}, {46, 0}, {70, 70}});
    store.StickerCountText =
        &sk::label(stickers.gameObject(), "Value", "0", {{0.5f, 0.5f}, {30, 2}, {150, 70}}, 40,
                   engine::Color::white());

    // The free gift, with its clock while the wait runs.
    engine::GameObject& gift = offer(page, "FreeGift", -495, "ui/icon_gift", "Free Gift");
    // The claim button and the clock plate share one place at the foot of the card. The clock
    // starts hidden and the button visible, and the store holds both objects so it can swap them.
    engine::Button& claim = kit::makeLabelButton(
        gift, "ClaimButton", "Open", "ui/button_bg_green", {{0.5f, 0}, {0, 60}, {240, 90}},
        [&store] { store.ClaimDailyGift(); }, 40);
    store.dailyFreeGiftButton = &claim.gameObject();
    sk::fadeOver(claim.gameObject());
    engine::Image& clockBg = engine::ui::makeImage(gift, "Clock", {{0.5f, 0}, {0, 60}, {280, 90}},
                                                   engine::Color::white(), "ui/button_bg_grey");
    engine::Image& clockIcon =
        sk::icon(clockBg.gameObject(), "Icon", "ui/icon_clock", {{0, 0.5f}, {40, 0}, {64, 64}});
    // The icon swings by 20 and back in half-second strokes, without end and in unscaled time.
    engine::tween::rotateBy(clockIcon.gameObject().transform(), -20, 0.5f)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::PingPong)
        .setUnscaled();
    store.timerText = &sk::label(clockBg.gameObject(), "Timer", "",
                                 {{0.5f, 0.5f}, {30, 2}, {210, 70}}, 32, engine::Color::white());
    clockBg.gameObject().setActive(false);
    store.clock = &clockBg.gameObject();

    // The reward box for berries.
    engine::GameObject& box = offer(page, "RewardBox", -165, "ui/mystery_box_closed", "Reward Box");
    // The caption is formatted from priceToOpenBox once, while the page is built. A later change
    // to that field does not alter the words by itself.
    engine::Button& buyBox = kit::makeLabelButton(
        box, "BuyBoxButton", "     " + ui::formatN0(store.priceToOpenBox), "ui/button_bg_orange",
        {{0.5f, 0}, {0, 60}, {240, 90}}, [&store] { store.BuyRewardBox(); }, 40);
    sk::icon(buyBox.gameObject(), "Berry", "ui/icon_berry", {{0, 0.5f}, {42, 4}, {56, 56}});
    store.openMistryBoxButton = &buyBox.gameObject();

    // Berries for a rewarded advert.
    engine::GameObject& ads = offer(page, "AdvertBerries", 165, "ui/icon_video", "+500 Berries");
    kit::makeLabelButton(
        ads, "WatchButton", "Watch", "ui/button_bg_blue", {{0.5f, 0}, {0, 60}, {240, 90}},
        [&store] { store.ClaimBerriesByAds(); }, 40);

    // The sticker pack, asked for first.
    engine::GameObject& pack = offer(page, "StickerPack", 495, "ui/sticker", "500 Stickers");
    // This button calls BuyStickers only. ConfirmBuyStickers is called from the confirmation
    // dialog's own button further down.
    kit::makeLabelButton(
        pack, "BuyStickersButton", "Get", "ui/button_bg_green", {{0.5f, 0}, {0, 60}, {240, 90}},
        [&store] { store.BuyStickers(); }, 40);

    // The dialogs: the bought box (it opens, then pays), the free gift and the confirmation.
    {
        engine::GameObject& panel = sk::dialog(popups, "StoreRewardBox", {900, 760}, "Reward Box");
        // sk::dialog returns the inner panel, and its parent is the dialog as a whole. The root is
        // what the store keeps and what the collect button closes, so the two must not be mixed
        // up.
        engine::GameObject& root = *panel.parent();
        auto& opening = root.addComponent<BoxOpening>();
        // `main` and `reward` are two faces of the same 900 by 760 area. The closed box shows
        // first, the reward starts hidden, and BoxOpening gets both so that a tap can lead from
        // one to the other.
        engine::GameObject& main =
            engine::ui::makeElement(panel, "Closed", {{0.5f, 0.5f}, {0, 0}, {900, 760}});
        engine::Image& rays =
            sk::icon(main, "Rays", "ui/reward_rays", {{0.5f, 0.5f}, {0, 40}, {520, 520}});
        rays.setColor(engine::Color::rgba8(255, 220, 120, 220));
        sk::spin(rays.gameObject(), 5);
        engine::Image& boxImage =
            sk::icon(main, "Box", "ui/mystery_box_closed", {{0.5f, 0.5f}, {0, 40}, {320, 320}});
        boxImage.gameObject().addComponent<MisteryBoxAnimation>();
        kit::makeLabelButton(main, "TapToOpenButton", "Tap to open", "ui/button_bg_green",
                             {{0.5f, 0}, {0, 80}, {400, 120}}, [&opening] { opening.TapToOpen(); });
        engine::GameObject& reward =
            engine::ui::makeElement(panel, "Reward", {{0.5f, 0.5f}, {0, 0}, {900, 760}});
        reward.setActive(false);
        auto& prize = reward.addComponent<MisteryBoxReward>();
        prize.IsForMisteryBox = true;
        prize.armed = false;  // a purchase arms it
        // The content goes on the reward face, but the collect button is given `root`, so
        // collecting closes the whole dialog and not just that face.
        buildRewardContent(reward, prize, root);
        opening.box = &boxImage;
        opening.mainPanel = &main;
        opening.rewardPanel = &reward;
        opening.rays = &rays.gameObject();
        store.giftBox = &root;
    }
    {
        engine::GameObject& panel = sk::dialog(popups, "FreeGiftPanel", {900, 700}, "Free Gift");
        engine::GameObject& root = *panel.parent();
        // The gift has no closed stage, so the prize component sits on the root and its content
        // goes straight onto the dialog's panel.
        auto& prize = root.addComponent<RandomBerriesReward>();
        buildRewardContent(panel, prize, root);
        store.freeGiftPanel = &root;
    }
    {
        engine::GameObject& panel = sk::dialog(popups, "StickerConfirm", {900, 560}, "Stickers");
        engine::GameObject& root = *panel.parent();
        sk::icon(panel, "Art", "ui/sticker", {{0.5f, 0.5f}, {0, 70}, {160, 160}});
        // priceToBuySticker is used here as the number of stickers in the pack. The offer card's
        // title carries its own fixed number, so both places need changing together.
        sk::label(panel, "Text",
                  "Get a pack of " + std::to_string(store.priceToBuySticker) + " stickers?",
                  {{0.5f, 0.5f}, {0, -50}, {800, 70}}, 42);
        kit::makeLabelButton(panel, "ConfirmButton", "Get them", "ui/button_bg_green",
                             {{0.5f, 0}, {-170, 90}, {300, 110}},
                             [&store] { store.ConfirmBuyStickers(); });
        kit::makeLabelButton(panel, "CancelButton", "Not now", "ui/button_bg_grey",
                             {{0.5f, 0}, {170, 90}, {300, 110}},
                             [&store] { store.CancelBuyStickers(); });
        // The store keeps the root, so it can open and close the confirmation as one object.
        store.stickerConfirmPopup = &root;
    }
}

}  // namespace

// Builds both halves of the popup and returns them hidden, leaving it to the caller to activate
// the one it wants. The returned pointers refer to objects placed under `content`.
StorePages buildStorePages(engine::GameObject& content, engine::GameObject& popups,
                           PowerUpController& powerUps) {
    StorePages out;
    engine::GameObject& shopPages = engine::ui::makeStretched(content, "ShopPages");
    // Made inactive before ShopManager is added, so the builders below fill in its fields while
    // the pages are hidden.
    shopPages.setActive(false);
    auto& shop = shopPages.addComponent<ShopManager>();
    // The list must be filled before buildRosterPage, which writes sprite and glow pointers into
    // existing entries and skips missing ones. A list that already has entries is kept. The values
    // are given by position: nullptr holds the place of the sprite pointer and the last {} that of
    // the effects.
    if (shop.characters.empty())
        for (const shop::CharacterDetails& d : shop::loadRosterOrDefaults().characterDetails)
            shop.characters.push_back(
                {d.Name, nullptr, d.lives, d.unlockLevel, d.reqBerries, d.frameImage, {}});
    // Moved down by 45 to make room for the tab row, which hangs from the top edge of the same
    // parent.
    engine::GameObject& area =
        engine::ui::makeElement(shopPages, "Pages", {{0.5f, 0.5f}, {0, -45}, {1380, 540}});
    // The three pages are stretched over the same area and so lie on top of each other until
    // pageTabs leaves only the first one active.
    engine::GameObject& roster = engine::ui::makeStretched(area, "RosterPage");
    engine::GameObject& portals = engine::ui::makeStretched(area, "PortalPage");
    engine::GameObject& upgrades = engine::ui::makeStretched(area, "PowerUpPage");
    buildRosterPage(roster, shop);
    buildPortalPage(portals, shop);
    buildPowerUpPage(upgrades, powerUps);
    // Pages and captions must keep the order of the object names inside pageTabs, where the first
    // is RosterPageTab, the second PortalPageTab and the third PowerUpPageTab. Otherwise pressing
    // a tab by name opens the wrong page.
    pageTabs(shopPages, {&roster, &portals, &upgrades}, {"Hooflings", "Portals", "Power-ups"});
    out.shopPages = &shopPages;

    engine::GameObject& storePage = engine::ui::makeStretched(content, "StorePage");
    buildStorePage(storePage, popups);
    out.storePage = &storePage;
    return out;
}

}  // namespace zoomaloo::scene
