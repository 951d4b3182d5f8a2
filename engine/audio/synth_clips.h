#pragma once

#include <filesystem>

namespace engine {

class ClipLibrary;
namespace synth {
struct SoundBank;
}

// Adds every rendered clip of the bank to the library under its recipe name ("berry_2");
// empty clips (recipes that failed, already logged) are skipped. Returns how many were added.
int addSoundBank(ClipLibrary& library, const synth::SoundBank& bank);

// Renders soundsDir/manifest.json with the synthesiser and adds the clips (see addSoundBank).
int loadSoundRecipes(ClipLibrary& library, const std::filesystem::path& soundsDir, int threads = 0);

}  // namespace engine
