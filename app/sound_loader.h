#pragma once

#include <filesystem>

namespace engine {
class ClipLibrary;
}

namespace app {

struct SoundLoadReport {
    int clips = 0;        // clips added to the library
    int failed = 0;       // recipes that did not render (logged by the synthesiser)
    bool cached = false;  // read back from the cache instead of rendered
};

// Renders every recipe of soundsDir/manifest.json and adds each to `library` under its recipe
// file's stem ("jump.json" → "jump"). With a cache folder, the rendered clips are kept there as
// WAV files keyed by the recipes' bytes and this program's build, so the next start reads them
// back instead of rendering. A missing manifest is logged and loads nothing: the game then
// plays silently.
SoundLoadReport loadSynthesisedSounds(engine::ClipLibrary& library,
                                      const std::filesystem::path& soundsDir,
                                      const std::filesystem::path& cacheDir = {});

}  // namespace app
