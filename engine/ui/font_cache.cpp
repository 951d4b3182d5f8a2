/*
 * Opens SDL_ttf fonts on demand, keeps them by size and style, and uses them both to measure text
 * for layout and to draw a finished layout into one surface. Measuring, metrics and drawing all
 * get their font through font(), so requests with the same size and style share one TTF_Font. An
 * empty regular_ means the cache cannot be used: the constructor leaves it set only once SDL_ttf
 * has started, and font() then answers null without touching the library. scratch_ is shared by
 * measuring and drawing and holds only the string in hand.
 */
#include "engine/ui/font_cache.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/render/font_finder.h"
#include "engine/render/render_context.h"

namespace engine {

void FontCache::findDefaultFonts(std::filesystem::path& regular, std::filesystem::path& bold) {
    FontSearch search;
    search.bold = false;
    regular = findFont(search);
    search.bold = true;
    bold = findFont(search);
    // Only one weight installed: bold is synthesised from it.
    if (bold == regular) bold.clear();
}

FontCache::FontCache(std::filesystem::path regular, std::filesystem::path bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {
    // The search fills in both paths, so a bold path given without a regular one is replaced as
    // well.
    if (regular_.empty()) findDefaultFonts(regular_, bold_);
    if (regular_.empty()) {
        spdlog::error("ui: no font found (install fonts-quicksand or fonts-dejavu-core)");
        return;
    }
    // TTF_Init counts its callers, so each cache starts and stops its own share.
    if (TTF_Init() != 0) {
        spdlog::error("ui: cannot start the font renderer: {}", TTF_GetError());
        // With the path gone available() turns false and font() returns early, so SDL_ttf is not
        // called while it is not running.
        regular_.clear();
        return;
    }
    // Set only after a successful start, so the destructor's TTF_Quit matches exactly one
    // TTF_Init.
    ttfInitialised_ = true;
    scratch_.reserve(256);
}

FontCache::~FontCache() {
    // Null entries are remembered failures. Open fonts have to be closed before TTF_Quit shuts the
    // library down.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (ttfInitialised_) TTF_Quit();
}

TTF_Font* FontCache::font(int pixelSize, bool bold, bool italic) {
    if (regular_.empty()) return nullptr;
    // The upper bound also protects the key: sizes stay below bit 16, where the style flags begin.
    // Size 24 in bold gives 24 + 65536 = 65560, and italic adds another 131072.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const int key = pixelSize | (bold ? 1 << 16 : 0) | (italic ? 1 << 17 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // The key holds the weight asked for, not the file used, so a synthesised bold never shares an
    // entry with the regular face.
    const bool boldFile = bold && !bold_.empty();
    const std::filesystem::path& path = boldFile ? bold_ : regular_;
    TTF_Font* f = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (!f) {
        if (!reported_) spdlog::error("ui: cannot open font {}: {}", path.string(), TTF_GetError());
        reported_ = true;
    } else {
        int style = TTF_STYLE_NORMAL;
        if (bold && !boldFile) style |= TTF_STYLE_BOLD;
        if (italic) style |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(f, style);
    }
    fonts_.emplace(key, f);  // a failure is remembered too, so it is not retried every frame
    return f;
}

// Width in pixels on one line; 0 without a font, for empty text or when SDL_ttf reports an error.
float FontCache::measure(std::string_view utf8, bool bold, bool italic, int pixelSize) {
    TTF_Font* f = font(pixelSize, bold, italic);
    if (!f || utf8.empty()) return 0;
    // A string_view need not end in NUL, which the C call relies on.
    scratch_.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

FontMetrics FontCache::metrics(bool bold, bool italic, int pixelSize) {
    TTF_Font* f = font(pixelSize, bold, italic);
    if (!f) {
        // Estimated metrics keep line heights sensible without a font: size 20 gives ascent 16,
        // descent 4 and line height 24.
        const float p = static_cast<float>(pixelSize);
        return {p * 0.8f, p * 0.2f, p * 1.2f};
    }
    // SDL_ttf gives the descent as a negative number below the baseline; FontMetrics takes it as a
    // positive depth, as the estimate above does.
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

SDL_Surface* FontCache::renderLayout(const RichText& text, const TextLayout& layout, Color base,
                                     bool baseBold, bool baseItalic) {
    // Rounded up so that a fractional size keeps its last pixel: 100.2 becomes 101. Whatever lies
    // past the 8192 cap is clipped by the blit.
    const int w = std::clamp(static_cast<int>(std::ceil(layout.width)), 0, 8192);
    const int h = std::clamp(static_cast<int>(std::ceil(layout.height)), 0, 8192);
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    // Zero is fully transparent, so only glyph pixels carry alpha.
    SDL_FillRect(target, nullptr, 0);
    for (const LaidPiece& p : layout.pieces) {
        if (p.sprite || p.length == 0) continue;
        const RichRun& r = text.runs[p.run];
        const bool bold = r.style.bold || baseBold, italic = r.style.italic || baseItalic;
        TTF_Font* f = font(p.pixelSize, bold, italic);
        if (!f) continue;
        scratch_.assign(std::string_view(text.text).substr(p.start, p.length));
        // Pieces made of blanks only draw nothing.
        if (scratch_.find_first_not_of(" \t") == std::string::npos) continue;
        // Alpha is applied when drawing; the colour is baked in.
        Color c = r.style.hasColor ? r.style.color : base;
        // Only a colour tag's own alpha is baked in; the alpha of `base` is left out, or it would
        // count twice once the surface is drawn with it.
        const float runAlpha = r.style.hasColor ? r.style.color.a : 1.0f;
        SDL_Color sc = toSdlColor(c.withAlpha(1));
        SDL_Surface* piece = TTF_RenderUTF8_Blended(f, scratch_.c_str(), sc);
        if (!piece) continue;
        // The glyphs are rendered opaque and faded here: a tag alpha of 0.5 becomes a modulation
        // of 127.
        if (runAlpha < 1.0f) SDL_SetSurfaceAlphaMod(piece, static_cast<Uint8>(runAlpha * 255));
        const LaidLine& line = layout.lines[static_cast<std::size_t>(p.line)];
        // Pieces of different sizes share the line's baseline. With a line top of 10 and ascent of
        // 20, a font of ascent 12 starts at y 18 and one of ascent 20 at y 10.
        SDL_Rect dst{static_cast<int>(std::lround(p.x)),
                     static_cast<int>(std::lround(line.top + line.ascent -
                                                  static_cast<float>(TTF_FontAscent(f)))),
                     piece->w, piece->h};
        // Copy, not blend: pieces do not overlap and blending onto the clear surface would
        // darken the glyph edges.
        SDL_SetSurfaceBlendMode(piece, runAlpha < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_BlitSurface(piece, nullptr, target, &dst);
        SDL_FreeSurface(piece);
    }
    return target;
}

}  // namespace engine
