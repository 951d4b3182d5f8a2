// The settings and pause screen, the feedback form and the toast.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "framework/core/game_manager.h"
#include "framework/input/input_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/scenes/mission_panel.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/shell_screens.h"
#include "game/shell/audio_manager.h"
#include "game/shell/comfort_settings.h"
#include "game/shell/controls_screen.h"
#include "game/shell/feedback.h"
#include "game/shell/fire_keys.h"
#include "game/shell/menu_manager.h"
#include "game/shell/menu_popups.h"
#include "game/shell/notification_manager.h"
#include "game/shell/settings_screen.h"
#include "game/shell/toast.h"
#include "game/ui_access.h"

namespace zoomaloo::scene {

namespace {

using engine::ui::Place;
using framework::GameStatus;

// The default colour of boldText, also given to the check-box labels, so a change here shifts
// both.
constexpr engine::Color kInk = engine::Color::rgba8(60, 60, 90);

// Takes the colour before the anchor, the reverse of makeText's order. A caller that needs another
// anchor must therefore spell out the colour first, as the left-aligned labels below do with kInk.
engine::Text& boldText(engine::GameObject& parent, const std::string& name, const std::string& text,
                       const Place& place, float size, engine::Color color = kInk,
                       engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    engine::Text& t = engine::ui::makeText(parent, name, text, place, size, anchor, color);
    t.setFontStyle(engine::Text::FontStyle::Bold);
    return t;
}

// Builds an icon and a slider on one line at height y, with the slider running from 0 to 1 and
// starting at 1. The slider is returned because the caller has to store it in the AudioManager.
engine::Slider& volumeRow(engine::GameObject& panel, const std::string& name,
                          const std::string& icon, float y, const std::string& key) {
    engine::Image& img = engine::ui::makeImage(
        panel, name + "Icon", {{0.5f, 0.5f}, {-400, y}, {100, 100}}, engine::Color::white(), icon);
    img.setPreserveAspect(true);
    engine::Slider& s =
        engine::ui::makeSlider(panel, name + "Slider", {{0.5f, 0.5f}, {60, y}, {640, 60}}, 0, 1, 1);
    if (auto* bg = s.gameObject().getComponent<engine::Image>()) bg->setSprite("ui/slider_track");
    if (engine::GameObject* handle = s.gameObject().find("Handle Slide Area/Handle"))
        if (auto* h = handle->getComponent<engine::Image>()) h->setSprite("ui/slider_knob");
    // The new value is dropped and only the key goes to ChangeVolume, so the number does not
    // travel through this call. The key is captured by copy because the listener outlives the
    // parameter.
    s.onValueChanged().addListener([key](float) {
        if (AudioManager::instance) AudioManager::instance->ChangeVolume(key);
    });
    return s;
}

// Starts with the unselected sprite whichever tab it is. The image is returned, not the button,
// and buildSettingsScreens keeps it in SettingsScreen.
engine::Image& tab(engine::GameObject& panel, const std::string& name, const std::string& text,
                   float x, std::function<void()> onClick) {
    engine::Image& img = engine::ui::makeImage(panel, name, {{0.5f, 1}, {x, -150}, {300, 100}},
                                               engine::Color::white(), "ui/tab_unselected");
    boldText(img.gameObject(), "Text", text, {{0.5f, 0.5f}, {0, 2}, {280, 80}}, 38);
    auto& b = img.gameObject().addComponent<engine::Button>();
    b.setTargetGraphic(&img);
    kit::withClick(b);
    b.onClick().addListener(std::move(onClick));
    return img;
}

// A check box in the art's style with a dark one-line label; `at` is the box's centre.
engine::Toggle& makeCheckBox(engine::GameObject& panel, const std::string& name,
                             const std::string& text, engine::Vec2 at, bool on) {
    constexpr float kBox = 70, kWidth = 460;
    // The place wants the centre of the whole row, while the caller gives the centre of the box at
    // its left end, so x moves by -35 + 230 = 195. A box at -460 gives a row centred on -265 that
    // spans -495 to -35.
    engine::Toggle& t = engine::ui::makeToggle(
        panel, name, text, {{0.5f, 0.5f}, {at.x - kBox / 2 + kWidth / 2, at.y}, {kWidth, kBox}},
        on);
    if (engine::GameObject* bg = t.gameObject().find("Background")) {
        if (auto* img = bg->getComponent<engine::Image>()) {
            img->setSprite("ui/checkbox_off");
            img->setColor(engine::Color::white());
        }
    }
    // graphic() is returned as a more general type, so the cast also covers a toggle whose mark is
    // no image: the mark then keeps its own look.
    if (auto* mark = dynamic_cast<engine::Image*>(t.graphic())) {
        mark->setSprite("ui/checkbox_on");
        mark->setColor(engine::Color::white());
        // No margin: the ticked art covers the whole box and so replaces the empty one instead of
        // sitting inside it.
        if (auto* rect = mark->getComponent<engine::RectTransform>()) rect->stretch(0);
    }
    if (engine::GameObject* l = t.gameObject().find("Label")) {
        if (auto* txt = l->getComponent<engine::Text>()) {
            txt->setFontSize(34);
            txt->setColor(kInk);
            txt->setWrap(false);
        }
    }
    return t;
}

// Zero and negative caps both read as Unlimited; 60 reads as "Frame rate: 60".
std::string capLabel(int cap) {
    return cap > 0 ? "Frame rate: " + std::to_string(cap) : std::string("Frame rate: Unlimited");
}

// Reduced motion, larger touch buttons and the frame-rate cap: each change is stored and
// applied at once.
void buildComfortRows(engine::GameObject& panel, float y) {
    engine::World& world = panel.world();
    // A snapshot for the first state of the controls only. The listeners must not use it, since it
    // goes stale at the first change.
    const ComfortSettings now = ComfortSettings::read(Constants::Instance().store());
    auto toggleRow = [&](const std::string& name, const std::string& text, float x, bool on,
                         std::function<void(ComfortSettings&, bool)> set) {
        engine::Toggle& t = makeCheckBox(panel, name, text, {x, y}, on);
        // `set` is copied into the listener because the parameter is gone once toggleRow returns.
        // The world is held by reference and must outlive the toggles.
        t.onValueChanged().addListener([&world, set](bool value) {
            engine::Settings& store = Constants::Instance().store();
            // Reads the whole group afresh, changes one field and writes it back. Were an old copy
            // written instead, ticking "Large buttons" after "Reduced motion" would switch reduced
            // motion off again.
            ComfortSettings c = ComfortSettings::read(store);
            set(c, value);
            c.write(store);
            applyComfort(world, c);
        });
    };
    toggleRow("ReducedMotionToggle", "Reduced motion", -460, now.reducedMotion,
              [](ComfortSettings& c, bool v) { c.reducedMotion = v; });
    toggleRow("LargeButtonsToggle", "Large buttons", 40, now.largeButtons,
              [](ComfortSettings& c, bool v) { c.largeButtons = v; });
    // The daily reminder for when the game is not running: a systemd user timer.
    engine::Toggle& reminder =
        makeCheckBox(panel, "ReminderToggle", "Daily reminder at 17:00", {-460, y - 100},
                     Constants::Instance().store().getInt("ReminderTimerOn", 0) == 1);
    // The reminder is not part of ComfortSettings: its tick comes from its own stored key, and a
    // change goes straight to the NotificationManager without applyComfort.
    reminder.onValueChanged().addListener(
        [](bool on) { NotificationManager::SetReminderTimer(on); });
    // Made without a click action because the action rewrites the button's own label, which can be
    // looked up only once the button exists.
    engine::Button& cap = kit::makeLabelButton(
        panel, "FrameRateButton", capLabel(now.frameRateCap), "ui/button_bg_grey",
        {{0.5f, 0.5f}, {230, y - 100}, {420, 90}}, nullptr, 32);
    engine::Text* capText = cap.gameObject().getComponentInChildren<engine::Text>(true);
    cap.onClick().addListener([&world, capText] {
        engine::Settings& store = Constants::Instance().store();
        ComfortSettings c = ComfortSettings::read(store);
        // Steps on from the stored cap, not from the label, and then stores, applies and shows the
        // same value, so the three cannot drift apart.
        c.frameRateCap = c.nextCap();
        c.write(store);
        applyComfort(world, c);
        ui::setText(capText, capLabel(c.frameRateCap));
    });
}

// The key remapping dialog: a key button and a controller button for each fire button.
engine::GameObject& buildControls(engine::GameObject& canvas) {
    // makeDialog returns the panel, but the screen component and the switching on and off belong
    // to its parent, the root. The root comes back hidden.
    engine::GameObject& panel = makeDialog(canvas, "ControlsScreen", {1000, 640}, "Controls");
    engine::GameObject& root = *panel.parent();
    auto& screen = root.addComponent<ControlsScreen>();
    boldText(panel, "KeyHeader", "Key", {{0.5f, 0.5f}, {60, 170}, {260, 50}}, 34);
    boldText(panel, "PadHeader", "Controller", {{0.5f, 0.5f}, {330, 170}, {260, 50}}, 34);
    // keyText and padText are outputs: they refer to fields of the ControlsScreen, and row points
    // them at the new labels. The labels start empty, so whatever text they show has to be written
    // through those pointers.
    auto row = [&](const std::string& name, const std::string& text, float y,
                   std::function<void()> remapKey, std::function<void()> cyclePad,
                   engine::Text*& keyText, engine::Text*& padText) {
        boldText(panel, name + "Label", text, {{0.5f, 0.5f}, {-300, y}, {340, 80}}, 38, kInk,
                 engine::TextAnchor::MiddleLeft);
        engine::Button& key =
            kit::makeLabelButton(panel, name + "Key", "", "ui/button_bg_blue",
                                 {{0.5f, 0.5f}, {60, y}, {260, 96}}, std::move(remapKey), 34);
        keyText = key.gameObject().getComponentInChildren<engine::Text>(true);
        engine::Button& pad =
            kit::makeLabelButton(panel, name + "Pad", "", "ui/button_bg_grey",
                                 {{0.5f, 0.5f}, {330, y}, {200, 96}}, std::move(cyclePad), 34);
        padText = pad.gameObject().getComponentInChildren<engine::Text>(true);
    };
    // The callbacks capture the component that `screen` refers to, not a local object, so they
    // stay valid after this function returns for as long as the root lives.
    row(
        "Fire", "Fire", 80, [&screen] { screen.RemapFireKey(); },
        [&screen] { screen.CyclePadFire(); }, screen.fireKeyText, screen.padFireText);
    row(
        "SpecialFire", "Special fire", -40, [&screen] { screen.RemapSpecialFireKey(); },
        [&screen] { screen.CyclePadSpecialFire(); }, screen.specialFireKeyText,
        screen.padSpecialFireText);
    makePanelText(panel, "Hint", "Tap a key button, then press the new key.", {0, -140}, {860, 60},
                  32);
    kit::makeLabelButton(panel, "DoneButton", "Done", "ui/button_bg_green",
                         {{0.5f, 0}, {0, 90}, {300, 110}}, [&root] { root.setActive(false); });
    return root;
}

// Builds the form hidden and connects its fields, buttons and toast. The caller still has to set
// settingsScreen, which is not known here. The toast is held by pointer and must outlive the form.
engine::GameObject& buildFeedback(engine::GameObject& canvas, Toast& toast) {
    engine::GameObject& panel = makeDialog(canvas, "FeedbackForm", {1200, 900}, "Feedback");
    engine::GameObject& root = *panel.parent();
    auto& form = root.addComponent<Feedback>();
    form.toast = &toast;
    auto field = [&panel](const std::string& name, const std::string& hint, float y, float h) {
        // The caption's centre is 26 above the field's top edge and its half height is 22, which
        // leaves a gap of 4. For Email, 190 + 45 + 26 = 261, so the caption begins at 239 over a
        // field that ends at 235.
        boldText(panel, name + "Label", name, {{0.5f, 0.5f}, {-330, y + h / 2 + 26}, {400, 44}}, 32,
                 kInk, engine::TextAnchor::MiddleLeft);
        engine::InputField& f =
            engine::ui::makeInputField(panel, name, hint, {{0.5f, 0.5f}, {0, y}, {1000, h}});
        f.gameObject().getComponent<engine::Image>()->setSprite("ui/text_field");
        return &f;
    };
    form.EmailAderess = field("Email", "you@example.com", 190, 90);
    form.EmailAderess->setCharacterLimit(254);
    form.Summary = field("Summary", "In a few words", 40, 90);
    form.Summary->setCharacterLimit(120);
    form.Description = field("Description", "What happened? What would you like?", -150, 170);
    form.Description->setCharacterLimit(2000);
    // A few lines of text: smaller letters from the top left, wrapped.
    if (engine::Text* t = form.Description->textComponent()) {
        t->setWrap(true);
        t->setFontSize(36);
        t->setAlignment(engine::TextAnchor::UpperLeft);
    }
    if (auto* hint = dynamic_cast<engine::Text*>(form.Description->placeholder())) {
        // The hint gets the same size and corner as the typed text, so the first letter appears
        // where the hint stood.
        hint->setFontSize(36);
        hint->setAlignment(engine::TextAnchor::UpperLeft);
    }
    engine::Button& send = kit::makeLabelButton(panel, "SendButton", "Send", "ui/button_bg_green",
                                                {{0.5f, 0}, {180, 90}, {340, 120}},
                                                [&form] { form.SendFeedbackMail(); });
    form.SendBtnText = send.gameObject().getComponentInChildren<engine::Text>(true);
    engine::Button& back = kit::makeLabelButton(panel, "BackButton", "Back", "ui/button_bg_grey",
                                                {{0.5f, 0}, {-180, 90}, {340, 120}},
                                                [&form] { form.OpenSettingScreen(); });
    form.backBtn = &back.gameObject();
    return root;
}

}  // namespace

// The order matters. The toast comes first because the feedback form keeps a pointer to it, and
// the controls and feedback dialogs come after the settings screen that opens them. As it calls
// buildMenuPopups, this must run after the store, character, power-up and leaderboard screens are
// built.
void buildSettingsScreens(engine::World& world, LevelManager& level, MenuManager& menu) {
    engine::GameObject& toastCanvas = engine::ui::makeCanvas(world, "ToastCanvas", 95);
    engine::GameObject& toastPanel =
        engine::ui::makeImage(toastCanvas, "Toast", {{0.5f, 0}, {0, 150}, {1000, 110}},
                              engine::Color{0.1f, 0.08f, 0.2f, 0.85f}, "ui/button_bg_grey")
            .gameObject();
    // The component sits on the canvas and not on the panel, so it stays active while the panel it
    // shows is switched off.
    auto& toast = toastCanvas.addComponent<Toast>();
    toast.panel = &toastPanel;
    toast.message = &boldText(toastPanel, "Text", "", {{0.5f, 0.5f}, {0, 4}, {960, 90}}, 40,
                              engine::Color::white());
    toastPanel.setActive(false);

    engine::GameObject& canvas = engine::ui::makeCanvas(world, "PauseCanvas", 60);
    // The empty title makes makeDialog leave out the ribbon, whose place at the top goes to the
    // two tabs.
    engine::GameObject& panel = makeDialog(canvas, "SettingScreen", {1200, 820}, "");
    engine::GameObject& screen = *panel.parent();
    auto& holder = screen.addComponent<SettingsManger>();
    auto& settings = screen.addComponent<SettingsScreen>();

    settings.SettingTab =
        &tab(panel, "SettingTab", "Settings", -160, [&settings] { settings.ShowSettingsTab(); });
    settings.MissionTab =
        &tab(panel, "MissionTab", "Missions", 160, [&settings] { settings.ShowMissionsTab(); });

    // The settings tab: the two volumes, the daily reminder, comfort and feedback.
    engine::GameObject& settingsPanel =
        engine::ui::makeElement(panel, "SettingsPanel", {{0.5f, 0.5f}, {0, -60}, {1100, 600}});
    // The AudioManager must already exist, though it may be inactive. Without one the two volume
    // rows are left out and the rest keeps its fixed position.
    if (auto* audio = world.findObjectOfType<AudioManager>(true)) {
        audio->musicSlider =
            &volumeRow(settingsPanel, "Music", "ui/button_music_on", 210, audio->music);
        audio->sfxSlider =
            &volumeRow(settingsPanel, "Sound", "ui/button_sound_on", 90, audio->sound);
    }
    // Takes up two lines, at -30 and -130. The frame-rate button is 90 high and ends at -175, just
    // above the bottom buttons, which begin at -195, so a further line needs a new layout.
    buildComfortRows(settingsPanel, -30);
    kit::makeLabelButton(
        settingsPanel, "FeedbackButton", "Feedback", "ui/button_bg_blue",
        {{0.5f, 0.5f}, {-330, -250}, {300, 110}}, [&settings] { settings.OpenFeedback(); }, 40);
    kit::makeLabelButton(
        settingsPanel, "PrivacyButton", "Privacy", "ui/button_bg_grey",
        {{0.5f, 0.5f}, {330, -250}, {300, 110}}, [&level] { level.onClickPrivacyPolicy(); }, 40);
    settings.SettingsPanel = &settingsPanel;

    // The missions tab: the mission panel of the level (it builds itself when shown).
    engine::GameObject& missionsPanel =
        engine::ui::makeElement(panel, "MissionsPanel", {{0.5f, 0.5f}, {0, -60}, {1100, 600}});
    // Laid out for a tall card; scaled to the tab's height.
    buildMissionPanel(missionsPanel, {{0.5f, 0.5f}, {0, -90}, {1000, 800}}, true);
    // The scale acts on the holder and so on the card's offset too: 1000 by 800 becomes 800 by
    // 640, and -90 becomes -72.
    missionsPanel.transform().setLocalScale({0.8f, 0.8f, 1});
    // The settings tab's panel stays on, so the two contents do not overlap before a tab is
    // chosen.
    missionsPanel.setActive(false);
    settings.MissionsPanel = &missionsPanel;

    // Back (menu) or resume and home (run), under the panel.
    engine::GameObject& buttons =
        engine::ui::makeElement(panel, "ButtonPanel", {{0.5f, 0}, {0, -75}, {900, 140}});
    settings.buttonPanel = &buttons;
    // Back spans -180 to 180 and overlaps both Resume (-380 to -20) and Home (20 to 380). It must
    // not be shown together with them, which is why SettingsScreen receives all three objects.
    engine::Button& back =
        kit::makeLabelButton(buttons, "BackButton", "Back", "ui/button_bg_orange",
                             {{0.5f, 0.5f}, {0, 0}, {360, 120}}, [&settings] { settings.Close(); });
    settings.BackButton = &back.gameObject();
    engine::Button& resume = kit::makeLabelButton(
        buttons, "ResumeButton", "Resume", "ui/button_bg_green",
        {{0.5f, 0.5f}, {-200, 0}, {360, 120}}, [&settings] { settings.Close(); });
    settings.ResumeButton = &resume.gameObject();
    engine::Button& home =
        kit::makeLabelButton(buttons, "HomeButton", "Home", "ui/button_bg_blue",
                             {{0.5f, 0.5f}, {200, 0}, {360, 120}}, [&level, &settings, &screen] {
                                 // Home does not use Close. The settings screen and the level each
                                 // have their own unpause call, and both are made before Run,
                                 // RestartLevel and GameOverAction; keep this order when adding a
                                 // step.
                                 settings.UnPauseGame();
                                 screen.setActive(false);
                                 level.UnpauseGame();
                                 level.Run();
                                 level.RestartLevel(false);
                                 level.GameOverAction();
                             });
    settings.HomeButton = &home.gameObject();

    // Built only now, so its button joins the settings panel late. The button fills the gap left
    // at x = 0 between Feedback and Privacy, 30 from each.
    engine::GameObject& controls = buildControls(canvas);
    kit::makeLabelButton(
        settingsPanel, "ControlsButton", "Controls", "ui/button_bg_orange",
        {{0.5f, 0.5f}, {0, -250}, {300, 110}}, [&controls] { controls.setActive(true); }, 40);
    // The run's fire buttons answer their keys and controller buttons.
    if (level.inGameCanvas) {
        // The two buttons are copied from the level at this moment, so the level must have them
        // before this function runs. Without a run canvas no keys are connected.
        auto& keys = level.inGameCanvas->addComponent<FireKeys>();
        keys.fireButton = level.FireButton;
        keys.specialFireButton = level.SpecialFireButton;
    }

    engine::GameObject& feedback = buildFeedback(canvas, toast);
    // Closes the circle: the form can now find its way back to the settings screen.
    feedback.getComponent<Feedback>()->settingsScreen = &screen;
    // The two feedbackObj fields differ in type: SettingsScreen takes the form's root object,
    // SettingsManger the Feedback component on it.
    settings.feedbackObj = &feedback;
    holder.feedbackObj = feedback.getComponent<Feedback>();

    screen.setActive(false);
    // The level and the menu share this one screen, so a change to it shows both in the pause and
    // in the main menu.
    level.newSettingScreen = &screen;
    // The stored comfort settings hold from the scene's start (frame cap, button size).
    screen.parent()->addComponent<ComfortApplier>();
    menu.settingsScreen = &screen;

    // Escape (or a controller's B): leaves the feedback form, closes the settings screen or the
    // menu popup opened last, or pauses a run.
    MenuPopups& popups = buildMenuPopups(world, level, menu);
    // Looked for on the level's own object. If it is not there, the screens still work by their
    // buttons but Escape does nothing here.
    if (auto* input = level.getComponent<framework::InputManager>()) {
        // Assigned, not added, so this one handler has to cover every use of the back action. It
        // keeps references to the screens and popups, which must live as long as the input manager
        // can call it.
        input->onBack = [&level, &screen, &settings, &feedback, &popups] {
            auto* gm = framework::GameManager::instance();
            // One press does one thing, and the first match wins. closeTop both closes a popup and
            // reports whether it did, so its empty branch is needed: it ends the chain before the
            // same press can pause a run. In any other game state, or without a GameManager, the
            // press is ignored.
            if (feedback.activeSelf()) {
                feedback.getComponent<Feedback>()->OpenSettingScreen();
            } else if (screen.activeSelf()) {
                settings.Close();
            } else if (popups.closeTop()) {
            } else if (gm && (gm->status() == GameStatus::GameInProgress ||
                              gm->status() == GameStatus::BeforeGameStart)) {
                // Time is stopped here, before the screen opens, so anything that runs on scaled
                // time stands still behind it.
                level.world().time().setTimeScale(0);
                level.OpenSettingScreen();
            }
        };
    }
}

}  // namespace zoomaloo::scene
