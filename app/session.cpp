/*
 * Builds, steps and ends one run of the game. start() prepares the log, script, seed and settings,
 * then buildWorld() creates the systems, the App and the services, and the first scene is loaded
 * on top of them. Each step() lets the recorder and the script act, tests the end conditions and
 * only then runs a frame; over_ makes every later step() return false. finish() writes the outputs
 * and settles the exit code. The Session owns the services and hands out raw pointers to them, so
 * the order of creation and teardown matters.
 */
#include "app/session.h"

#include <cstdio>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/demo_scene.h"
#include "app/device_clock_setup.h"
#include "app/frame_grabber.h"
#include "app/game_wiring.h"
#include "app/online/online_services.h"
#include "app/scenario/dump.h"
#include "app/scenario/recorder.h"
#include "app/scenario/scenario_runner.h"
#include "app/sound_loader.h"
#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/clock/device_clock.h"
#include "engine/core/game_object.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/debug/inspector_overlay.h"
#include "engine/input/app_input.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app.h"
#include "engine/platform/vibration.h"
#include "engine/render/font_finder.h"
#include "engine/render/render_system.h"
#include "engine/store/data_dir.h"
#include "engine/store/settings.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "services/notifications/dbus_notifier.h"

#include "framework/core/game_manager.h"
#include "game/assets.h"

namespace app {

namespace {

// Stored-settings key of the backend address, read by the game's backend client.
constexpr const char* kServerKey = "BackendServerUrl";

// Differs from run to run, so it serves only window runs without a given seed.
std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Objects hold textures of the App's renderer: they must go while it still exists.
void clearWorld(engine::World& world) {
    // The roots are gathered first and destroyed afterwards, so the walk over the objects is
    // finished before any of them goes. Children are left to their parent's destruction.
    std::vector<engine::GameObject*> roots;
    world.forEachObject([&roots](engine::GameObject& o) {
        if (!o.parent()) roots.push_back(&o);
    });
    for (engine::GameObject* o : roots)
        world.destroyImmediate(o);
}

}  // namespace

Session::Session(Options options, std::chrono::steady_clock::time_point started)
    : options_(std::move(options)), started_(started) {}

// Users go before what they use: the context points at the world, settings and recorder, while the
// grabber and inspector refer to the App. The clock and notifier are not reset here, so they are
// destroyed as members afterwards and outlive the world they were provided to.
Session::~Session() {
    context_.reset();
    recorder_.reset();
    grabber_.reset();
    inspector_.reset();
    if (world_ && app_) clearWorld(*world_);
    // Its workers post into the world's queue: they are joined before the world goes.
    online_.reset();
    vibration_.reset();
    app_.reset();
    world_.reset();
    settings_.reset();
}

// The steps depend on each other: the log wants the data folder, the settings take edits from the
// script, and the world reads the settings. A bad script ends the run before any window is made.
int Session::start() {
    dataDir_ = options_.dataDir.empty() ? engine::defaultDataDir() : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);

    engine::log::Options logOptions;
    logOptions.consoleLevel = options_.logLevel;
    // Without the folder there is no log file. The error itself is held in `ec` and reported once
    // the log is running.
    if (!ec) logOptions.filePath = (dataDir_ / "zoomaloo.log").string();
    engine::log::init(logOptions);
    if (ec)
        spdlog::error("app: cannot create the data folder {}: {}", dataDir_.string(), ec.message());

    Script script;
    if (!options_.script.empty()) {
        std::string error;
        if (!loadScript(options_.script.string(), script, error)) {
            std::fprintf(stderr, "zoomaloo: %s\n", error.c_str());
            return 2;
        }
        // A script holding only comments or blank lines counts as no script.
        hadScript_ = !script.commands.empty();
    }
    // Made even without a script, because step() calls the runner on every frame.
    runner_ = std::make_unique<ScenarioRunner>(std::move(script));

    // An explicit seed wins, then the fixed one for headless runs, so that these repeat, then the
    // clock.
    seed_ = options_.seed ? *options_.seed : (options_.headless ? kHeadlessSeed : clockSeed());
    engine::seedGlobalRandom(seed_);
    random_.reseed(seed_);

    settings_ = std::make_unique<engine::Settings>(dataDir_);
    // Must come before buildWorld(), which passes these settings to the online services and the
    // game. The server option is stored after the script's edits and therefore overrides them.
    runner_->applyStartupStoreEdits(*settings_);
    if (!options_.server.empty()) settings_->setString(kServerKey, options_.server);

    world_ = std::make_unique<engine::World>();
    buildWorld();
    // buildWorld() returns nothing; a null app_ is its sign of failure.
    if (!app_) return 1;

    if (!options_.record.empty()) {
        // Needs the Input system and clock_ from buildWorld(), and is in place before the first
        // scene loads.
        recorder_ = std::make_unique<Recorder>(*world_, *world_->system<engine::Input>());
        recorder_->addCommand("clock set " + clock_->isoText());  // a replay reads the same days
    }
    if (!world_->scenes().loadImmediately(firstScene_)) {
        std::fprintf(stderr, "zoomaloo: cannot load the scene %s\n", firstScene_.c_str());
        return 1;
    }
    // The pointers are borrowed from members and stay valid until the destructor, which drops the
    // context first.
    context_ = std::make_unique<ScenarioRunner::Context>();
    context_->world = world_.get();
    context_->settings = settings_.get();
    context_->input = world_->system<engine::Input>();
    context_->recorder = recorder_.get();
    context_->frameStep = frameStep_;
    context_->screenshot = [this](const std::string& path) { return grabber_->save(path); };
    // A headless run without an end time stops after the script's last command; a window
    // runs until closed.
    stopAtScriptEnd_ = options_.headless && !options_.until;
    if (stopAtScriptEnd_ && !hadScript_)
        spdlog::warn("app: headless without --until or a script: running until the game quits");
    return 0;
}

// Returns early with app_ null if the App does not start; the services, clock and first scene are
// then not set up, and start() must not go on.
void Session::buildWorld() {
    engine::World& world = *world_;
    // Systems in frame order: physics steps, then animation, tweens, the UI's layout, audio and
    // input's end-of-frame reset; the App adds rendering last.
    world.addSystem<engine::PhysicsWorld>();
    world.addSystem<engine::AnimationSystem>();
    // The result is not needed: the call stands here for the tween system's place in the order.
    engine::TweenSystem::of(world);
    auto& ui = world.addSystem<engine::UISystem>(world);
    engine::AudioSystem::Options audioOptions;
    audioOptions.silent = options_.headless;
    auto& audio = world.addSystem<engine::AudioSystem>(world, audioOptions);
    auto& input = world.addSystem<engine::Input>(world);

    engine::AppOptions appOptions;
    appOptions.headless = options_.headless;
    appOptions.forceSoftware = options_.software;
    appOptions.fullscreen = options_.fullscreen;
    appOptions.device = options_.device;
    appOptions.artManifest = zoomaloo::assetsDir() / "art" / "manifest.json";
    appOptions.dataDir = dataDir_;
    // Headless frames are drawn only for screenshots, so the simulation runs at full speed.
    appOptions.drawHeadless = false;
    // Kept for step(), which uses half of it as the tolerance on the end time.
    frameStep_ = appOptions.headlessFrameStep;
    // Held locally until init() succeeds, so a failed App never reaches app_.
    auto app = std::make_unique<engine::App>(world, appOptions);
    if (!app->init()) {
        std::fprintf(stderr, "zoomaloo: cannot start (see the log above)\n");
        return;
    }
    app_ = std::move(app);
    ui.attach(app_->renderSystem());
    ui.attachInput(input);
    ui.setScreenSize(app_->screen().width, app_->screen().height);
    if (!options_.font.empty()) ui.setFontFiles(options_.font.string());
    engine::connectInput(input, *app_);

    vibration_ = std::make_unique<engine::Vibration>(world);
    app_->addEventListener(
        [v = vibration_.get()](const SDL_Event& e) { return v->handleEvent(e); });
    // The inspector is a developer's tool: a player's F1 does nothing.
    if (!options_.headless && options_.debug) {
        engine::FontSearch search;
        search.overridePath = options_.font;
        inspector_ = std::make_unique<engine::InspectorOverlay>(world, app_->renderSystem(),
                                                                engine::findFont(search));
        app_->addEventListener(
            [overlay = inspector_.get()](const SDL_Event& e) { return overlay->handleEvent(e); });
    }
    grabber_ = std::make_unique<FrameGrabber>(*app_);

    // The world gets plain pointers; the Session keeps ownership, and each object must already
    // exist when it is provided.
    engine::provideService(world, settings_.get());
    engine::provideService(world, &random_);
    engine::provideService(world, &input);
    engine::provideService(world, &audio);
    engine::provideService(world, vibration_.get());
    clock_ = makeDeviceClock(options_, world);
    engine::provideService(world, clock_.get());
    // The desktop's notifications (the daily reminder while the game runs); headless runs show
    // none.
    if (!options_.headless) {
        notifier_ = std::make_unique<services::DbusNotifier>();
        engine::provideService<services::DesktopNotifier>(world, notifier_.get());
    }
    // Reads the server address from the settings, where start() has already merged the stored
    // value, the script's edits and the option.
    online_ = std::make_unique<OnlineServices>(
        OnlineServices::Config{settings_->getString(kServerKey), dataDir_, ZOO_VERSION,
                               app_->screen().deviceModel},
        world.mainThread());
    online_->provideTo(world);

    const auto sounds = loadSynthesisedSounds(audio.clips(), zoomaloo::assetsDir() / "sounds",
                                              dataDir_ / "cache" / "sounds");
    spdlog::info("app: {} sound clips {}{}", sounds.clips,
                 sounds.cached ? "from the cache" : "rendered",
                 sounds.failed ? fmt::format(", {} failed", sounds.failed) : std::string{});

    // A game demo (`--demo creatures`) runs on the wired game, starting in its own scene.
    const std::string gameDemo = options_.demo ? gameDemoScene(options_.demoName) : "";
    // A demo name without a game scene leaves the game unwired and firstScene_ empty, which
    // selects kDemoScene at the end. A game demo is wired like a normal run, but its scene then
    // replaces both the first scene and the menu scene that checkReady() waits for.
    if (!options_.demo || !gameDemo.empty()) {
        firstScene_ = wireGame(
            world, *settings_,
            [app = app_.get()] {
                // Asked anew on each call, so the game gets the App's current screen and not the
                // one from startup.
                const engine::Screen& s = app->screen();
                return ScreenSize{s.width, s.height, s.dpi, s.deviceModel};
            },
            options_.bot);
        setDeveloperSession(world, options_.debug);
        menuScene_ = gameMenuScene();
        if (!gameDemo.empty()) firstScene_ = menuScene_ = gameDemo;
    }
    registerDemoScene(world);
    if (firstScene_.empty()) firstScene_ = menuScene_ = kDemoScene;
}

bool Session::step() {
    if (over_) return false;
    engine::World& world = *world_;
    // The recorder goes ahead of the runner, so it takes in the input so far before the script's
    // due commands are applied.
    if (recorder_) {
        recorder_->absorbInput();
        recorder_->beforeFrame();
    }
    // Commands due at the end time still apply (a last dump), then the run ends.
    const auto outcome = runner_->beforeFrame(*context_);
    if (outcome == ScenarioRunner::Outcome::Failed) {
        std::fprintf(stderr, "zoomaloo: %s\n", runner_->error().c_str());
        spdlog::error("app: {}", runner_->error());
        exitCode_ = runner_->exitCode();
        // The comma expression sets over_ and returns false; the other exits below do the same.
        return over_ = true, false;
    }
    if (outcome == ScenarioRunner::Outcome::Quit) return over_ = true, false;
    const double now = world.time().unscaledTime();
    // Half a step absorbs rounding in the summed time. With a step of 1/60 and an end time of 1,
    // frame 59 gives 0.983 + 0.008, which is below 1, and the run goes on; frame 60 ends it even
    // if its sum falls slightly short of 1.
    if (options_.until && now + 0.5 * frameStep_ >= *options_.until) return over_ = true, false;
    // Tested after the runner has had its turn, so commands applied in this step are no longer
    // waiting.
    if (stopAtScriptEnd_ && hadScript_ && !runner_->pending()) return over_ = true, false;

    if (!app_->runFrame()) return over_ = true, false;
    // The start benchmark finds this message and the "ready in" one by their wording, so both
    // texts must keep their form.
    if (world.time().frameCount() == 1)
        spdlog::info("first frame in {} ms", std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::steady_clock::now() - started_)
                                                 .count());
    checkReady();
    return true;
}

void Session::checkReady() {
    // Reported once per run, and not before the menu scene is the active one; a splash scene ahead
    // of it does not count.
    if (ready_ || world_->scenes().activeScene() != menuScene_) return;
    // The game's menu is interactive once its game manager shows the main menu.
    if (menuScene_ != kDemoScene)
        if (const auto* gm = framework::GameManager::instance();
            gm && gm->status() != framework::GameStatus::MainMenu)
            return;
    ready_ = true;
    // Counted from the time point given to the constructor, so a caller can include work done
    // before the Session existed.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started_)
                        .count();
    spdlog::info("ready in {} ms", ms);
}

int Session::finish() {
    over_ = true;
    // A failed run writes no dump, though its recording is still written below.
    if (exitCode_ == 0 && !options_.dump.empty()) {
        std::string error;
        if (!writeDump(makeDump(*world_, *settings_), options_.dump, error)) {
            std::fprintf(stderr, "zoomaloo: %s\n", error.c_str());
            exitCode_ = 1;
        }
    }
    if (recorder_) {
        recorder_->finish();
        std::string error;
        if (!recorder_->write(options_.record, seed_, error)) {
            std::fprintf(stderr, "zoomaloo: %s\n", error.c_str());
            // An earlier failure code is kept; a failed write turns only a 0 into 1.
            if (exitCode_ == 0) exitCode_ = 1;
        }
    }
    // The settings are null when start() ended on a bad script.
    if (settings_) settings_->flush();
    return exitCode_;
}

}  // namespace app
