#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/renderer.h"

namespace engine::synth {

// One clip type of the game's sound table and the recipe files of its clips, in clip order.
struct ClipEntry {
    std::string type;                // the clip type's name, e.g. "cherryCollect"
    int value = 0;                   // its enumeration value
    std::vector<std::string> files;  // relative to the manifest's folder
};

struct ManifestResult {
    std::vector<ClipEntry> clips;
    std::vector<ClipEntry> extras;  // sounds beyond the clip types, by name (value -1)
    std::string error;              // empty on success

    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Parses {"clips": [{"type": "...", "value": n, "files": ["a.json", ...]}, ...],
//         "extras": [{"name": "...", "files": [...]}, ...]} ("extras" optional). Never throws.
[[nodiscard]] ManifestResult parseManifest(std::string_view json);
[[nodiscard]] ManifestResult loadManifest(const std::filesystem::path& path);

struct RenderedClipType {
    std::string type;
    int value = 0;
    std::vector<PcmBuffer> clips;    // same order as the files; a failed recipe leaves 0 frames
    std::vector<std::string> names;  // each clip's recipe file name without ".json" ("berry_2")
};

struct SoundBank {
    std::vector<RenderedClipType> types;
    std::vector<RenderedClipType> extras;
    std::vector<std::string> errors;  // one per file that failed, already logged
};

// Loads soundsDir/manifest.json and renders every recipe it names, spread over `threads` worker
// threads (0 = up to four, by the machine's cores; 1 = on the calling thread only). A missing or
// bad file is logged once and leaves a silent, empty clip in its place, so clip positions stay
// stable and the game plays on without that sound. The result does not depend on `threads`.
[[nodiscard]] SoundBank renderManifest(const std::filesystem::path& soundsDir, int threads = 0);

}  // namespace engine::synth
