// Counts heap allocations while a drawn scene runs: after warm-up our code allocates nothing per
// frame. SDL's software renderer allocates temporary surfaces inside scaled and flipped copies
// (GPU renderers do not); that count is recorded for the report, not asserted.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {
std::atomic<long> gAllocations{0};
std::atomic<long> gSdlAllocations{0};
std::atomic<bool> gCounting{false};

SDL_malloc_func gMalloc;
SDL_calloc_func gCalloc;
SDL_realloc_func gRealloc;
SDL_free_func gFree;
void* countMalloc(size_t n) {
    if (gCounting) ++gSdlAllocations;
    return gMalloc(n);
}
void* countCalloc(size_t n, size_t m) {
    if (gCounting) ++gSdlAllocations;
    return gCalloc(n, m);
}
void* countRealloc(void* p, size_t n) {
    if (gCounting) ++gSdlAllocations;
    return gRealloc(p, n);
}
}  // namespace

// GCC cannot see that this new and delete pair up through malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine::test {
namespace {

TEST_F(RenderFixture, SteadyFramesDoNotAllocate) {
    for (int i = 0; i < 40; ++i) {
        GameObject& o = world_.createObject("s");
        o.transform().setPosition({-4.5f + 0.25f * i, (i % 5) - 2.0f, 0});
        o.transform().setLocalEulerAngles({0, 0, i % 3 ? 0.0f : 25.0f});
        auto& s = o.addComponent<SpriteRenderer>(i % 2 ? "test/red" : "test/halves");
        s.setFlipX(i % 4 == 1);
        s.setColor({1, 1, 1, 0.8f});
        s.setOrderInLayer(i % 3);
    }
    GameObject& ground = world_.createObject("ground");
    auto& tiled = ground.addComponent<SpriteRenderer>("test/halves");
    tiled.setDrawMode(SpriteRenderer::DrawMode::TiledHorizontal);
    tiled.setTiledWidth(30);
    auto& ps = world_.createObject("fx").addComponent<ParticleSystem>();
    ps.setMaxParticles(300);
    ps.emissionRate = 200;
    ps.startSpeedMax = 3;
    ps.sprite = "test/red";
    auto& line = world_.createObject("line").addComponent<LineRenderer>();
    std::vector<Vec3> points(32);
    int overlayCalls = 0;
    system_->addOverlay(5, [&](RenderContext& ctx) {
        ++overlayCalls;
        ctx.fillRect({0, 0, 5, 5}, Color::white());
    });
    auto frameWork = [&](int f) {
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = {-4 + 0.25f * i, std::sin(0.1f * (f + i)), 0};
        line.setPositions(points);
        camera_->transform().setPosition({0.01f * f, 0});
        driver_.step();
    };
    for (int f = 0; f < 120; ++f)  // warm-up: pools fill, atlases and SDL's queues grow
        frameWork(f);
    // The hooks forward to SDL's own functions, so memory from before stays freeable.
    SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
    SDL_SetMemoryFunctions(countMalloc, countCalloc, countRealloc, gFree);
    gAllocations = 0;
    gSdlAllocations = 0;
    gCounting = true;
    for (int f = 120; f < 240; ++f)
        frameWork(f);
    gCounting = false;
    SDL_SetMemoryFunctions(gMalloc, gCalloc, gRealloc, gFree);
    EXPECT_EQ(gAllocations.load(), 0);
    RecordProperty("sdl_software_allocations_per_frame",
                   static_cast<int>(gSdlAllocations.load() / 120));
    EXPECT_GT(ps.particleCount(), 100);
    EXPECT_EQ(overlayCalls, 240);
}

}  // namespace
}  // namespace engine::test
