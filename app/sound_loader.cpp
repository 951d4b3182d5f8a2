#include "app/sound_loader.h"

#include <spdlog/spdlog.h>

#include "engine/audio/clip_library.h"
#include "engine/audio/synth/sound_manifest.h"

namespace app {

namespace {

void addAll(engine::ClipLibrary& library, const engine::synth::RenderedClipType& rendered,
            const engine::synth::ClipEntry& entry, SoundLoadReport& report) {
    for (std::size_t i = 0; i < rendered.clips.size() && i < entry.files.size(); ++i) {
        const auto& pcm = rendered.clips[i];
        if (pcm.frames() == 0) {
            ++report.failed;
            continue;
        }
        const std::string name = std::filesystem::path(entry.files[i]).stem().string();
        if (library.addPcm(name, pcm.samples, pcm.sampleRate, pcm.channels)) ++report.clips;
    }
}

}  // namespace

SoundLoadReport loadSynthesisedSounds(engine::ClipLibrary& library,
                                      const std::filesystem::path& soundsDir) {
    SoundLoadReport report;
    const auto manifest = engine::synth::loadManifest(soundsDir / "manifest.json");
    if (!manifest.ok()) {
        spdlog::error("app: sounds not loaded: {}", manifest.error);
        return report;
    }
    const auto bank = engine::synth::renderManifest(soundsDir);
    // The bank lists clip types and extras in manifest order.
    for (std::size_t t = 0; t < bank.types.size() && t < manifest.clips.size(); ++t)
        addAll(library, bank.types[t], manifest.clips[t], report);
    for (std::size_t t = 0; t < bank.extras.size() && t < manifest.extras.size(); ++t)
        addAll(library, bank.extras[t], manifest.extras[t], report);
    return report;
}

}  // namespace app
