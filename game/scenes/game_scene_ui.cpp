// The "Game" scene's interface: the menu, the run's display, the pause screen and the
// framework's GUI (fader and input overlays).
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/core/game_manager.h"
#include "framework/gui/gui_manager.h"
#include "framework/input/input_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/run/screen_flash.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/leaderboard_screen.h"
#include "game/scenes/powerup_interface.h"
#include "game/scenes/revive_screens.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/shell_screens.h"
#include "game/scenes/shop_screens.h"
#include "game/scenes/tutorial_interface.h"
#include "game/shell/menu_manager.h"

namespace zoomaloo::scene {

namespace {

using engine::ui::Place;
using framework::GameStatus;

// Shows the menu's jump hint only while nothing covers the menu: a dialog or pop-up of any
// canvas above it (store, portals, settings, the start-up pop-ups) is centred on the screen, so
// whatever the pointer would hit there tells whether the menu is the topmost layer.
class HintUnderDialogs : public engine::Behaviour<HintUnderDialogs> {
  public:
    void lateUpdate() override {
        auto* ui = world().system<engine::UISystem>();
        auto* text = gameObject().getComponent<engine::Text>();
        if (!ui || !text || !menu_) return;
        const engine::Vec2 centre{static_cast<float>(ui->screenWidth()) / 2,
                                  static_cast<float>(ui->screenHeight()) / 2};
        engine::GameObject* top = ui->raycast(centre);
        const bool covered = top && top != menu_ && !top->isDescendantOf(*menu_);
        text->setAlpha(covered ? 0.0f : 1.0f);
    }
    void setMenu(engine::GameObject& menu) { menu_ = &menu; }

  private:
    engine::GameObject* menu_ = nullptr;
};

// Builds the top canvas: its order value 90 is above the pause screen's 60 and the 10 shared by
// menu and run display, so the fader and the countdown can cover them. What the GUIManager drives
// is handed over through its fields, so a new element needs a field set here as well as an object.
void buildGui(engine::World& world) {
    engine::GameObject& canvas = engine::ui::makeCanvas(world, "GUI", 90);
    auto& gui = canvas.addComponent<framework::GUIManager>();
    // Input overlays: the engine's input already turns unclaimed taps into the main action,
    // so the overlays only mark the chosen scheme and never take a press themselves.
    engine::GameObject& overlays = engine::ui::makeStretched(canvas, "Canvas");
    for (const char* name : {"MainActionButton", "LeftRight", "SwipeZone"})
        engine::ui::makeStretched(overlays, name).setActive(false);
    // The number's text is a child of this object, so switching the one object shows or hides the
    // whole countdown. The manager gets both pointers: the text to write to and the object to
    // switch. The "3" is just the starting text, hidden until the countdown is activated.
    engine::GameObject& countdown =
        engine::ui::makeElement(canvas, "Countdown", {{0.5f, 0.5f}, {0, 0}, {600, 300}});
    gui.CountdownText =
        &engine::ui::makeText(countdown, "Text", "3", {{0.5f, 0.5f}, {0, 0}, {600, 300}}, 200,
                              engine::TextAnchor::MiddleCenter, engine::Color::white());
    countdown.setActive(false);
    gui.Countdown = &countdown;
    gui.Fader = &kit::makeFader(canvas);
}

void buildMenu(engine::GameObject& canvas, LevelManager& level) {
    Constants& c = Constants::Instance();
    engine::Image& logo = engine::ui::makeImage(canvas, "Logo", {{0.5f, 1}, {0, -210}, {880, 300}},
                                                engine::Color::white(), "ui/logo");
    logo.setPreserveAspect(true);
    engine::tween::scaleTo(logo.gameObject().transform(), 1.04f, 1.4f)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::PingPong);

    engine::Button& play = kit::makeSpriteButton(
        canvas, "PlayButton", "ui/button_play", {{0.5f, 0}, {0, 230}, {260, 272}},
        [&level] { playWithBoosterOffer([&level] { level.PlayState(); }); });
    engine::tween::scaleTo(play.gameObject().transform(), 1.08f, 0.8f)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::PingPong);

    kit::makeBadge(canvas, "BerriesBadge", "ui/hud_berry_badge",
                   {{0, 1}, {60, -70}, {336, 108}, {0, 0.5f}}, engine::formatN0(c.TotalBerries()));
    kit::makeBadge(canvas, "BestBadge", "ui/hud_fan_badge",
                   {{1, 1}, {-60, -70}, {336, 108}, {1, 0.5f}},
                   engine::formatN0(static_cast<double>(c.GetHighestFans())));
    level.StickerCounter = &engine::ui::makeText(
        canvas, "StickerCounter", "0", {{0, 1}, {60, -160}, {300, 50}, {0, 0.5f}}, 32,
        engine::TextAnchor::MiddleLeft, engine::Color::white());
    level.StickerCounter->gameObject().setActive(false);
    // In the open sky between the logo and the play button, clear of the side buttons and of
    // the Hoofling on the ground; a dark rim keeps it readable over every world's sky.
    engine::Text& hint = engine::ui::makeText(
        canvas, "Hint", "Tap, click or press Space to jump - hold for a higher jump",
        {{0.5f, 0}, {0, 480}, {1100, 60}}, 34, engine::TextAnchor::MiddleCenter,
        engine::Color::white());
    hint.setFontStyle(engine::Text::FontStyle::Bold);
    hint.setOutline(engine::Color::rgba8(45, 27, 51), 4);
    hint.setRaycastTarget(false);
    hint.gameObject().addComponent<HintUnderDialogs>().setMenu(canvas);
}

// The mission banner slides down from local y 300 (at rest, under the top row of the run's
// display: distance, fans, hearts, pause) to 150 (shown, below that row), and back. A window
// that starts just below the badges clips it, so it drops out from behind that line and never
// shows across the fans badge on the way. Narrow enough to stay clear of the berries badge
// beside it on a 4:3 tablet too.
constexpr float kBannerWindowTop = -120;  // the top row's badges end at -114
constexpr float kBannerWindowHeight = 130;
constexpr float kBannerAreaY = -335;

void buildMissionBanner(engine::GameObject& canvas, LevelManager& level) {
    engine::GameObject& window = engine::ui::makeElement(
        canvas, "MissionBannerWindow",
        {{0.5f, 1}, {0, kBannerWindowTop - kBannerWindowHeight / 2}, {880, kBannerWindowHeight}});
    window.addComponent<engine::RectMask>();
    // The area keeps its place under the top edge whatever the window's size: the banners'
    // local heights are measured from it.
    engine::GameObject& bannerArea = engine::ui::makeElement(
        window, "MissionBannerArea", {{0.5f, 1}, {0, kBannerAreaY - kBannerWindowTop}, {10, 10}});
    engine::Image& banner =
        engine::ui::makeImage(bannerArea, "MissionBanner", {{0.5f, 0.5f}, {0, 300}, {860, 104}},
                              engine::Color::white(), "ui/ribbon");
    level.MissionBannerText =
        &engine::ui::makeText(banner.gameObject(), "Text", "", {{0.5f, 0.5f}, {0, 5}, {720, 88}},
                              34, engine::TextAnchor::MiddleCenter, engine::Color::white());
    level.MissionBannerText->setSpriteList({"ui/icon_check"});
    level.MissionBannerText->setOutline(engine::Color::rgba8(45, 27, 51), 3);
    banner.gameObject().setActive(false);
}

void buildRunDisplay(engine::GameObject& canvas, LevelManager& level) {
    buildMissionBanner(canvas, level);
    level.DistanceText = &kit::makeBadge(canvas, "DistanceBadge", "ui/hud_distance_badge",
                                         {{0, 1}, {40, -60}, {336, 108}, {0, 0.5f}}, "00 m");
    level.fansCounterText = &kit::makeBadge(canvas, "FansBadge", "ui/hud_fan_badge",
                                            {{0.5f, 1}, {-40, -60}, {336, 108}}, "0");
    level.FanMultiplierTxt =
        &engine::ui::makeText(canvas, "FanMultiplier", "x1", {{0.5f, 1}, {190, -60}, {120, 80}}, 56,
                              engine::TextAnchor::MiddleLeft, engine::Color::rgba8(255, 230, 80));
    level.FanMultiplierTxt->setFontStyle(engine::Text::FontStyle::Bold);
    level.collectablesText = &kit::makeBadge(canvas, "BerriesBadge", "ui/hud_berry_badge",
                                             {{0, 1}, {40, -180}, {336, 108}, {0, 0.5f}}, "0");
    level.SpecialFireCountText =
        &engine::ui::makeText(canvas, "SpecialFireCount", "5", {{1, 0}, {-55, 190}, {100, 60}}, 40,
                              engine::TextAnchor::MiddleCenter, engine::Color::white());
    level.SpecialFireCountText->gameObject().setActive(false);
    for (int i = 0; i < 5; ++i) {
        engine::Image& h = engine::ui::makeImage(
            canvas, "Heart" + std::to_string(i),
            {{1, 1}, {-200.0f - 90.0f * static_cast<float>(i), -60}, {80, 72}},
            engine::Color::white(), level.filledHearts);
        h.setPreserveAspect(true);
        level.hearts.push_back(&h);
    }
    engine::Button& pause = kit::makeSpriteButton(canvas, "PauseButton", "ui/button_pause",
                                                  {{1, 1}, {-80, -60}, {110, 110}}, [&level] {
                                                      level.world().time().setTimeScale(0);
                                                      level.OpenSettingScreen();
                                                  });
    level.pauseBtn = &pause.gameObject();

    buildPowerUpInterface(canvas, level);
    // The checkpoint's and portal's white flash takes its look from the comfort settings.
    if (level.flashGO && !level.flashGO->getComponent<ScreenFlash>())
        level.flashGO->addComponent<ScreenFlash>();
}

}  // namespace

void buildGameInterface(engine::World& world, LevelManager& level) {
    auto& menuManager = world.createObject("MenuManager").addComponent<MenuManager>();
    engine::GameObject& menu = engine::ui::makeCanvas(world, "MenuCanvas", 10);
    buildMenu(menu, level);
    level.menuCanvas = &menu;
    buildMenuShell(world, menu, menuManager);
    buildLeaderboardScreen(world, menu);
    // Before the shop: its portal screen borrows the end of the run's unlock announcement.
    buildReviveScreens(world, level);
    buildShopScreens(world, level);
    engine::GameObject& run = engine::ui::makeCanvas(world, "InGameCanvas", 10);
    buildRunDisplay(run, level);
    buildWordHuntPopup(run);
    buildFriendsNotice(world, run);
    level.inGameCanvas = &run;
    buildSettingsScreens(world, level, menuManager);
    buildGui(world);
    buildTutorialInterface(run, menu, level);
}

}  // namespace zoomaloo::scene
