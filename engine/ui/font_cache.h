#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/ui/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The UI's fonts by pixel size and style, opened on first use and kept. Bold uses the family's
// bold file when there is one (else a synthesised bold); italic is synthesised. Without a
// usable font file nothing textual draws, which is logged once.
class FontCache final : public TextMeasurer {
  public:
    // Empty paths: the game font (Quicksand), else DejaVu Sans, as findFont finds them.
    explicit FontCache(std::filesystem::path regular = {}, std::filesystem::path bold = {});
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache() override;

    [[nodiscard]] bool available() const { return !regular_.empty(); }
    [[nodiscard]] const std::filesystem::path& regularPath() const { return regular_; }
    // Null when no font opens.
    [[nodiscard]] TTF_Font* font(int pixelSize, bool bold, bool italic);

    [[nodiscard]] float measure(std::string_view utf8, bool bold, bool italic,
                                int pixelSize) override;
    [[nodiscard]] FontMetrics metrics(bool bold, bool italic, int pixelSize) override;

    // Draws the laid-out text runs into a new ARGB surface of the layout's size (the caller
    // frees it); `base` colours runs without a colour tag. Null when the layout is empty.
    [[nodiscard]] SDL_Surface* renderLayout(const RichText& text, const TextLayout& layout,
                                            Color base, bool baseBold, bool baseItalic);

    // The regular and bold files of the game font (bold empty when only one weight exists).
    static void findDefaultFonts(std::filesystem::path& regular, std::filesystem::path& bold);

  private:
    std::filesystem::path regular_;
    std::filesystem::path bold_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::string scratch_;  // NUL-terminated copies for SDL_ttf
    bool ttfInitialised_ = false;
    bool reported_ = false;
};

}  // namespace engine
