/*
 * Hands rendered PCM clips from a sound bank to the clip library, taking either a finished bank or
 * one rendered on the spot from a sounds directory.
 */
#include "engine/audio/synth_clips.h"

#include "engine/audio/clip_library.h"
#include "engine/audio/synth/sound_manifest.h"

namespace engine {

int addSoundBank(ClipLibrary& library, const synth::SoundBank& bank) {
    int added = 0;
    for (const auto* list : {&bank.types, &bank.extras}) {
        for (const synth::RenderedClipType& type : *list) {
            // Clips and names pair up by index, so the shorter list sets the end: 3 clips with 2
            // names give at most 2 entries.
            for (std::size_t i = 0; i < type.clips.size() && i < type.names.size(); ++i) {
                const synth::PcmBuffer& pcm = type.clips[i];
                if (pcm.samples.empty()) continue;
                if (library.addPcm(type.names[i], pcm.samples, pcm.sampleRate, pcm.channels))
                    ++added;
            }
        }
    }
    return added;
}

int loadSoundRecipes(ClipLibrary& library, const std::filesystem::path& soundsDir, int threads) {
    return addSoundBank(library, synth::renderManifest(soundsDir, threads));
}

}  // namespace engine
