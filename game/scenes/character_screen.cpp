// The character screen: the Hoofling on its lit stage with the page dots below, its hearts and
// fire on the right with the select, sticker, trial and AR buttons, the balances on top.
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/shop_screen_kit.h"
#include "game/scenes/shop_screens_parts.h"
#include "game/shop/animation_switcher.h"
#include "game/shop/hoofling_selection.h"
#include "game/shop/roster.h"

namespace zoomaloo::scene {

namespace {

using engine::ui::Place;
namespace sk = shopkit;

// Builds the left half of the panel and hands each part the component needs to hs by pointer.
// Pictures, names and page dots are appended in roster order, so the same index in uiHooflings,
// hooflingsNames and hooflingsToggle means the same Hoofling; an entry skipped in one list would
// shift it against the others.
void buildStage(engine::GameObject& panel, HooflingSelection& hs) {
    // The stage's middle is 330 left of the panel's. The names and page dots are children of the
    // panel, not of the stage, so they repeat that -330 and must move along with it.
    engine::GameObject& stage =
        engine::ui::makeElement(panel, "Stage", {{0.5f, 0.5f}, {-330, 30}, {640, 640}});
    engine::Image& light =
        sk::icon(stage, "Lighting", "ui/tap_ring", {{0.5f, 0.5f}, {0, -20}, {560, 560}});
    light.setColor(engine::Color::rgba8(255, 236, 150, 200));
    sk::spin(light.gameObject(), 14);
    hs.lightingObject = &light.gameObject();
    sk::icon(stage, "Podium", "ui/hoofling_podium", {{0.5f, 0.5f}, {0, -190}, {440, 146}});
    engine::GameObject& models =
        engine::ui::makeElement(stage, "Hooflings", {{0.5f, 0.5f}, {0, 0}, {640, 640}});
    hs.hooflingsParent = &models;
    // The roster is a local copy that lives until the function returns, which keeps the entry
    // references in the loop valid. The loop runs to kRosterSize, so arModels must hold at least
    // that many entries.
    const shop::Roster roster = shop::loadRosterOrDefaults();
    for (int i = 0; i < shop::kRosterSize; ++i) {
        // All the pictures stand on the same spot and start hidden. Which one shows is left to
        // HooflingSelection, which must hide one before it shows the next.
        engine::Image& m =
            sk::icon(models, "Hoofling_" + shop::twoDigits(i), shop::hooflingSprite(i, "idle"),
                     {{0.5f, 0.5f}, {0, 20}, {600, 600}});
        // The turn narrows the picture's width; a kept aspect would shrink it whole instead.
        m.setPreserveAspect(false);
        m.gameObject().addComponent<AnimationSwitcher>();
        m.gameObject().setActive(false);
        hs.uiHooflings.push_back(&m.gameObject());
        const auto& entry = roster.HooflingModelDetails.arModels[static_cast<std::size_t>(i)];
        // The name hangs off the panel rather than off its picture, so a turn of the picture does
        // not squeeze the text. It also means that hiding a picture leaves its name alone: the two
        // are switched separately.
        engine::Text& name = sk::label(panel, "Name_" + shop::twoDigits(i), entry.hooflingName,
                                       {{0.5f, 0.5f}, {-330, -250}, {520, 90}}, 68);
        name.gameObject().setActive(false);
        hs.hooflingsNames.push_back(&name.gameObject());
    }
    // Centred where the pictures stand and hidden at the start, so it can take a picture's place
    // while one is loading.
    engine::Image& spinner =
        sk::icon(stage, "LoaderPortrait", "ui/spinner", {{0.5f, 0.5f}, {0, 0}, {160, 160}});
    sk::spin(spinner.gameObject(), 1);
    spinner.gameObject().setActive(false);
    hs.loaderPortrait = &spinner.gameObject();

    // The arrows stand 370 to either side of the stage's middle: -330 - 370 = -700 here and -330 +
    // 370 = 40 for the next one. The handler keeps a reference to hs, which sits on an ancestor of
    // the button.
    kit::makeSpriteButton(panel, "PreviousButton", "ui/button_arrow_left",
                          {{0.5f, 0.5f}, {-700, 30}, {110, 110}},
                          [&hs] { hs.PreviousHooflingSelection(); });
    // Found again by the name given to the button above, so the two strings must stay the same.
    hs.previousButton = panel.find("PreviousButton");
    kit::makeSpriteButton(panel, "NextButton", "ui/button_arrow_right",
                          {{0.5f, 0.5f}, {40, 30}, {110, 110}},
                          [&hs] { hs.NextHooflingSelection(); });
    hs.nextButton = panel.find("NextButton");

    // The page dots: one toggle per Hoofling, one on at a time.
    engine::GameObject& dots =
        engine::ui::makeElement(panel, "Pages", {{0.5f, 0.5f}, {-330, -330}, {600, 44}});
    auto& group = dots.addComponent<engine::ToggleGroup>();
    for (int i = 0; i < shop::kRosterSize; ++i) {
        // Dots are 50 apart with index 5 in the middle: index 0 lands at -250, 5 at 0 and 10 at
        // 250. That centres a row of eleven; another roster size needs another middle.
        const float x = (static_cast<float>(i) - 5.0f) * 50.0f;
        engine::Image& off = engine::ui::makeImage(dots, "Page_" + shop::twoDigits(i),
                                                   {{0.5f, 0.5f}, {x, 0}, {36, 36}},
                                                   engine::Color::white(), "ui/level_mark_off");
        engine::Image& on =
            sk::icon(off.gameObject(), "On", "ui/level_mark_on", {{0.5f, 0.5f}, {0, 0}, {36, 36}});
        // The toggle sits on the unlit mark, and the lit mark laid over it is the graphic that
        // follows its state.
        auto& t = off.gameObject().addComponent<engine::Toggle>();
        t.setTargetGraphic(&off);
        t.setGraphic(&on);
        // The first dot starts lit and the others dark. The state is set silently and before the
        // toggle joins the group, so building the row does not look like a choice by the player.
        t.setIsOnWithoutNotify(i == 0);
        t.setGroup(&group);
        hs.hooflingsToggle.push_back(&t);
    }
}

// Makes one AR button with its fee. The three pointer references are outputs: they are overwritten
// with the fee text, the fee's icon and the fade cover, so the caller can pass the component's own
// fields. The button is returned so that the caller can store or hide it.
engine::Button& feeButton(engine::GameObject& parent, const std::string& name,
                          const std::string& bg, const std::string& feeIcon, engine::Vec2 at,
                          engine::Text*& fee, engine::GameObject*& feeIconObject,
                          engine::GameObject*& fade, std::function<void()> onClick) {
    engine::Button& b =
        kit::makeSpriteButton(parent, name, bg, {{0.5f, 0.5f}, at, {300, 110}}, std::move(onClick));
    // Lets the background fill the whole 300 by 110 instead of keeping the proportions of its art.
    // It relies on makeSpriteButton putting the image on the button's own object.
    b.gameObject().getComponent<engine::Image>()->setPreserveAspect(false);
    sk::icon(b.gameObject(), "ARIcon", "ui/icon_ar", {{0, 0.5f}, {55, 4}, {70, 70}});
    fee = &sk::label(b.gameObject(), "Fee", "0", {{0.5f, 0.5f}, {30, 4}, {150, 80}}, 44,
                     engine::Color::white());
    feeIconObject =
        &sk::icon(b.gameObject(), "FeeIcon", feeIcon, {{1, 0.5f}, {-40, 4}, {56, 56}}).gameObject();
    // Added last, after the icons and the fee, since it has to cover them as well as the
    // background.
    fade = &sk::fadeOver(b.gameObject());
    return b;
}

// Builds the right half. Two pairs of buttons share a place: select and sticker unlock at (0, 50),
// the berry and sticker AR views at (0, -290). One of each pair starts hidden, and code that shows
// one must hide the other or they overlap.
void buildInfo(engine::GameObject& panel, HooflingSelection& hs) {
    engine::GameObject& info =
        engine::ui::makeElement(panel, "Info", {{0.5f, 0.5f}, {400, 20}, {620, 760}});
    hs.HeartInfo = &sk::iconValue(info, "Hearts", "ui/icon_heart", {-120, 300}, 80, "  3");
    hs.FireInfo = &sk::iconValue(info, "Fire", "effects/fireball_1", {170, 300}, 80, "  1");
    sk::label(info, "HeartsCaption", "Lives", {{0.5f, 0.5f}, {-150, 235}, {240, 50}}, 32);
    sk::label(info, "FireCaption", "Fire", {{0.5f, 0.5f}, {140, 235}, {240, 50}}, 32);

    // Starts empty, so the line shows nothing until a text is set through the stored pointer.
    engine::Text& level = sk::label(info, "HooflingOpensAtLevelText", "",
                                    {{0.5f, 0.5f}, {0, 150}, {600, 70}}, 42, sk::kWarm);
    hs.HooflingOpensAtLevelText = &level;

    engine::Button& main = kit::makeLabelButton(
        info, "SelectButton", "Select", "ui/button_bg_green", {{0.5f, 0.5f}, {0, 50}, {460, 120}},
        [&hs] { hs.UnlockARHooflingsOnPrice(); }, 52);
    hs.unlockHooflingButtonOnPrice = &main.gameObject();
    // This is the button's own caption, found by the child name "Text" that makeLabelButton is
    // expected to use. Writing a price or another word to it replaces "Select".
    hs.RealpriceToUnlock = main.gameObject().find("Text")->getComponent<engine::Text>();

    engine::Button& sticker = kit::makeSpriteButton(
        info, "StickerUnlockButton", "ui/button_bg_blue", {{0.5f, 0.5f}, {0, 50}, {460, 120}},
        [&hs] { hs.UnlockARHooflingsOnSticker(); });
    sticker.gameObject().getComponent<engine::Image>()->setPreserveAspect(false);
    sk::icon(sticker.gameObject(), "Icon", "ui/icon_sticker", {{0, 0.5f}, {80, 4}, {80, 80}});
    hs.priceToUnlock = &sk::label(sticker.gameObject(), "Text", "Unlock",
                                  {{0.5f, 0.5f}, {30, 4}, {300, 100}}, 52, engine::Color::white());
    hs.unlockHooflingButton = &sticker.gameObject();
    sticker.gameObject().setActive(false);

    // The two hints are kept as objects, not as texts: they are meant to be shown and hidden,
    // while their wording stays fixed here.
    hs.TextOfUnlockNowUsingPrice = &sk::label(info, "UnlockHint", "Reach its level to unlock it",
                                              {{0.5f, 0.5f}, {0, -30}, {600, 44}}, 30)
                                        .gameObject();
    hs.TextOfUnlockNowUsingSticker =
        &sk::label(info, "StickerHint",
                   "or try it for one run:", {{0.5f, 0.5f}, {0, -70}, {600, 44}}, 30)
             .gameObject();

    // The leading spaces push the centred caption to the right, clear of the video icon laid over
    // the button's left end.
    engine::Button& watch = kit::makeLabelButton(
        info, "WatchAndTryButton", "   Watch & Try", "ui/button_bg_orange",
        {{0.5f, 0.5f}, {0, -150}, {460, 110}}, [&hs] { hs.TryCharacterOnAd(); }, 44);
    sk::icon(watch.gameObject(), "Icon", "ui/icon_video", {{0, 0.5f}, {60, 4}, {70, 70}});
    hs.WatchAndTryButton = &watch.gameObject();

    // One local receives the fee icon of both AR buttons. It must be copied to its field after
    // each call, because the second call overwrites it.
    engine::GameObject* feeIcon = nullptr;
    engine::Button& arBerries = feeButton(
        info, "ARViewOnBerries", "ui/button_bg_blue", "ui/icon_berry", {0, -290},
        hs.BerriesToViewARmode, feeIcon, hs.FadeButtonBerries, [&hs] { hs.OpenARModeOnBerries(); });
    hs.openARViewButton = &arBerries.gameObject();
    hs.ARBerriesIcon = feeIcon;
    engine::Button& arStickers =
        feeButton(info, "ARViewOnStickers", "ui/button_bg_blue", "ui/icon_sticker", {0, -290},
                  hs.StickersToViewARmode, feeIcon, hs.FadeButtonSticker,
                  [&hs] { hs.OpenARModeOnStickers(); });
    hs.openARViewButtonOnSticker = &arStickers.gameObject();
    hs.ARStickerIcon = feeIcon;
    arStickers.gameObject().setActive(false);
    engine::Image& fresh =
        sk::icon(info, "ARTutorialImage", "ui/badge_new", {{0.5f, 0.5f}, {170, -240}, {90, 90}});
    // Swells the badge to 1.15 in 0.6 seconds and back in another 0.6, without end. Unscaled time
    // keeps it moving when the game's time is slowed or stopped.
    engine::tween::scaleTo(fresh.gameObject().transform(), 1.15f, 0.6f)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::PingPong)
        .setUnscaled();
    hs.ARtutorialImage = &fresh.gameObject();
}

// Puts the balances at the panel's top left and the tabs at its top right. The badges are placed
// by their left edge: the berries cover 60 to 360 and the stickers start at 380, which leaves a
// gap of 20.
void buildTabsAndBalances(engine::GameObject& panel, HooflingSelection& hs) {
    hs.berriesIntoAccoutText = &kit::makeBadge(panel, "BerriesBadge", "ui/hud_berry_badge",
                                               {{0, 1}, {60, -70}, {300, 96}, {0, 0.5f}}, "0");
    engine::Image& stickers =
        engine::ui::makeImage(panel, "StickersBadge", {{0, 1}, {380, -70}, {260, 96}, {0, 0.5f}},
                              engine::Color::white(), "ui/button_bg_blue");
    sk::icon(stickers.gameObject(), "Icon", "ui/icon_sticker", {{0, 0.5f}, {50, 0}, {76, 76}});
    hs.StickersIntoAccoutText =
        &sk::label(stickers.gameObject(), "Value", "0", {{0.5f, 0.5f}, {34, 2}, {170, 80}}, 44,
                   engine::Color::white());
    // The two tabs of the screen: the roster and the portal screen the worlds work shows.
    engine::GameObject& tabs =
        engine::ui::makeElement(panel, "Tabs", {{1, 1}, {-520, -70}, {560, 96}});
    auto& group = tabs.addComponent<engine::ToggleGroup>();
    // Makes one tab from a toggle, which holds the state, and a button on the same object, which
    // gives the press its feedback. The returned reference is to the component in the scene, so it
    // outlives this helper.
    auto tab = [&](const std::string& name, const std::string& text, float x,
                   bool on) -> engine::Toggle& {
        engine::Image& bg = engine::ui::makeImage(tabs, name, {{0.5f, 0.5f}, {x, 0}, {260, 90}},
                                                  engine::Color::white(), "ui/tab_unselected");
        engine::Image& sel = sk::icon(bg.gameObject(), "Selected", "ui/tab_selected",
                                      {{0.5f, 0.5f}, {0, 0}, {260, 90}});
        sel.setPreserveAspect(false);
        sk::label(bg.gameObject(), "Text", text, {{0.5f, 0.5f}, {0, 2}, {240, 70}}, 34);
        auto& t = bg.gameObject().addComponent<engine::Toggle>();
        t.setTargetGraphic(&bg);
        t.setGraphic(&sel);
        // As with the page dots, the state is set before the group is joined and without telling
        // listeners.
        t.setIsOnWithoutNotify(on);
        t.setGroup(&group);
        auto& press = bg.gameObject().addComponent<engine::Button>();
        press.setTargetGraphic(&bg);
        kit::withClick(press);
        // Sets the tab on rather than flipping it, so pressing the tab that is already chosen
        // leaves it chosen.
        press.onClick().addListener([&t] { t.setIsOn(true); });
        return t;
    };
    hs.hooflingScreenToogle = &tab("HooflingsTab", "Hooflings", -140, true);
    engine::Toggle& portals = tab("PortalsTab", "Portals", 140, false);
    hs.portalScreenToogle = &portals;
    // Change listeners also run when the tab goes off, hence the early return. When it goes on,
    // the portal screen is opened if the scene has one, and the Hooflings tab is marked again in
    // either case, so this screen shows its own tab when the player comes back. The mark is set
    // silently so that no listener takes it for a press.
    portals.onValueChanged().addListener([&hs](bool on) {
        if (!on) return;
        // The portal screen belongs to the worlds' work; the tab opens it where the scene has it.
        if (engine::GameObject* screen = hs.world().find("PortalScreen")) screen->setActive(true);
        if (hs.hooflingScreenToogle) hs.hooflingScreenToogle->setIsOnWithoutNotify(true);
    });
}

// The popup is a child of the canvas, not of the selection screen, so it can stay up while the
// screen's panel is hidden. Its button ends it by bringing that panel back.
void buildUnlockedPopup(engine::GameObject& canvas, HooflingSelection& hs,
                        engine::GameObject& mainPanel) {
    engine::GameObject& panel =
        sk::dialog(canvas, "PurchaseSuccssesPopUp", {900, 640}, "Unlocked!");
    // sk::dialog returns the inner panel; its parent is the veil that covers the screen. The
    // parent is the object to show and hide, since hiding only the panel would leave the veil in
    // place.
    engine::GameObject& root = *panel.parent();
    // A deeper veil than the dialogs': the popup stands for the whole screen it replaces, and
    // the menu's bright buttons must read as out of play behind it.
    root.getComponent<engine::Image>()->setColor(engine::Color{0, 0, 0, 0.85f});
    engine::Image& rays =
        sk::icon(panel, "Rays", "ui/reward_rays", {{0.5f, 0.5f}, {0, 40}, {420, 420}});
    rays.setColor(engine::Color::rgba8(255, 220, 120, 200));
    sk::spin(rays.gameObject(), 6);
    hs.unlockedPortrait =
        &sk::icon(panel, "Badge", "ui/icon_star", {{0.5f, 0.5f}, {0, 40}, {240, 240}});
    sk::label(panel, "Text", "A new Hoofling joins your team!",
              {{0.5f, 0.5f}, {0, -120}, {800, 70}}, 42);
    // Both captures name objects in the scene, not locals, so they still hold after this function
    // has returned. The handler only swaps popup for panel; the choice of Hoofling is not touched.
    kit::makeLabelButton(panel, "OkButton", "Play with it", "ui/button_bg_green",
                         {{0.5f, 0}, {0, 90}, {420, 120}}, [&root, &mainPanel] {
                             root.setActive(false);
                             mainPanel.setActive(true);
                         });
    hs.PurchaseSuccssesPopUp = &root;
}

}  // namespace

// Builds the whole screen under the canvas and returns its root. The root is switched off before
// the component is added and is not switched on again here, so the caller decides when it appears.
engine::GameObject& buildCharacterScreen(engine::GameObject& canvas) {
    engine::GameObject& root = engine::ui::makeStretched(canvas, "HooflingSelectionScreen");
    auto& dim = root.addComponent<engine::Image>();
    dim.setSprite("ui/dim");
    dim.setColor(engine::Color{0, 0, 0, 0.55f});
    engine::Image& panel = engine::ui::makeImage(
        root, "Panel", {{0.5f, 0.5f}, {0, -10}, {1640, 960}}, engine::Color::white(), "ui/panel");
    engine::GameObject& p = panel.gameObject();
    // The component's references are set before it is created, as a scene would have them.
    root.setActive(false);
    auto& hs = root.addComponent<HooflingSelection>();
    // The component sits on the root and this field is the panel below it, so the panel can be
    // hidden for the popup without switching the component off.
    hs.HooflingCharactersMainObject = &p;
    buildStage(p, hs);
    buildInfo(p, hs);
    buildTabsAndBalances(p, hs);
    engine::Button& close =
        kit::makeSpriteButton(p, "CloseButton", "ui/button_close", {{1, 1}, {-40, -40}, {100, 100}},
                              [&hs] { hs.CloseHooflingSlectionScreen(); });
    hs.closeButton = &close.gameObject();
    // Comes after the root on the canvas, and needs the panel to exist because its button shows it
    // again.
    buildUnlockedPopup(canvas, hs, p);
    sk::popInOnShow(root);
    return root;
}

}  // namespace zoomaloo::scene
