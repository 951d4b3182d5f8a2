// Frame time of drawing 2,000 sprites at 1920×1080: on SDL's software renderer into an
// off-screen target, and on a GPU renderer when one can be created (skipped otherwise).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/render/camera.h"
#include "engine/render/demo/render_demo.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// 2,000 sprites from the game's art scattered over the 12-unit view, some rotated.
void populate(engine::World& world, engine::SpriteLibrary& library, int count, int rotateEvery) {
    std::vector<std::string> names;
    // Sprite names come from the manifest's list; fall back to a placeholder name.
    for (const auto* n :
         {"obstacles/normal_Cactus", "obstacles/night_Gem", "characters/hoofling_00_run_1",
          "characters/hoofling_03_idle", "platforms/normal_platform_small", "enemies/boss_bee_1",
          "obstacles/snow_Snowman", "enemies/bullet"})
        if (library.find(n)) names.emplace_back(n);
    if (names.empty()) names.emplace_back("missing");
    engine::GameObject& cam = world.createObject("cam");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>().setOrthographicSize(12);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-21, 21), y(-12, 12), r(0, 360);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = world.createObject("s");
        o.transform().setPosition({x(rng), y(rng), 0});
        if (rotateEvery > 0 && i % rotateEvery == 0)
            o.transform().setLocalEulerAngles({0, 0, r(rng)});
        auto& s = o.addComponent<engine::SpriteRenderer>(names[i % names.size()]);
        s.setOrderInLayer(i % 7);
    }
}

void drawFrames(benchmark::State& state, SDL_Renderer* renderer, bool present) {
    engine::SpriteLibrary library(
        renderer, {.cacheDir = {}, .pixelsPerUnit = static_cast<float>(state.range(2))});
    library.loadManifest(std::filesystem::path(ZOO_SOURCE_DIR) / "assets/art/manifest.json");
    library.build();
    engine::RenderContext context(renderer, library);
    context.setPresents(present);
    engine::World world;
    auto& system = world.addSystem<engine::RenderSystem>(world, context);
    populate(world, library, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    world.step(1.0f / 60);
    for (auto _ : state) {
        system.drawFrame();
        SDL_RenderFlush(renderer);
    }
    state.counters["drawn"] = system.drawnLastFrame();
    system.setDrawing(false);
}

void BM_SpritesSoftware1080p(benchmark::State& state) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    drawFrames(state, renderer, false);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
// Args: sprite count, every n-th sprite rotated (0: none), raster pixels per unit (45 = the
// camera's, so sprites blit 1:1; 100 = scaled down while drawing).
BENCHMARK(BM_SpritesSoftware1080p)
    ->Args({2000, 4, 45})
    ->Args({2000, 0, 45})
    ->Args({2000, 0, 100})
    ->Args({500, 4, 45})
    ->Args({0, 0, 45})
    ->Unit(benchmark::kMillisecond);

void BM_SpritesGpu1080p(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video device");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (renderer) SDL_GetRendererInfo(renderer, &info);
    if (!renderer || (info.flags & SDL_RENDERER_SOFTWARE)) {
        state.SkipWithError("no GPU renderer here");
    } else {
        // Name the GL implementation too: a CPU rasteriser (llvmpipe) also reports itself as
        // accelerated.
        std::string label = info.name;
        using GetString = const unsigned char* (*)(unsigned);
        if (auto* glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* r = glGetString(0x1F01))  // GL_RENDERER
                label += std::string(" / ") + reinterpret_cast<const char*>(r);
        state.SetLabel(label);
        drawFrames(state, renderer, true);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SpritesGpu1080p)->Args({2000, 4, 45})->Unit(benchmark::kMillisecond);

}  // namespace

// A whole frame of the render demo (backdrops, tiled ground, ~40 sprites, particles, a trail)
// at 1280×720 through the headless App: simulation, drawing and the frame loop together.
void BM_DemoFrameSoftware720p(benchmark::State& state) {
    engine::World world;
    engine::AppOptions options;
    options.headless = true;
    options.worldViewSize = 6;
    options.artManifest = std::filesystem::path(ZOO_SOURCE_DIR) / "assets/art/manifest.json";
    engine::App app(world, options);
    if (!app.init()) {
        state.SkipWithError("no headless target");
        return;
    }
    engine::demo::buildRenderDemo(world);
    for (int i = 0; i < 60; ++i)  // every sprite rasterised, the fountain full
        app.runFrame();
    for (auto _ : state)
        app.runFrame();
    state.counters["drawn"] = app.renderSystem().drawnLastFrame();
}
BENCHMARK(BM_DemoFrameSoftware720p)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
