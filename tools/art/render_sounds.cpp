// Renders every recipe named in assets/sounds/manifest.json to WAV files, for listening and for
// checking levels with sox. Not part of the game build; build by hand:
//   g++ -std=c++20 -O2 -I. tools/art/render_sounds.cpp engine/audio/synth/*.cpp
//     + $(pkg-config --cflags --libs spdlog fmt) -o /tmp/render_sounds
//   /tmp/render_sounds assets/sounds /tmp/zoo_wavs
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/audio/synth/recipe_parser.h"
#include "engine/audio/synth/sound_manifest.h"
#include "engine/audio/synth/wav.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <sounds dir> <output dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path in = argv[1];
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    const auto start = std::chrono::steady_clock::now();
    const engine::synth::SoundBank bank = engine::synth::renderManifest(in);
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    const engine::synth::ManifestResult manifest =
        engine::synth::loadManifest(in / "manifest.json");
    std::size_t written = 0;
    auto dump = [&](const std::vector<engine::synth::ClipEntry>& entries,
                    const std::vector<engine::synth::RenderedClipType>& rendered) {
        for (std::size_t i = 0; i < entries.size() && i < rendered.size(); ++i) {
            for (std::size_t c = 0; c < entries[i].files.size(); ++c) {
                auto name = std::filesystem::path(entries[i].files[c]).replace_extension(".wav");
                if (auto err = engine::synth::writeWav(rendered[i].clips[c], out / name);
                    !err.empty()) {
                    std::fprintf(stderr, "%s\n", err.c_str());
                } else {
                    ++written;
                }
            }
        }
    };
    dump(manifest.clips, bank.types);
    dump(manifest.extras, bank.extras);
    std::printf("rendered in %.1f ms, wrote %zu files, %zu errors\n", ms.count(), written,
                bank.errors.size());
    for (const auto& e : bank.errors)
        std::printf("  %s\n", e.c_str());
    return bank.errors.empty() ? 0 : 1;
}
