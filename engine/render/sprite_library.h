#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "engine/render/sprite.h"

namespace engine {

// Where one sprite's picture comes from: a file, or bytes in memory (a downloaded picture: PNG,
// JPEG or SVG, told apart by their content). A zero size takes the picture's own size / 100.
struct SpriteSource {
    std::string name;                          // "characters/hoofling_03_run_1"
    std::filesystem::path file;                // .svg or .png
    std::shared_ptr<const std::string> bytes;  // set: used instead of `file`
    Vec2 size{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    float border[4] = {0, 0, 0, 0};
};

// Named sprites rasterised from SVG (or PNG) at the pixel density the screen needs and packed
// into atlas pages. A sprite is rasterised when it is first drawn (or asked for by get() or
// preload()), so memory holds only the art in use. Rasters are cached on disk keyed by file hash
// and pixel size, so a second start only decodes small PNGs. A missing name draws as a magenta
// placeholder and logs one error line per name; nothing here throws or aborts on bad files.
class SpriteLibrary {
  public:
    struct Options {
        std::filesystem::path cacheDir;  // empty: no disk cache
        float pixelsPerUnit = 100;       // raster density; 100 = the art's own pixels
        int maxAtlasSize = 2048;         // largest texture edge (clamped to the renderer's)
        int pageSize = 1024;             // edge of a shared atlas page; bigger art gets its own
    };

    SpriteLibrary(SDL_Renderer* renderer, Options options);
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;
    ~SpriteLibrary();

    // Moves to another renderer: the old one's textures are freed (before it goes); sprites
    // are rasterised again as they are drawn.
    void setRenderer(SDL_Renderer* renderer);

    // Reads assets/art/manifest.json style lists; file paths are relative to the manifest's
    // folder. Returns false (and logs) when the file is unreadable or malformed.
    bool loadManifest(const std::filesystem::path& manifest);
    // Every .svg and .png below `root`, named by relative path without extension.
    void addDirectory(const std::filesystem::path& root);
    void add(SpriteSource source);

    // Rasterises now every sprite whose name starts with `prefix` (all for an empty prefix),
    // e.g. a scene's art before its first frame, so that nothing is decoded mid-run.
    void preload(std::string_view prefix = {});
    // Everything (tests and tools).
    void build() { preload({}); }
    // Puts the sprite into an atlas if it is not yet (a no-op for the placeholder or a
    // picture that failed to load).
    void ensure(const Sprite& sprite);
    // Frees every atlas; sprites come back as they are drawn (a scene change).
    void releaseAll();
    // Re-rasterises at a new density (a resize to a much bigger screen), lazily.
    void setPixelsPerUnit(float pixelsPerUnit);
    [[nodiscard]] float pixelsPerUnit() const { return options_.pixelsPerUnit; }

    // Null when the name is unknown. The sprite may not be rasterised yet (texture null).
    [[nodiscard]] const Sprite* find(std::string_view name) const;
    // The sprite, rasterised, or the placeholder (logging the missing name once).
    [[nodiscard]] const Sprite& get(std::string_view name);
    [[nodiscard]] const Sprite& placeholder() const { return *placeholder_; }
    // Frame names of an animation listed in the manifest (null when unknown).
    [[nodiscard]] const std::vector<std::string>* animation(std::string_view name) const;
    [[nodiscard]] float animationFrameRate(std::string_view name) const;

    [[nodiscard]] std::size_t size() const { return sprites_.size(); }
    [[nodiscard]] std::size_t atlasCount() const { return pages_.size(); }
    [[nodiscard]] SDL_Texture* atlas(std::size_t i) const { return pages_[i].texture; }
    // Sprites currently rasterised into atlases.
    [[nodiscard]] std::size_t packedCount() const { return packed_; }
    // Pictures that came from the disk cache / were rasterised since the last resetCounters().
    [[nodiscard]] int cacheHits() const { return cacheHits_; }
    [[nodiscard]] int rasterised() const { return rasterised_; }
    void resetCounters() { cacheHits_ = rasterised_ = 0; }

  private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    struct Entry {
        SpriteSource source;
        Sprite* sprite;
        bool packed = false;
        bool failed = false;  // unreadable: drawn as the placeholder, not retried
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int x = 0, y = 0, shelf = 0;  // shelf packing cursor
        bool dedicated = false;
    };
    struct Animation {
        std::vector<std::string> frames;
        float frameRate = 12;
    };

    SDL_Surface* rasterise(const Entry& entry, int width, int height);
    void pack(Entry& entry);
    bool place(int w, int h, std::size_t& page, int& x, int& y);
    void makePlaceholder();

    SDL_Renderer* renderer_;
    Options options_;
    std::deque<Sprite> sprites_;  // stable addresses
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> byName_;
    std::unordered_map<std::string, Animation, StringHash, std::equal_to<>> animations_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> reportedMissing_;
    std::vector<Page> pages_;
    SDL_Texture* placeholderTexture_ = nullptr;
    std::unique_ptr<Sprite> placeholder_;
    std::size_t packed_ = 0;
    int cacheHits_ = 0;
    int rasterised_ = 0;
};

}  // namespace engine
