// The boot scenes: the splash (which creates the app-long managers), the game loading screen,
// the framework's loading screen and its start scene.
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/gui/gui_manager.h"
#include "framework/scenes/loading_scene_manager.h"
#include "game/missions/mission_manager.h"
#include "game/online/analytics.h"
#include "game/online/backend_manager.h"
#include "game/scenes/creature_showcase.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_kit.h"
#include "game/shell/boot_screens.h"

namespace zoomaloo {

namespace {

using engine::ui::Place;

// Splash art shared by the boot screens: the sky picture and the logo, gently breathing.
engine::GameObject& bootCanvas(engine::World& world, const char* name) {
    // Shared first step of the boot scenes in this file: camera, canvas, background and logo are
    // in place before the caller adds its own parts, so those come later on the canvas and draw
    // over the art.
    kit::makeCamera(world, 5, engine::Color::rgba8(120, 200, 255));
    engine::GameObject& canvas = engine::ui::makeCanvas(world, name, 0);
    engine::GameObject& bg = engine::ui::makeStretched(canvas, "Background");
    auto& img = bg.addComponent<engine::Image>();
    img.setSprite("ui/splash_background");
    engine::Image& logo = engine::ui::makeImage(
        canvas, "Logo", {{0.5f, 0.5f}, {0, 140}, {1056, 360}}, engine::Color::white(), "ui/logo");
    logo.setPreserveAspect(true);
    // The scale runs from its starting value to 1.05 in 1.2 seconds, then back, and repeats
    // without end. Unscaled time keeps the logo moving even if the game's time scale is zero.
    engine::tween::scaleTo(logo.gameObject().transform(), 1.05f, 1.2f)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::PingPong)
        .setUnscaled(true);
    return canvas;
}

// Creates the managers first and the visible splash second. BackendManager and AnalyticsStartup
// share one object, while MissionManager gets its own.
void buildSplash(engine::World& world) {
    // The managers that live for the whole app; a second copy met here removes itself.
    engine::GameObject& managers = world.createObject("BackendManager");
    managers.addComponent<BackendManager>();
    managers.addComponent<AnalyticsStartup>();
    engine::GameObject& missions = world.createObject("MissionManager");
    missions.addComponent<MissionManager>();

    engine::GameObject& canvas = bootCanvas(world, "SplashCanvas");
    auto& gui = canvas.addComponent<framework::GUIManager>();
    // The fader is made after the background and logo, so it sits above both and can cover the
    // whole splash.
    gui.Fader = &kit::makeFader(canvas);
    // This text must match a name added in registerGameScenes, where "GameLoading" leads to
    // buildGameLoading.
    canvas.addComponent<SplashScreen>().FirstLevel = "GameLoading";
}

void buildGameLoading(engine::World& world) {
    engine::GameObject& canvas = bootCanvas(world, "LoadingCanvas");
    auto& loader = canvas.addComponent<LoadGameLevel>();
    // Bar, plate, label and spinner are all children of this holder, so switching this one object
    // shows or hides the whole progress display.
    engine::GameObject& holder =
        engine::ui::makeElement(canvas, "LoadingImage", {{0.5f, 0.5f}, {0, -260}, {900, 200}});
    engine::Image& fill =
        kit::makeProgressBar(holder, "Progress", {{0.5f, 0.5f}, {0, 0}, {800, 56}});
    // A dark plate behind the words keeps them readable on the bright backdrop.
    engine::ui::makeImage(holder, "LabelPlate", {{0.5f, 0.5f}, {0, 84}, {420, 84}},
                          engine::Color{0.1f, 0.08f, 0.2f, 0.72f}, "ui/button_bg_grey");
    engine::Text& label = engine::ui::makeText(holder, "Label", "Loading...",
                                               {{0.5f, 0.5f}, {0, 88}, {800, 70}}, 48,
                                               engine::TextAnchor::MiddleCenter,
                                               engine::Color::white());
    label.setFontStyle(engine::Text::FontStyle::Bold);
    // Anchored to the holder's right edge and moved 40 further out, which keeps it clear of the
    // bar: the holder is 900 wide, the bar only 800.
    engine::Image& spinner = engine::ui::makeImage(
        holder, "Spinner", {{1, 0.5f}, {40, 0}, {80, 80}}, engine::Color::white(), "ui/spinner");
    auto& anim = spinner.gameObject().addComponent<LoadingAnim>();
    anim.laoderImage = &spinner.gameObject();
    anim.rotatespeed = 180;
    // The display starts hidden. The loader gets the holder and the bar's fill below, so it can
    // reveal the one and advance the other.
    holder.setActive(false);
    loader.loadingImg = &holder;
    loader.loadingProgress = &fill;
}

void buildLoadingScreen(engine::World& world) {
    engine::GameObject& canvas = bootCanvas(world, "LoadingScreenCanvas");
    canvas.addComponent<framework::LoadingSceneManager>();
    engine::Image& spinner =
        engine::ui::makeImage(canvas, "Spinner", {{0.5f, 0.5f}, {0, -260}, {120, 120}},
                              engine::Color::white(), "ui/spinner");
    auto& l = spinner.gameObject().addComponent<Loader>();
    l.rectComponent = &spinner.gameObject();
}

// The lambda refers to the StartScreen component itself, not to this function's local name, so it
// stays valid after the function returns. Component and button belong to the same canvas.
void buildStartScreen(engine::World& world) {
    engine::GameObject& canvas = bootCanvas(world, "StartScreenCanvas");
    auto& start = canvas.addComponent<StartScreen>();
    kit::makeLabelButton(
        canvas, "PlayButton", "Play", "ui/button_bg_green", {{0.5f, 0.5f}, {0, -240}, {420, 140}},
        [&start] { start.GoToLevel(); }, 60);
}

}  // namespace

// Ties each scene name to its builder. Only function pointers are handed over, so no scene is
// built by this call.
void registerGameScenes(engine::World& world) {
    world.scenes().add("SplashScene", buildSplash);
    world.scenes().add("GameLoading", buildGameLoading);
    world.scenes().add("Game", buildGameScene);
    world.scenes().add("StartScreen", buildStartScreen);
    world.scenes().add(scene::kCreatureShowcaseScene, scene::buildCreatureShowcase);
    // Registered under the framework's own constant rather than a literal, so the name cannot
    // drift from the one LoadingSceneManager declares.
    world.scenes().add(framework::LoadingSceneManager::kLoadingSceneName, buildLoadingScreen);
}

}  // namespace zoomaloo
