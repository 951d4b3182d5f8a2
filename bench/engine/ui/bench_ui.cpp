// The UI's cost per frame: the demo screen (controls and a 50-row list) at 1920×1080 and
// 1280×720 on SDL's software renderer, layout alone, a text rewritten every frame, and rich-text
// parsing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "bench/support/alloc_counter.h"
#include "engine/core/headless_driver.h"
#include "engine/core/world.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/demo/ui_demo.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

struct Target {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<RenderContext> context;

    Target(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        sprites = std::make_unique<SpriteLibrary>(renderer, SpriteLibrary::Options{});
        const auto berry = std::filesystem::path(ZOO_SOURCE_DIR) / "assets/art/pickups/berry.svg";
        if (std::filesystem::exists(berry))
            sprites->add({"pickups/berry", berry, nullptr, {0.5f, 0.5f}});
        sprites->build();
        context = std::make_unique<RenderContext>(renderer, *sprites);
    }
    ~Target() {
        context.reset();
        sprites.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_UiDemoFrame(benchmark::State& state) {
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto world = std::make_unique<World>();
    auto& ui = world->addSystem<UISystem>(*world);
    demo::buildUiDemo(*world);
    HeadlessDriver driver(*world);
    // Five complete frames, drawing included, run before anything is counted, so first-time work
    // stays out of the figures.
    for (int i = 0; i < 5; ++i) {
        driver.step();
        ui.draw(*target.context);
    }
    long allocations = 0;
    for (auto _ : state) {
        // The counter is read at both ends of each pass and the differences are added up;
        // kAvgIterations later divides the sum by the number of iterations.
        const auto before = static_cast<long>(zoo_bench::allocationCount());
        driver.step();
        target.context->clear(Color::rgba8(20, 30, 60));
        ui.draw(*target.context);
        // SDL may queue draw commands. Flushing carries them out inside the timed pass, so the
        // painting itself is measured.
        SDL_RenderFlush(target.renderer);
        allocations += static_cast<long>(zoo_bench::allocationCount()) - before;
    }
    state.counters["graphics"] = static_cast<double>(ui.drawnLastFrame());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Destroys the world while the target's renderer still exists. The driver refers to this
    // world, so it must not be stepped after this.
    world.reset();
}
BENCHMARK(BM_UiDemoFrame)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond);

// The floor under the demo frame: clearing the target alone.
void BM_ClearOnly(benchmark::State& state) {
    // The same sizes, colour and flush as in the demo frame, so the two times can be subtracted to
    // get the share of the UI.
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        target.context->clear(Color::rgba8(20, 30, 60));
        SDL_RenderFlush(target.renderer);
    }
}
BENCHMARK(BM_ClearOnly)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond);

// Steps the demo screen without drawing it, so no Target is created.
void BM_UiDemoLayoutOnly(benchmark::State& state) {
    World world;
    auto& ui = world.addSystem<UISystem>(world);
    // No render context supplies a size here, so it is set by hand to match the larger drawn case.
    ui.setScreenSize(1920, 1080);
    demo::buildUiDemo(world);
    HeadlessDriver driver(world);
    driver.runFrames(5);
    long allocations = 0;
    for (auto _ : state) {
        const auto before = static_cast<long>(zoo_bench::allocationCount());
        driver.step();
        allocations += static_cast<long>(zoo_bench::allocationCount()) - before;
    }
    // Nothing is drawn in this benchmark, hence the count of graphics present and not of those
    // drawn.
    state.counters["graphics"] = static_cast<double>(ui.graphicCount());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiDemoLayoutOnly)->Unit(benchmark::kMicrosecond);

// A fan counter rewritten every frame: parse, lay out and rasterise one short text.
void BM_CountUpText(benchmark::State& state) {
    Target target(1920, 1080);
    auto world = std::make_unique<World>();
    auto& ui = world->addSystem<UISystem>(*world);
    GameObject& canvas = ui::makeCanvas(*world, "Canvas");
    Text& fans = ui::makeText(canvas, "Fans", "0", {{0.5f, 1}, {0, -60}, {600, 100}}, 64);
    HeadlessDriver driver(*world);
    std::string text;
    // One string is reused for every value; reserving up front keeps a formatted number of up to
    // 32 characters from making it grow while allocations are counted.
    text.reserve(32);
    std::int64_t n = 100000;
    for (int i = 0; i < 5; ++i) {
        // Adding 37 gives a different number each frame, so the label never receives the same text
        // twice. The warm-up ends at 100185 and the first timed value is 100222.
        formatN0(n += 37, text);
        fans.setText(text);
        driver.step();
        ui.draw(*target.context);
    }
    long allocations = 0;
    for (auto _ : state) {
        const auto before = static_cast<long>(zoo_bench::allocationCount());
        formatN0(n += 37, text);
        fans.setText(text);
        driver.step();
        ui.draw(*target.context);
        allocations += static_cast<long>(zoo_bench::allocationCount()) - before;
    }
    // A plain total, not divided by the iterations as allocs/frame is.
    state.counters["rebuilds"] = static_cast<double>(fans.textureBuilds());
    // Only operator new is counted; SDL's own buffers come from malloc.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    world.reset();
}
BENCHMARK(BM_CountUpText)->Unit(benchmark::kMicrosecond);

// The banner mixes a colour tag, a bold tag, a run of spaces and a sprite tag with a space before
// its index. The result object lives outside the loop and is passed in again on each pass.
void BM_RichTextParse(benchmark::State& state) {
    RichText out;
    const std::string banner =
        "Collect <color=#FFFF00>500</color> berries in <b>one</b> run    <sprite index= 0>";
    for (auto _ : state) {
        parseRichText(banner, out);
        benchmark::DoNotOptimize(out.runs.data());
    }
}
BENCHMARK(BM_RichTextParse);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
