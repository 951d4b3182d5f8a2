// Start-up cost of the game's sounds: every recipe of assets/sounds rendered to PCM.
//   bench_engine_synth --benchmark_filter=RenderAll
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/synth/recipe_parser.h"
#include "engine/audio/synth/sound_manifest.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(ZOO_SOURCE_DIR) / "assets/sounds";

// Whole manifest, as the game does at start-up: parse + render, by worker-thread count.
void RenderAllClips(benchmark::State& state) {
    for (auto _ : state) {
        auto bank = engine::synth::renderManifest(kSounds, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(bank);
    }
}
BENCHMARK(RenderAllClips)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// One recipe, parsed once, rendered repeatedly.
void RenderOne(benchmark::State& state, const char* file) {
    const auto recipe = engine::synth::loadRecipe(kSounds / file);
    if (!recipe.ok()) {
        state.SkipWithError(recipe.error.c_str());
        return;
    }
    engine::synth::Renderer renderer;
    for (auto _ : state) {
        auto pcm = renderer.render(recipe.recipe);
        benchmark::DoNotOptimize(pcm);
    }
}
BENCHMARK_CAPTURE(RenderOne, jump, "jump.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RenderOne, level_up, "level_up.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RenderOne, music_normal, "music_normal.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderOne, music_halloween, "music_halloween.json")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderOne, music_christmas, "music_christmas.json")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
