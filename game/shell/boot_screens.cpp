/*
 * Carries the player from the splash through the loading screens into a scene, and holds the
 * spinners and buttons used around those changes. The splash writes the first-launch mark to the
 * settings store; the splash and the game loader both read it to decide whether input may cut a
 * wait short. A background load is held back when it starts and released by update() once its
 * progress reaches 0.9, so the component has to keep updating for the scene to change. The
 * spinners share one helper that turns an object about z.
 */
#include "game/shell/boot_screens.h"

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/game_manager.h"
#include "framework/gui/gui_manager.h"
#include "framework/scenes/loading_scene_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/shell/menu_manager.h"

namespace zoomaloo {

// ---- Splash -----------------------------------------------------------------------------------

bool skipPressed(const engine::World& world) {
    // Without an Input service the answer is false, so the screens simply run their timed course.
    const auto* input = engine::findService<engine::Input>(world);
    return input && (input->pressedThisFrame(engine::Action::MainAction) ||
                     input->pressedThisFrame(engine::Action::Back) ||
                     input->pressedThisFrame(engine::Action::Pause));
}

void SplashScreen::start() {
    engine::Settings& store = Constants::Instance().store();
    // Read before the mark is written below; the other order would make the very first launch
    // skippable too.
    skippable = store.getInt(kLaunchedBeforeKey, 0) == 1;
    if (!skippable) {
        store.setInt(kLaunchedBeforeKey, 1);
        store.flush();
    }
    if (auto* gui = framework::GUIManager::instance()) gui->FaderOn(false, 1);
    if (AutoSkipDelay <= 1) return;  // a splash that waits for nothing stays
    // Replaces whatever delayAfterClick held, so the length of the wait is set through
    // AutoSkipDelay.
    delayAfterClick = AutoSkipDelay;
    // With the default delay of 2 the routine waits 2 seconds, starts the fade-out, waits 2 more
    // and then loads: about 4 seconds in all.
    startRoutine([](SplashScreen* self) -> engine::Routine {
        co_await engine::WaitForSeconds{self->delayAfterClick};
        if (auto* gui = framework::GUIManager::instance()) gui->FaderOn(true, 1);
        co_await engine::WaitForSeconds{1};
        co_await engine::WaitForSeconds{1};
        self->world().scenes().load(self->FirstLevel);
    }(this));
}

void SplashScreen::update() {
    if (skippable && !skipped_ && skipPressed(world())) Skip();
}

void SplashScreen::Skip() {
    if (skipped_) return;
    skipped_ = true;
    // Drops the timed routine, which would otherwise go on to load FirstLevel a second time.
    stopAllRoutines();
    world().scenes().load(FirstLevel);
}

void SplashScreen::inspect(engine::Inspector& in) {
    in.field("skippable", skippable);
    in.op("Skip", [this] { Skip(); });
    in.field("FirstLevel", FirstLevel);
    in.field("AutoSkipDelay", AutoSkipDelay);
    in.field("delayAfterClick", delayAfterClick);
}

// ---- Game loading -----------------------------------------------------------------------------

void LoadGameLevel::start() {
    // The splash already marked the first launch: later launches may skip the wait.
    skippable_ = Constants::Instance().store().getInt(kLaunchedBeforeKey, 0) == 1;
    // The wait's end and a skip both go through beginLoad(); whichever comes second finds load_
    // set and does nothing.
    startRoutine([](LoadGameLevel* self) -> engine::Routine {
        co_await engine::WaitForSeconds{1};
        self->beginLoad();
    }(this));
}

void LoadGameLevel::beginLoad() {
    if (load_) return;  // the wait's end after a skip
    if (loadingImg) loadingImg->setActive(true);
    load_ = world().scenes().loadAsync("Game");
    // Holds the new scene back until update() has seen enough progress and lifts this again.
    if (load_) load_->allowSceneActivation = false;
}

void LoadGameLevel::update() {
    // A skip only shortens the one-second wait: once a load exists, input no longer matters here.
    if (!load_ && skippable_ && skipPressed(world())) beginLoad();
    if (!load_ || load_->isDone()) return;
    if (loadingProgress) loadingProgress->setFillAmount(load_->progress());
    if (load_->progress() >= 0.9f) load_->allowSceneActivation = true;
}

void LoadGameLevel::inspect(engine::Inspector& in) {
    // Shows 0 until a load exists.
    float p = load_ ? load_->progress() : 0.0f;
    in.field("progress", p);
    in.field("loadingImg", loadingImg);
    in.field("loadingProgress", loadingProgress);
}

void Loading::onEnable() {
    // Enabling the object is what starts the reload, and the load itself begins a frame later
    // rather than inside onEnable().
    startRoutine([](Loading* self) -> engine::Routine {
        co_await engine::NextFrame{};
        self->load_ = self->world().scenes().loadAsync(self->world().scenes().activeScene());
        if (self->load_) self->load_->allowSceneActivation = false;
    }(this));
}

void Loading::update() {
    if (!load_ || load_->isDone()) return;
    if (loadingProgress) loadingProgress->setFillAmount(load_->progress());
    if (load_->progress() >= 0.9f) load_->allowSceneActivation = true;
}

// ---- Spinners ---------------------------------------------------------------------------------

namespace {
// Adds to the z angle and leaves x and y alone. A positive amount turns anticlockwise, a negative
// one clockwise; a null object is ignored.
void turn(engine::GameObject* o, float degrees) {
    if (!o) return;
    engine::Vec3 e = o->transform().localEulerAngles();
    e.z += degrees;
    o->transform().setLocalEulerAngles(e);
}
}  // namespace

void LoadingAnim::update() {
    // Multiplying by the frame time makes the speed degrees per second: 10 at 50 frames per second
    // is 0.2 degrees a frame.
    turn(laoderImage, rotatespeed * time().deltaTime());
}

void Loader::update() {
    // The minus sign makes a positive rotateSpeed turn clockwise; at 200 a full turn takes 1.8
    // seconds.
    turn(rectComponent, -rotateSpeed * time().deltaTime());
}

void Loader::ShowLoader(const std::string& message) {
    gameObject().setActive(true);
    if (infoText) infoText->setText(message);
}

void Loader::HideLoader() {
    gameObject().setActive(false);
}

void CallbackLoading::start() {
    // Eight steps of 45 degrees make a full turn, which takes 2.4 seconds.
    invokeRepeating("Step", 0.3f, 0.3f, [this] { turn(loadingIcon, -45); });
}

// ---- Scene changes ----------------------------------------------------------------------------

void StartScreen::GoToLevel() {
    framework::LoadingSceneManager::LoadScene(world(), NextLevelName);
}

void Loading::inspect(engine::Inspector& in) {
    in.field("loadingProgress", loadingProgress);
}

void LoadingAnim::inspect(engine::Inspector& in) {
    in.field("laoderImage", laoderImage);
    in.field("rotatespeed", rotatespeed);
}

void Loader::inspect(engine::Inspector& in) {
    in.field("rectComponent", rectComponent);
    in.field("infoText", infoText);
    in.field("rotateSpeed", rotateSpeed);
    in.op("ShowLoader", [this](std::string message) { ShowLoader(message); });
    in.op("HideLoader", [this] { HideLoader(); });
}

void CallbackLoading::inspect(engine::Inspector& in) {
    in.field("loadingIcon", loadingIcon);
}

void StartScreen::inspect(engine::Inspector& in) {
    in.field("NextLevelName", NextLevelName);
    in.op("GoToLevel", [this] { GoToLevel(); });
}

void LevelSelector::GoToLevel() {
    if (LevelManager::Instance) LevelManager::Instance->GotoLevel(LevelName);
}

// Loads nothing by itself: it records the choice and activates the loading object. The flag is
// static, so it keeps its value when the scene's objects are replaced.
void LevelSelector::RestartLevel(bool startDirectly) {
    MenuManager::shouldStartDirectly = startDirectly;
    if (loading) loading->setActive(true);
}

void LevelSelector::Resume() {
    if (auto* gm = framework::GameManager::instance()) gm->unPause();
}

void LevelSelector::inspect(engine::Inspector& in) {
    in.field("LevelName", LevelName);
    in.field("loading", loading);
    in.op("GoToLevel", [this] { GoToLevel(); });
    in.op("RestartLevel", [this](bool direct) { RestartLevel(direct); });
    in.op("Resume", [this] { Resume(); });
}

}  // namespace zoomaloo
