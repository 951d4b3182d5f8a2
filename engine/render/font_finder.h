#pragma once

#include <filesystem>
#include <vector>

namespace engine {

// Where to look for the game's font. The override wins when it names a readable file.
struct FontSearch {
    std::filesystem::path overridePath;
    std::vector<std::filesystem::path> roots{"/usr/share/fonts/truetype",
                                             "/usr/share/fonts/opentype", "/usr/share/fonts"};
    bool bold = true;
};

// The rounded game font (Quicksand, Bold preferred), else DejaVu Sans; empty when none exists
// (the caller then draws no text and logs it once).
[[nodiscard]] std::filesystem::path findFont(const FontSearch& search = {});

}  // namespace engine
