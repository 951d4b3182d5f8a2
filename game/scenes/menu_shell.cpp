// The main menu's shell: its buttons, the loading overlay, the start-up popups, the store frame
// and the gift boxes.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "game/run/constants.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/shell_screens.h"
#include "game/shell/alert_menu.h"
#include "game/shell/change_menu_tabs.h"
#include "game/shell/local_time.h"
#include "game/shell/menu_manager.h"
#include "game/shell/notification_manager.h"
#include "game/shell/rate_us.h"
#include "game/shell/screen_motion.h"
#include "game/ui_access.h"
#include "game/wordhunt/daily_word_hunt_manager.h"
#include "game/wordhunt/word_hunt_details.h"
#include "game/wordhunt/word_hunt_ui_manager.h"

namespace zoomaloo::scene {

namespace {

using engine::ui::Place;

// Dark ink for words on the light panels and tabs; label falls back to white, for words on
// coloured art.
constexpr engine::Color kInk = engine::Color::rgba8(60, 60, 90);

engine::Text& label(engine::GameObject& parent, const std::string& name, const std::string& text,
                    const Place& place, float size, engine::Color color = engine::Color::white()) {
    engine::Text& t = engine::ui::makeText(parent, name, text, place, size,
                                           engine::TextAnchor::MiddleCenter, color);
    t.setFontStyle(engine::Text::FontStyle::Bold);
    return t;
}

// The button is centred 30 inside the panel's top right corner and is 100 wide, so it sticks out
// by 20 both ways. What closing means is up to the caller: some hide the dialog themselves, the
// store asks the manager.
engine::Button& closeButton(engine::GameObject& panel, engine::Vec2 size,
                            std::function<void()> onClick) {
    return kit::makeSpriteButton(panel, "CloseButton", "ui/button_close",
                                 {{1, 1}, {-30, -30}, {100, 100}}, std::move(onClick));
    (void)size;
}

// The handlers hold the manager by reference, so it has to outlive these buttons. They read its
// fields when tapped and not when built, which is why the buttons can be made before the popups
// they open.
void buildMenuButtons(engine::GameObject& canvas, MenuManager& menu) {
    // Left column, under the berries badge: settings, store (with its new-sticker badge), the
    // word hunt.
    engine::Button& settings = kit::makeSpriteButton(canvas, "SettingsButton", "ui/button_settings",
                                                     {{0, 0.5f}, {110, 190}, {130, 136}},
                                                     [&menu] { menu.SettingsButton(); });
    (void)settings;
    // The argument tells opening from closing: 1 here, 0 from the store's own close button.
    engine::Button& store = kit::makeSpriteButton(canvas, "StoreButton", "ui/button_shop",
                                                  {{0, 0.5f}, {110, 30}, {130, 136}},
                                                  [&menu] { menu.OpenStorePopup(1); });
    menu.storeButton = &store.gameObject();
    engine::Image& badge =
        engine::ui::makeImage(store.gameObject(), "NewStickerBadge", {{1, 1}, {-10, -10}, {56, 56}},
                              engine::Color::white(), "ui/badge_new");
    // The badge overlaps the corner of the store button, so it has to let taps through to it.
    badge.setRaycastTarget(false);
    menu.newStickerOnStoreBtn = &badge.gameObject();
    kit::makeSpriteButton(canvas, "WordHuntButton", "ui/button_gift",
                          {{0, 0.5f}, {110, -130}, {130, 136}}, [&menu] {
                              // Still unset while the buttons are built; buildWordHuntPanel fills
                              // it in later. Until then a tap does nothing.
                              if (engine::GameObject* panel = menu.wordHuntPopupManager) {
                                  panel->setActive(true);
                                  // The pop comes after the panel is made active, so that it plays
                                  // on a panel that shows.
                                  motion::popIn(*panel);
                              }
                          });
    // The button above ends at -198, which is also where this 44 high label centred at -220
    // begins.
    label(canvas, "WordHuntLabel", "Word Hunt", {{0, 0.5f}, {110, -220}, {220, 44}}, 30);
    // Quit, top right under the best fans.
    kit::makeSpriteButton(canvas, "QuitButton", "ui/button_close", {{1, 1}, {-110, -190}, {96, 96}},
                          [&menu] { menu.QuitGame(); });

    // The player's name beside an avatar, under the berries.
    engine::Image& avatar =
        engine::ui::makeImage(canvas, "PlayerIcon", {{0, 1}, {110, -200}, {100, 100}},
                              engine::Color::white(), "ui/avatar_default");
    avatar.setPreserveAspect(true);
    engine::Button& nameButton = kit::makeLabelButton(
        canvas, "PlayerNameButton", "", "ui/button_bg_blue", {{0, 1}, {290, -200}, {240, 80}},
        [&menu] {
            // The popup is opened first, so the title set afterwards is the one that stays. If the
            // popup or its title is not there, only the opening happens.
            menu.OpenChangeNamePopup();
            // The start-up popup may have titled it for the birth date.
            if (engine::GameObject* t = menu.ChangeNamePopup
                                            ? menu.ChangeNamePopup->find("Panel/Header/Title")
                                            : nullptr)
                ui::setText(t->getComponent<engine::Text>(), "Your Name");
        },
        36);
    // The button is made with no words; the manager reaches its text through this pointer to write
    // the player's name.
    menu.PlayerNameOnLBIcon = nameButton.gameObject().getComponentInChildren<engine::Text>(true);
}

void buildFakeLoading(engine::GameObject& canvas, MenuManager& menu) {
    engine::GameObject& overlay = engine::ui::makeStretched(canvas, "FakeLoading");
    auto& bg = overlay.addComponent<engine::Image>();
    bg.setSprite("ui/splash_background");
    // A dark plate behind the words keeps "Loading..." readable on the bright backdrop.
    engine::Image& plate =
        engine::ui::makeImage(overlay, "Plate", {{0.5f, 0.5f}, {0, -40}, {520, 130}},
                              engine::Color{0.1f, 0.08f, 0.2f, 0.72f}, "ui/button_bg_grey");
    // The words are moved 40 to the right of the middle because the spinner takes the left end of
    // the plate.
    label(plate.gameObject(), "Text", "Loading...", {{0.5f, 0.5f}, {40, 4}, {420, 110}}, 56);
    engine::Image& spin =
        engine::ui::makeImage(plate.gameObject(), "Spinner", {{0, 0.5f}, {70, 0}, {80, 80}},
                              engine::Color::white(), "ui/spinner");
    // One full turn a second, without end. Restart jumps back to the first angle, which goes
    // unseen since 360 degrees look like 0. Unscaled time keeps the spinner turning even while
    // game time is stopped.
    engine::tween::rotateBy(spin.gameObject().transform(), -360, 1.0f)
        .setLoops(-1, engine::LoopType::Restart)
        .setUnscaled();
    overlay.setActive(false);
    menu.fakeLoading = &overlay;
}

// Writes out the whole numbers between two ends, both included, and counts down when the first is
// the larger. numbers(5, 3) gives "5", "4", "3", and equal ends give a single entry.
std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> out;
    // The same comparison picks both the end test and the step. Neither end changes in the loop,
    // so the direction holds throughout.
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
        out.push_back(std::to_string(i));
    return out;
}

// One popup serves both the name and the birth date. Each is a group of its own whose object goes
// to the manager, so that one can be shown without the other. The world is needed only for the
// local date.
void buildNamePopup(engine::World& world, engine::GameObject& canvas, MenuManager& menu) {
    engine::GameObject& panel = makeDialog(canvas, "ChangeNamePopup", {1000, 700}, "Your Name");
    menu.ChangeNamePopup = panel.parent();
    // Closed unanswered, the popup is done all the same: a first run's tutorial may start.
    closeButton(panel, {1000, 700}, [&menu] {
        ui::show(menu.ChangeNamePopup, false);
        menu.CheckInfoEntered();
    });

    engine::GameObject& container =
        engine::ui::makeElement(panel, "NameContainer", {{0.5f, 0.5f}, {12.5f, 85}, {640, 110}});
    menu.nameContainer = &container;
    engine::InputField& field = engine::ui::makeInputField(container, "NameField", "Enter a name",
                                                           {{0.5f, 0.5f}, {0, 0}, {640, 110}});
    // Only the art is swapped; this counts on the input field carrying its image on its own
    // object.
    field.gameObject().getComponent<engine::Image>()->setSprite("ui/text_field");
    // The field limits the length and nothing else, so the manager gets spaces and short names
    // just as they were typed.
    field.setCharacterLimit(16);
    menu.nameText = &field;
    // The placeholder may be some other kind of element; the cast then leaves the manager's
    // pointer null.
    menu.namePlaceholderText = dynamic_cast<engine::Text*>(field.placeholder());
    // Anchored to the right edge of the field and centred 60 past it, which leaves a gap of 25
    // before the 70 wide button.
    engine::Button& hint =
        kit::makeSpriteButton(container, "NameHelp", "ui/icon_info", {{1, 0.5f}, {60, 0}, {70, 70}},
                              [&menu] { menu.OnUserNameContainer(); });
    (void)hint;

    // The birth date: day, month, year.
    engine::GameObject& group =
        engine::ui::makeElement(panel, "BirthDate", {{0.5f, 0.5f}, {0, -70}, {860, 160}});
    label(group, "Caption", "Birth date", {{0.5f, 1}, {0, -20}, {600, 50}}, 36, kInk);
    // Takes the first four characters of the date as the year, so the date text has to begin with
    // a four-digit year.
    const int thisYear = std::stoi(localNow(world).dateText().substr(0, 4));
    // A dropdown's value is a position counted from 0, not the number shown: day 1 and January
    // both have the value 0.
    engine::Dropdown& day = engine::ui::makeDropdown(group, "Day", numbers(1, 31),
                                                     {{0.5f, 0.5f}, {-300, -30}, {200, 90}});
    engine::Dropdown& month =
        engine::ui::makeDropdown(group, "Month",
                                 {"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"},
                                 {{0.5f, 0.5f}, {-20, -30}, {320, 90}});
    // The years run backwards from this one, 101 entries in all, so position n stands for this
    // year minus n.
    engine::Dropdown& year = engine::ui::makeDropdown(
        group, "Year", numbers(thisYear, thisYear - 100), {{0.5f, 0.5f}, {280, -30}, {220, 90}});
    for (engine::Dropdown* d : {&day, &month, &year}) {
        engine::Image* bg = d->gameObject().getComponent<engine::Image>();
        bg->setSprite("ui/dropdown");
        // Sliced: a wider dropdown stretches its middle, its arrow stays round.
        bg->setType(engine::Image::Type::Sliced);
        // The art draws its own arrow.
        if (engine::GameObject* arrow = d->gameObject().find("Arrow")) arrow->setActive(false);
        // The day and year lists are far longer than six rows, so they scroll instead of running
        // off the screen.
        d->setMaxVisibleRows(6);
    }
    // Starts the year ten back, so in 2030 it would show 2020. Setting it quietly keeps listeners
    // from taking this for the player's choice.
    year.setValueWithoutNotify(10);
    menu.dropdown_Date = &day;
    menu.dropdown_Month = &month;
    menu.dropdown_Year = &year;
    menu.birthDateGroup = &group;

    // The text is read at the tap, and a missing field counts as an empty name. The button does
    // not close the popup itself but leaves that to UpdateUserName.
    kit::makeLabelButton(
        panel, "OkButton", "OK", "ui/button_bg_green", {{0.5f, 0}, {0, 110}, {360, 120}},
        [&menu] { menu.UpdateUserName(menu.nameText ? menu.nameText->text() : ""); });

    // Why a name: a small note the help button opens.
    engine::GameObject& note = makeDialog(canvas, "EnterNamePopup", {800, 420}, "Why a name?");
    makePanelText(note, "Text",
                  "Your name shows on the leaderboards.\nNo spaces, at least 3 letters.", {0, -20},
                  {700, 200}, 38);
    // The pointer used here is set only on the next line, which is fine because the handler reads
    // it when tapped.
    closeButton(note, {800, 420}, [&menu] { ui::show(menu.enterNamePopup, false); });
    menu.enterNamePopup = note.parent();
}

void buildRatePopup(engine::GameObject& canvas, MenuManager& menu) {
    engine::GameObject& panel = makeDialog(canvas, "RateUsPopup", {900, 620}, "Rate Us");
    engine::GameObject& root = *panel.parent();
    auto& rate = root.addComponent<RateUs>();
    // The component's panel is the dialog's root, the object it sits on, so it stands for the
    // whole dialog and not just the inner plate.
    rate.panel = &root;
    menu.rateusPopup = &rate;
    makePanelText(panel, "Text", "Enjoying the ride?\nGive Zoomaloo five stars!", {0, 90},
                  {760, 160}, 44);
    // Five stars 120 apart around the middle: star 0 at -240, star 2 at 0, star 4 at 240.
    for (int i = 0; i < 5; ++i) {
        engine::Image& star = engine::ui::makeImage(
            panel, "Star" + std::to_string(i),
            {{0.5f, 0.5f}, {-240.0f + 120.0f * static_cast<float>(i), -40}, {100, 100}},
            engine::Color::white(), "ui/star_full");
        star.setPreserveAspect(true);
        // Each star swells to 1.15 in half a second and shrinks back, endlessly. Starting each one
        // 0.1 seconds after its neighbour, up to 0.4 for the last, makes a wave run along the row.
        engine::tween::scaleTo(star.gameObject().transform(), 1.15f, 0.5f)
            .setDelay(0.1f * static_cast<float>(i))
            .setEase(engine::Ease::InOutSine)
            .setLoops(-1, engine::LoopType::PingPong)
            .setUnscaled();
    }
    kit::makeLabelButton(panel, "RateButton", "Rate Now", "ui/button_bg_green",
                         {{0.5f, 0}, {-190, 100}, {340, 120}}, [&rate] { rate.OpenStorePage(); });
    kit::makeLabelButton(panel, "LaterButton", "Later", "ui/button_bg_grey",
                         {{0.5f, 0}, {190, 100}, {340, 120}}, [&rate] { rate.Popup(false); });
}

void buildAlert(engine::GameObject& canvas, MenuManager& menu) {
    // The dialog's own title is left empty because the alert has a separate one below, which
    // AlertMenu can change for each message.
    engine::GameObject& panel = makeDialog(canvas, "AlertMenu", {900, 520}, "");
    engine::GameObject& root = *panel.parent();
    auto& alert = root.addComponent<AlertMenu>();
    alert.titleText = &label(panel, "Title", "Alert", {{0.5f, 1}, {0, -80}, {800, 90}}, 60, kInk);
    alert.descriptionText = &makePanelText(panel, "Description", "", {0, -10}, {800, 220}, 38);
    // OK has no action from here; AlertMenu gets the button's object along with the two texts.
    engine::Button& ok = kit::makeLabelButton(panel, "CloseButton", "OK", "ui/button_bg_orange",
                                              {{0.5f, 0}, {0, 90}, {300, 110}}, nullptr);
    alert.closeButton = &ok.gameObject();
    menu.alertMenu = &alert;
}

void buildStore(engine::GameObject& canvas, MenuManager& menu) {
    // The store's frame: it slides up from below; the shop fills the content area.
    engine::GameObject& root = engine::ui::makeStretched(canvas, "StorePopup");
    auto& dim = root.addComponent<engine::Image>();
    dim.setSprite("ui/dim");
    // A black layer at 45 percent over the whole canvas, so the menu stays visible but darker
    // behind the store.
    dim.setColor(engine::Color{0, 0, 0, 0.45f});
    engine::Image& panel = engine::ui::makeImage(
        root, "Panel", {{0.5f, 0.5f}, {0, -20}, {1500, 900}}, engine::Color::white(), "ui/panel");
    engine::Image& header =
        engine::ui::makeImage(panel.gameObject(), "Header", {{0.5f, 1}, {0, 0}, {640, 150}},
                              engine::Color::white(), "ui/ribbon");
    label(header.gameObject(), "Title", "Store", {{0.5f, 0.5f}, {0, 10}, {560, 110}}, 56);
    // Closing goes through the manager instead of just hiding the root, so that opening and
    // closing the store share one way.
    closeButton(panel.gameObject(), {1500, 900}, [&menu] { menu.OpenStorePopup(0); });
    // Two tabs: characters and berries; the berries tab's toggle is the store panel's.
    engine::Image& first = engine::ui::makeImage(panel.gameObject(), "CharactersTab",
                                                 {{0.5f, 1}, {-150, -170}, {280, 100}},
                                                 engine::Color::white(), "ui/tab_selected");
    engine::Image& second = engine::ui::makeImage(panel.gameObject(), "BerriesTab",
                                                  {{0.5f, 1}, {150, -170}, {280, 100}},
                                                  engine::Color::white(), "ui/tab_unselected");
    label(first.gameObject(), "Text", "Characters", {{0.5f, 0.5f}, {0, 0}, {260, 80}}, 34, kInk);
    label(second.gameObject(), "Text", "Berries", {{0.5f, 0.5f}, {0, 0}, {260, 80}}, 34, kInk);
    // Holds the two tab images, with Characters wearing the selected art at the start and Berries
    // the other.
    auto& tabs = panel.gameObject().addComponent<ChangeMenuTabs>();
    tabs.selectedSR = &first;
    tabs.nonSelectedSR = &second;
    // The tabs are plain images until this loop turns them into buttons. It has to run before the
    // listeners below, which fetch those buttons from the same objects.
    for (engine::Image* img : {&first, &second}) {
        auto& b = img->gameObject().addComponent<engine::Button>();
        b.setTargetGraphic(img);
        kit::withClick(b);
    }
    first.gameObject().getComponent<engine::Button>()->onClick().addListener(
        [&tabs] { tabs.SelectedTab(); });
    // At one unit by one and without a label, this toggle is a switch for code and not something
    // to tap. It sits in the middle of the Berries tab.
    engine::Toggle& berries = engine::ui::makeToggle(panel.gameObject(), "StoreToggle", "",
                                                     {{0.5f, 1}, {150, -170}, {1, 1}}, false);
    berries.gameObject().setActive(true);
    // Only switching on counts; switching off does not bring the Characters tab back by itself.
    berries.onValueChanged().addListener([&tabs](bool on) {
        if (on) tabs.NonSelectedTab();
    });
    // The tap goes through the toggle and not straight to the tabs. The Berries tab is thus chosen
    // the same way whether the player taps it or the manager, which holds the toggle, switches it
    // on.
    second.gameObject().getComponent<engine::Button>()->onClick().addListener(
        [&berries] { berries.setIsOn(true); });
    menu.storeToggle = &berries;
    // An empty area for the shop's contents, found by its name. It reaches from -390 to 230 on the
    // panel, and 230 is just where the tabs above it end.
    engine::ui::makeElement(panel.gameObject(), "StoreContent",
                            {{0.5f, 0.5f}, {0, -80}, {1380, 620}});
    root.setActive(false);
    menu.storePopup = &root;
}

// A gift box popup: the closed box breathes until tapped; its reward panel comes after.
engine::GameObject& buildGiftBox(engine::GameObject& canvas, const std::string& name,
                                 const std::string& title, engine::Image*& box,
                                 engine::GameObject*& main, engine::GameObject*& child,
                                 std::function<void()> open, const std::string& rewardText) {
    // The box, main and child parameters are references to the manager's own pointers, so setting
    // them here fills in the manager. Main is the panel with the closed box, child the reward that
    // follows it.
    engine::GameObject& panel = makeDialog(canvas, name, {900, 700}, title);
    main = &panel;
    engine::Image& img = engine::ui::makeImage(panel, "Box", {{0.5f, 0.5f}, {0, 20}, {300, 300}},
                                               engine::Color::white(), "ui/mystery_box_closed");
    img.setPreserveAspect(true);
    motion::breathe(img.gameObject(), 1.08f, 0.6f);
    box = &img;
    // The action is passed in because each gift box has its own opening method in the manager.
    kit::makeLabelButton(panel, "TapToOpenButton", "Tap to open", "ui/button_bg_green",
                         {{0.5f, 0}, {0, 100}, {400, 120}}, std::move(open));
    // The reward hangs under the dialog's root, beside the panel and not inside it. The panel can
    // then be hidden while the reward shows.
    engine::GameObject& reward =
        engine::ui::makeElement(*panel.parent(), "Reward", {{0.5f, 0.5f}, {0, 0}, {900, 700}});
    engine::Image& rewardPanel = engine::ui::makeImage(
        reward, "Panel", {{0.5f, 0.5f}, {0, 0}, {900, 700}}, engine::Color::white(), "ui/panel");
    engine::Image& gift = engine::ui::makeImage(rewardPanel.gameObject(), "Icon",
                                                {{0.5f, 0.5f}, {0, 110}, {200, 200}},
                                                engine::Color::white(), "ui/icon_gift");
    gift.setPreserveAspect(true);
    makePanelText(rewardPanel.gameObject(), "Text", rewardText, {0, -60}, {780, 140}, 44);
    // A plain pointer, copied into the handler below. Capturing this local variable by reference
    // would leave the handler with nothing valid once the function returns.
    engine::GameObject* root = panel.parent();
    kit::makeLabelButton(rewardPanel.gameObject(), "CollectButton", "Collect",
                         "ui/button_bg_orange", {{0.5f, 0}, {0, 100}, {360, 120}},
                         [root] { root->setActive(false); });
    // Hidden until the box is opened; otherwise it would cover the box, as both are 900 by 700 at
    // the same place.
    reward.setActive(false);
    child = &reward;
    return *root;
}

// The component sits on the dialog's root, and that root is also what the menu's word hunt button
// opens.
void buildWordHuntPanel(engine::GameObject& canvas, MenuManager& menu) {
    engine::GameObject& panel = makeDialog(canvas, "WordHuntPanel", {1100, 700}, "Word Hunt");
    engine::GameObject& root = *panel.parent();
    auto& hunt = root.addComponent<WordHuntUIManager>();
    makePanelText(panel, "Hint", "Collect today's letters in your runs!", {0, 150}, {900, 70}, 38);
    // A dark, nearly solid plate, because the word on it is drawn in white.
    engine::Image& plate =
        engine::ui::makeImage(panel, "WordPlate", {{0.5f, 0.5f}, {0, 30}, {860, 150}},
                              engine::Color{0.24f, 0.2f, 0.4f, 0.9f}, "ui/button_bg_grey");
    hunt.wordToSolve =
        &label(plate.gameObject(), "WordToSolve", "", {{0.5f, 0.5f}, {0, 4}, {820, 130}}, 96);
    // Rich text lets the word carry markup, so that single letters can look different from the
    // rest.
    hunt.wordToSolve->setRichText(true);
    engine::Image& clock =
        engine::ui::makeImage(panel, "ClockIcon", {{0.5f, 0.5f}, {-250, -110}, {70, 70}},
                              engine::Color::white(), "ui/icon_clock");
    clock.setPreserveAspect(true);
    makePanelText(panel, "NextWordIn", "Next word in", {-60, -110}, {300, 60}, 36);
    engine::Text& timer =
        label(panel, "TimerText", "", {{0.5f, 0.5f}, {220, -110}, {320, 70}}, 48, kInk);
    hunt.timerText = &timer;
    // Capturing root here binds to the object and not to the local name, so the handler still
    // works after this function has returned. The OK button below does the same.
    closeButton(panel, {1100, 700}, [&root] { root.setActive(false); });
    kit::makeLabelButton(panel, "OkButton", "OK", "ui/button_bg_green",
                         {{0.5f, 0}, {0, 90}, {300, 110}}, [&root] { root.setActive(false); });
    menu.wordHuntPopupManager = &root;
}

}  // namespace

// Expects the canvas to hold the two badges already, since their texts are looked up by path and
// not made here. A badge that is not found leaves the manager's text pointer as it was.
void buildMenuShell(engine::World& world, engine::GameObject& menuCanvas, MenuManager& menu) {
    menu.gameObject().addComponent<DailyWordHuntManager>();
    menu.gameObject().addComponent<NotificationManager>();
    if (engine::GameObject* b = menuCanvas.find("BerriesBadge/Value"))
        menu.berriesText = b->getComponent<engine::Text>();
    if (engine::GameObject* f = menuCanvas.find("BestBadge/Value"))
        menu.fansCountText = f->getComponent<engine::Text>();
    // The whole badge this time, not its value text; it is null when the canvas has none.
    menu.fanPanelAnim = menuCanvas.find("BestBadge");
    buildMenuButtons(menuCanvas, menu);

    // At 70 the popups stay below the shop and portal screens at 75 and 76, and below the sign-in
    // dialog at 80.
    engine::GameObject& popups = engine::ui::makeCanvas(world, "PopupCanvas", 70);
    buildStore(popups, menu);
    buildWordHuntPanel(popups, menu);
    // The numbers belong together: Box1 and the word hunt pointers go with TapToOpenButton1, while
    // Box2 and the level-up pointers go with TapToOpenButton2. Mixing them would open one box and
    // change the other.
    buildGiftBox(
        popups, "WordHuntGiftBox", "Word Complete!", menu.Box1, menu.WordHuntGiftBoxMain,
        menu.WordHuntGiftBoxChild, [&menu] { menu.TapToOpenButton1(); }, "Today's word is yours!");
    buildGiftBox(
        popups, "MisteryBox", "Level Up!", menu.Box2, menu.MisteryBoxMain, menu.MisteryBoxChild,
        [&menu] { menu.TapToOpenButton2(); }, "A reward box for your new level!");
    buildNamePopup(world, popups, menu);
    buildRatePopup(popups, menu);
    buildAlert(popups, menu);
    // Built last, so that as the canvas's last child it lies over the other popups.
    buildFakeLoading(popups, menu);
}

}  // namespace zoomaloo::scene
