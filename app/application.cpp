#include "app/application.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/demo_scene.h"
#include "app/frame_grabber.h"
#include "app/game_wiring.h"
#include "app/scenario/dump.h"
#include "app/scenario/recorder.h"
#include "app/scenario/scenario_runner.h"
#include "app/sound_loader.h"
#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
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
#include "engine/random/random.h"
#include "engine/render/font_finder.h"
#include "engine/render/render_system.h"
#include "engine/store/data_dir.h"
#include "engine/store/settings.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

#ifdef ZOO_APP_HAS_FRAMEWORK
#include "framework/core/game_manager.h"
#endif

namespace app {

namespace {

// Stored-settings key of the backend address, read by the game's backend client.
constexpr const char* kServerKey = "BackendServerUrl";

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The first frame the player can act in: the menu scene of the game (with its game manager
// in the main-menu status, when there is one), or the demo scene.
bool interactive(engine::World& world, const std::string& menuScene) {
    if (world.scenes().activeScene() != menuScene) return false;
#ifdef ZOO_APP_HAS_FRAMEWORK
    if (menuScene != kDemoScene)
        if (const auto* gm = framework::GameManager::instance())
            return gm->status() == framework::GameStatus::MainMenu;
#endif
    return true;
}

void clearWorld(engine::World& world) {
    std::vector<engine::GameObject*> roots;
    world.forEachObject([&roots](engine::GameObject& o) {
        if (!o.parent()) roots.push_back(&o);
    });
    for (engine::GameObject* o : roots)
        world.destroyImmediate(o);
}

}  // namespace

std::filesystem::path assetsDir() {
    if (const char* env = std::getenv("ZOOMALOO_ASSETS"); env && *env) return env;
    return std::filesystem::path(ZOO_SOURCE_DIR) / "assets";
}

int runApplication(const Options& options, std::chrono::steady_clock::time_point started) {
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? engine::defaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);

    engine::log::Options logOptions;
    logOptions.consoleLevel = options.logLevel;
    if (!ec) logOptions.filePath = (dataDir / "zoomaloo.log").string();
    engine::log::init(logOptions);
    if (ec)
        spdlog::error("app: cannot create the data folder {}: {}", dataDir.string(), ec.message());
    if (options.bot) std::puts("zoomaloo: the bot joins later; --bot is accepted and ignored.");

    Script script;
    if (!options.script.empty()) {
        std::string error;
        if (!loadScript(options.script.string(), script, error)) {
            std::fprintf(stderr, "zoomaloo: %s\n", error.c_str());
            return 2;
        }
    }
    ScenarioRunner runner(std::move(script));

    const std::uint64_t seed =
        options.seed ? *options.seed : (options.headless ? kHeadlessSeed : clockSeed());
    engine::seedGlobalRandom(seed);
    engine::Random random(seed);

    engine::Settings settings(dataDir);
    runner.applyStartupStoreEdits(settings);
    if (!options.server.empty()) settings.setString(kServerKey, options.server);

    engine::World world;
    // Systems in frame order: physics steps, then animation, tweens, the UI's layout, audio and
    // input's end-of-frame reset; the App adds rendering last.
    world.addSystem<engine::PhysicsWorld>();
    world.addSystem<engine::AnimationSystem>();
    engine::TweenSystem::of(world);
    auto& ui = world.addSystem<engine::UISystem>(world);
    engine::AudioSystem::Options audioOptions;
    audioOptions.silent = options.headless;
    auto& audio = world.addSystem<engine::AudioSystem>(world, audioOptions);
    auto& input = world.addSystem<engine::Input>(world);

    engine::AppOptions appOptions;
    appOptions.headless = options.headless;
    appOptions.forceSoftware = options.software;
    appOptions.fullscreen = options.fullscreen;
    appOptions.device = options.device;
    appOptions.artManifest = assetsDir() / "art" / "manifest.json";
    appOptions.dataDir = dataDir;
    // Headless frames are drawn only for screenshots: simulation runs at full speed.
    appOptions.drawHeadless = false;
    engine::App app(world, appOptions);
    if (!app.init()) {
        std::fprintf(stderr, "zoomaloo: cannot start (see the log above)\n");
        return 1;
    }
    ui.attach(app.renderSystem());
    ui.attachInput(input);
    ui.setScreenSize(app.screen().width, app.screen().height);
    if (!options.font.empty()) ui.setFontFiles(options.font.string());
    engine::connectInput(input, app);

    engine::Vibration vibration(world);
    app.addEventListener([&vibration](const SDL_Event& e) { return vibration.handleEvent(e); });
    std::unique_ptr<engine::InspectorOverlay> inspector;
    if (!options.headless) {
        engine::FontSearch search;
        search.overridePath = options.font;
        inspector = std::make_unique<engine::InspectorOverlay>(world, app.renderSystem(),
                                                               engine::findFont(search));
        app.addEventListener([&](const SDL_Event& e) { return inspector->handleEvent(e); });
    }
    FrameGrabber grabber(app);

    engine::provideService(world, &settings);
    engine::provideService(world, &random);
    engine::provideService(world, &input);
    engine::provideService(world, &audio);
    engine::provideService(world, &vibration);

    const auto sounds = loadSynthesisedSounds(audio.clips(), assetsDir() / "sounds");
    spdlog::info("app: {} sound clips rendered{}", sounds.clips,
                 sounds.failed ? fmt::format(", {} failed", sounds.failed) : std::string{});

    std::string firstScene, menuScene;
    if (!options.demo && gameAvailable()) {
        firstScene = wireGame(world, settings, [&app] {
            const engine::Screen& s = app.screen();
            return ScreenSize{s.width, s.height, s.dpi};
        });
        menuScene = gameMenuScene();
    }
    registerDemoScene(world);
    if (firstScene.empty()) {
        if (!options.demo) spdlog::info("app: this build has no game scenes; running the demo");
        firstScene = menuScene = kDemoScene;
    }

    std::unique_ptr<Recorder> recorder;
    if (!options.record.empty()) recorder = std::make_unique<Recorder>(world, input);

    if (!world.scenes().loadImmediately(firstScene)) {
        std::fprintf(stderr, "zoomaloo: cannot load the scene %s\n", firstScene.c_str());
        return 1;
    }

    ScenarioRunner::Context ctx;
    ctx.world = &world;
    ctx.settings = &settings;
    ctx.input = &input;
    ctx.recorder = recorder.get();
    ctx.frameStep = appOptions.headlessFrameStep;
    ctx.screenshot = [&grabber](const std::string& path) { return grabber.save(path); };

    // A headless run without an end time stops after the script's last command; a window
    // runs until closed.
    std::optional<double> until = options.until;
    const bool stopAtScriptEnd = options.headless && !until;
    if (stopAtScriptEnd && !runner.pending())
        spdlog::warn("app: headless without --until or a script: running until the game quits");

    bool ready = false;
    int exitCode = 0;
    for (;;) {
        if (recorder) {
            recorder->absorbInput();
            recorder->beforeFrame();
        }
        const double now = world.time().unscaledTime();
        if (until && now + 0.5 * ctx.frameStep >= *until) break;
        const auto outcome = runner.beforeFrame(ctx);
        if (outcome == ScenarioRunner::Outcome::Failed) {
            std::fprintf(stderr, "zoomaloo: %s\n", runner.error().c_str());
            spdlog::error("app: {}", runner.error());
            exitCode = runner.exitCode();
            break;
        }
        if (outcome == ScenarioRunner::Outcome::Quit) break;
        if (stopAtScriptEnd && !runner.pending() && runner.lastTime() > 0 &&
            now + 0.5 * ctx.frameStep >= runner.lastTime())
            break;
        if (!app.runFrame()) break;
        if (!ready && interactive(world, menuScene)) {
            ready = true;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - started)
                                .count();
            spdlog::info("ready in {} ms", ms);
        }
    }

    if (exitCode == 0 && !options.dump.empty()) {
        std::string error;
        if (!writeDump(makeDump(world, settings), options.dump, error)) {
            std::fprintf(stderr, "zoomaloo: %s\n", error.c_str());
            exitCode = 1;
        }
    }
    if (recorder) {
        recorder->finish();
        std::string error;
        if (!recorder->write(options.record, seed, error)) {
            std::fprintf(stderr, "zoomaloo: %s\n", error.c_str());
            if (exitCode == 0) exitCode = 1;
        }
    }
    settings.flush();
    // Objects hold textures of the App's renderer: they go while it still exists.
    clearWorld(world);
    return exitCode;
}

}  // namespace app
