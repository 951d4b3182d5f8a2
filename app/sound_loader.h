#pragma once

#include <filesystem>

namespace engine {
class ClipLibrary;
}

namespace app {

struct SoundLoadReport {
    int clips = 0;   // clips added to the library
    int failed = 0;  // recipes that did not render (logged by the synthesiser)
};

// Renders every recipe of soundsDir/manifest.json and adds each to `library` under its recipe
// file's stem ("jump.json" → "jump"). A missing manifest is logged and loads nothing: the game
// then plays silently.
SoundLoadReport loadSynthesisedSounds(engine::ClipLibrary& library,
                                      const std::filesystem::path& soundsDir);

}  // namespace app
