// The render demo: `zoo_render_demo` opens a window; `--headless --frames 300 --screenshot a.png`
// runs without a display. Prints the frame count, mean frame time and peak memory at the end.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include <CLI/CLI.hpp>

#include "engine/capture/image_codec.h"
#include "engine/capture/screen_capture.h"
#include "engine/core/world.h"
#include "engine/debug/inspector_overlay.h"
#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "engine/render/demo/render_demo.h"
#include "engine/render/font_finder.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

// Options are parsed first because App takes them in its constructor. The scene is built only
// after init() succeeds, then the overlay and screenshot hook are attached, and the frame loop
// runs until the app stops or the frame limit is reached.
int main(int argc, char** argv) {
    CLI::App cli{"Zoomaloo render demo"};
    engine::AppOptions options;
    options.title = "Zoomaloo render demo";
    options.worldViewSize = 6;  // the demo camera's view
    options.artManifest = std::filesystem::path(ZOO_SOURCE_DIR) / "assets/art/manifest.json";
    long frames = 0;
    std::string screenshot;
    // Counted from 1, so 120 means the 120th frame drawn by the loop.
    long screenshotFrame = 120;
    bool inspector = false;
    bool idle = false;
    std::string data;
    cli.add_flag("--headless", options.headless, "no window");
    cli.add_flag("--software", options.forceSoftware, "software renderer even with a GPU");
    cli.add_option("--device", options.device, "phone, tablet, tablet-xl, desktop");
    cli.add_option("--frames", frames, "quit after this many frames (0: run until closed)");
    cli.add_option("--screenshot", screenshot, "save a PNG or JPEG of a frame");
    cli.add_option("--screenshot-frame", screenshotFrame, "which frame to save");
    cli.add_option("--data-dir", data, "sprite cache goes under DIR/cache");
    cli.add_flag("--inspector", inspector, "start with the F1 inspector shown");
    cli.add_flag("--idle", idle, "a still scene (camera and one sprite), for idle CPU");
    // This macro returns from main by itself, on bad arguments and also for --help, so nothing
    // below runs in those cases.
    CLI11_PARSE(cli, argc, argv);
    // Assigned only when given, so that leaving out --data-dir keeps the default in AppOptions.
    if (!data.empty()) options.dataDir = data;

    // Taken after parsing: the start-up time covers App, the scene, the font search and the
    // overlay, but not the command line.
    const auto t0 = std::chrono::steady_clock::now();
    engine::World world;
    engine::App app(world, options);
    if (!app.init()) return 1;
    if (idle) {
        world.createObject("Main Camera").addComponent<engine::Camera>();
        world.createObject("Still").addComponent<engine::SpriteRenderer>(
            "characters/hoofling_00_idle");
    } else {
        engine::demo::buildRenderDemo(world);
    }
    engine::InspectorOverlay overlay(world, app.renderSystem(), engine::findFont());
    overlay.setVisible(inspector);
    app.addEventListener([&](const SDL_Event& e) { return overlay.handleEvent(e); });
    const double startup =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

    // Counts finished frames, and the hook below captures it by reference. While a frame is being
    // drawn it has not been incremented yet, so the current frame is frame + 1.
    long frame = 0;
    bool saved = false;
    app.renderSystem().addOverlay(2'000'000, [&](engine::RenderContext& ctx) {
        // With --frames 120 and the default screenshot frame, the last pass has frame = 119 and
        // matches before the loop ends. With --frames 100 it never matches, and the summary says
        // "no screenshot".
        if (saved || screenshot.empty() || frame + 1 != screenshotFrame) return;
        saved = true;
        if (auto image = engine::captureFrame(ctx.sdl())) engine::saveImage(*image, screenshot);
    });
    const auto start = std::chrono::steady_clock::now();
    // The call that returns false is not counted. A limit of 0 or below never breaks the loop.
    while (app.runFrame()) {
        ++frame;
        if (frames > 0 && frame >= frames) break;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // On Linux ru_maxrss is in kilobytes, hence the division by 1024 for megabytes.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // If the loop ends before completing a frame, the mean is printed as 0.0 instead of dividing
    // by zero.
    std::printf("start-up %.1f ms, %ld frames, %.2f ms per frame, peak memory %.1f MB, %s%s\n",
                startup, frame, frame ? ms / frame : 0.0, usage.ru_maxrss / 1024.0,
                app.softwareRenderer() ? "software" : "accelerated",
                screenshot.empty() ? "" : (saved ? ", screenshot saved" : ", no screenshot"));
    return 0;
}
