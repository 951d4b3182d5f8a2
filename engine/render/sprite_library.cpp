/*
 * Registers named pictures, turns them into pixels at the current density and packs them into
 * atlas textures that sprites point into. add() is the entry point for loadManifest() and
 * addDirectory(), and records a source beside its Sprite without packing it. get(), ensure() and
 * preload() send entries that are neither packed nor failed to pack(), which asks rasterise() for
 * the pixels, place() for a free cell, then uploads and fills in the Sprite. The packed and failed
 * flags decide whether work is done again: releaseAll() clears only the first, add() under the
 * same name clears both. An entry's index is shared by byName_, entries_ and Sprite::index, so
 * entries are replaced in place and not removed.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include <SDL_image.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr int kPadding = 2;  // between atlas cells, so filtering never bleeds a neighbour in

// Binary mode keeps the bytes exactly as stored, which both the image decoders and the cache hash
// depend on. On failure out is left untouched.
bool readFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = std::move(ss).str();
    return true;
}

// The result becomes part of the cache file names, so any change to this function orphans the
// rasters already on disk.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool isSvg(const std::filesystem::path& p) {
    return p.extension() == ".svg" || p.extension() == ".SVG";
}

// SVG text starts with markup (after an optional byte-order mark and white space); PNG and JPEG
// start with their binary signatures, which never begin with '<'.
bool looksLikeSvg(const std::string& bytes) {
    // Skips a UTF-8 byte-order mark if there is one. Shorter strings, even empty ones, simply
    // compare unequal here.
    std::size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i])))
        ++i;
    return i < bytes.size() && bytes[i] == '<';
}

// In-memory pictures have no extension to go by, so their content decides; files are judged by
// extension alone.
bool sourceIsSvg(const SpriteSource& source) {
    return source.bytes ? looksLikeSvg(*source.bytes) : isSvg(source.file);
}

bool sourceBytes(const SpriteSource& source, std::string& out) {
    if (source.bytes) {
        out = *source.bytes;
        // An empty in-memory picture counts as unreadable, so callers take their failure path
        // instead of handing it to a decoder.
        return !out.empty();
    }
    return readFile(source.file, out);
}

std::string describeSource(const SpriteSource& source) {
    return source.bytes ? fmt::format("{} bytes in memory", source.bytes->size())
                        : source.file.string();
}

// Takes ownership of s: the caller must use only the returned surface, which is s itself when the
// format already matches. Null passes through, so a loader's result can be given directly. A
// failed conversion also returns null, with s already freed.
SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// Stretches to exactly w×h without keeping proportions. Takes ownership of s like toRgba(), and
// returns null if the new surface cannot be created.
SDL_Surface* scaled(SDL_Surface* s, int w, int h) {
    if (!s || (s->w == w && s->h == h)) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        // With blending off, the blit copies alpha as it is. Blending onto the empty target would
        // alter the colours of half-transparent pixels.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(s, nullptr, out, nullptr);
    }
    SDL_FreeSurface(s);
    return out;
}

// Keeps the top-left w×h pixels and drops the rest. s must not be null and must be at least w×h;
// ownership passes in as with scaled().
SDL_Surface* cropped(SDL_Surface* s, int w, int h) {
    if (s->w == w && s->h == h) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect src{0, 0, w, h};
        SDL_BlitSurface(s, &src, out, nullptr);
    }
    SDL_FreeSurface(s);
    return out;
}

// Accepts [1, 2] or {"x": 1, "y": 2}. Any other shape, or a member that is not a number, gives the
// fallback as a whole, never half a pair.
Vec2 readPair(const nlohmann::json& j, Vec2 fallback) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() &&
        j["y"].is_number())
        return {j["x"].get<float>(), j["y"].get<float>()};
    return fallback;
}

// Looks only at the w×h picture inside the padding. The cell must be ARGB8888 and already hold the
// picture, since the test reads alpha from the top byte.
bool isOpaque(const SDL_Surface* cell, int w, int h) {
    const auto* px = static_cast<const Uint32*>(cell->pixels);
    // Pitch is in bytes and may exceed the visible width, so rows are stepped by pitch / 4 pixels
    // and not by the cell's width.
    const int pitch = cell->pitch / 4;
    for (int y = kPadding; y < kPadding + h; ++y)
        for (int x = kPadding; x < kPadding + w; ++x)
            if ((px[y * pitch + x] >> 24) != 0xFF) return false;  // ARGB8888: alpha on top
    return true;
}

// Copies the outermost rows and columns of the w×h picture at (kPadding, kPadding) outwards
// over the padding.
void extrudeEdges(SDL_Surface* cell, int w, int h) {
    auto* px = static_cast<Uint32*>(cell->pixels);
    const int pitch = cell->pitch / 4;
    // Columns first, for the picture's own rows. With w = 3 and a padding of 2 the cell is 7 wide:
    // columns 0 and 1 repeat column 2, and columns 5 and 6 repeat column 4.
    for (int y = kPadding; y < kPadding + h; ++y) {
        Uint32* row = px + y * pitch;
        for (int k = 0; k < kPadding; ++k) {
            row[k] = row[kPadding];
            row[kPadding + w + k] = row[kPadding + w - 1];
        }
    }
    // Rows second, copied at full cell width. They take the side padding filled above with them,
    // which is what fills the four corners; the other order would leave the corners empty.
    for (int k = 0; k < kPadding; ++k) {
        std::copy_n(px + kPadding * pitch, cell->w, px + k * pitch);
        std::copy_n(px + (kPadding + h - 1) * pitch, cell->w, px + (kPadding + h + k) * pitch);
    }
}

}  // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer, Options options)
    : renderer_(renderer), options_(std::move(options)) {
    SDL_assert(renderer && "SpriteLibrary needs a renderer");
    SDL_RendererInfo info{};
    // A reported width of 0 means the renderer states no limit, so the configured value stands.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
        options_.maxAtlasSize = std::min(options_.maxAtlasSize, info.max_texture_width);
    // The floor keeps maxAtlasSize - 2 * kPadding positive, which the clamp in pack() needs: at 64
    // the largest picture edge is 60.
    options_.maxAtlasSize = std::max(options_.maxAtlasSize, 64);

    // Allocated once and only refilled by makePlaceholder(), so references handed out by
    // placeholder() or get() survive a change of renderer.
    placeholder_ = std::make_unique<Sprite>();
    makePlaceholder();
}

void SpriteLibrary::makePlaceholder() {
    // Magenta with a dark checker: impossible to mistake for art.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        auto* px = static_cast<Uint32*>(s->pixels);
        const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
        const Uint32 dark = SDL_MapRGBA(s->format, 90, 0, 90, 255);
        // Squares of 8 pixels: (0, 0) gives 0 and is magenta, (8, 0) gives 1 and is dark, (8, 8)
        // gives 2 and is magenta again.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                px[y * (s->pitch / 4) + x] = ((x / 8 + y / 8) % 2) ? dark : magenta;
        placeholderTexture_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
    placeholder_->name = "<missing>";
    placeholder_->texture = placeholderTexture_;
    placeholder_->source = {0, 0, 16, 16};
    placeholder_->placeholder = true;
    if (placeholderTexture_) SDL_SetTextureBlendMode(placeholderTexture_, SDL_BLENDMODE_BLEND);
}

void SpriteLibrary::setRenderer(SDL_Renderer* renderer) {
    SDL_assert(renderer && "SpriteLibrary needs a renderer");
    // Must run while the old renderer still exists, because its textures are destroyed here. The
    // placeholder texture lives outside pages_, so it is destroyed separately and then rebuilt on
    // the new renderer.
    releaseAll();
    if (placeholderTexture_) SDL_DestroyTexture(placeholderTexture_);
    placeholderTexture_ = nullptr;
    renderer_ = renderer;
    makePlaceholder();
}

// Sprites, names and indices stay, so Sprite pointers held elsewhere remain valid and merely lose
// their texture until ensure(), get() or preload() packs them again. The failed flag is kept too:
// a picture that could not be loaded is not retried after a release.
void SpriteLibrary::releaseAll() {
    for (Page& p : pages_)
        SDL_DestroyTexture(p.texture);
    pages_.clear();
    for (Entry& e : entries_) {
        e.sprite->texture = nullptr;
        e.packed = false;
    }
    packed_ = 0;
}

// SDL textures belong to their renderer, so the library has to be destroyed before the renderer
// is.
SpriteLibrary::~SpriteLibrary() {
    for (Page& p : pages_)
        SDL_DestroyTexture(p.texture);
    if (placeholderTexture_) SDL_DestroyTexture(placeholderTexture_);
}

bool SpriteLibrary::loadManifest(const std::filesystem::path& manifest) {
    std::string text;
    if (!readFile(manifest, text)) {
        spdlog::error("sprites: cannot read manifest {}", manifest.string());
        return false;
    }
    // The false argument turns parse exceptions off; bad JSON comes back as a discarded value,
    // tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        spdlog::error("sprites: manifest {} is not a JSON object", manifest.string());
        return false;
    }
    const std::filesystem::path base = manifest.parent_path();
    // Shared by both layouts of "sprites". In an object the key is the default name and a "name"
    // member overrides it; in an array the key is empty, so each element must carry its own name.
    // A bad entry is skipped and loading goes on.
    auto addOne = [&](const std::string& key, const nlohmann::json& s) {
        if (!s.is_object()) return;
        SpriteSource src;
        src.name = s.value("name", key);
        const std::string file = s.value("file", s.value("path", std::string{}));
        if (src.name.empty() || file.empty()) {
            spdlog::error("sprites: manifest entry without name or file in {}", manifest.string());
            return;
        }
        src.file = base / file;
        // "size" is in world units. If "width" and "height" are both numbers they win over it: 250
        // by 100 pixels becomes 2.5 by 1 units. Without either the size stays zero and add()
        // measures the picture.
        if (s.contains("size")) src.size = readPair(s["size"], {0, 0});
        // Pixel sizes of the art, 100 px per world unit.
        if (s.contains("width") && s["width"].is_number() && s.contains("height") &&
            s["height"].is_number())
            src.size = {s["width"].get<float>() / 100.0f, s["height"].get<float>() / 100.0f};
        if (s.contains("pivot")) src.pivot = readPair(s["pivot"], src.pivot);
        if (s.contains("border") && s["border"].is_array() && s["border"].size() == 4) {
            for (int i = 0; i < 4; ++i)
                if (s["border"][i].is_number()) src.border[i] = s["border"][i].get<float>();
        }
        add(std::move(src));
    };
    if (j.contains("sprites")) {
        const auto& sprites = j["sprites"];
        if (sprites.is_array()) {
            for (const auto& s : sprites)
                addOne({}, s);
        } else if (sprites.is_object()) {
            for (auto it = sprites.begin(); it != sprites.end(); ++it)
                addOne(it.key(), it.value());
        }
    }
    if (j.contains("animations")) {
        // An animation is either a bare list of frame names, which keeps the default rate, or an
        // object with "frames" and an optional "fps" or "frameRate". A bare list inside an array
        // has no name and is dropped. A repeated name replaces the earlier animation.
        auto addAnim = [&](const std::string& key, const nlohmann::json& a) {
            Animation anim;
            const nlohmann::json* frames = &a;
            if (a.is_object()) {
                anim.frameRate = a.value("fps", a.value("frameRate", 12.0f));
                // The const operator[] used next requires the key to exist, so this check must
                // come first.
                if (!a.contains("frames")) return;
                frames = &a["frames"];
            }
            if (!frames->is_array()) return;
            for (const auto& f : *frames)
                if (f.is_string()) anim.frames.push_back(f.get<std::string>());
            const std::string name = a.is_object() ? a.value("name", key) : key;
            if (!name.empty() && !anim.frames.empty()) animations_[name] = std::move(anim);
        };
        const auto& anims = j["animations"];
        if (anims.is_array()) {
            for (const auto& a : anims)
                addAnim({}, a);
        } else if (anims.is_object()) {
            for (auto it = anims.begin(); it != anims.end(); ++it)
                addAnim(it.key(), it.value());
        }
    }
    return true;
}

void SpriteLibrary::addDirectory(const std::filesystem::path& root) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto& p = it->path();
        if (it->is_regular_file() && (isSvg(p) || p.extension() == ".png")) files.push_back(p);
    }
    if (ec) spdlog::error("sprites: cannot list {}: {}", root.string(), ec.message());
    // Directory order is unspecified; sorting makes indices repeatable and settles name clashes.
    // run.png and run.svg both become "run", and the .svg, added later, replaces the .png.
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        SpriteSource src;
        // The name uses forward slashes on every platform: tiles/grass.png below root becomes
        // "tiles/grass".
        src.name = std::filesystem::relative(p, root).replace_extension().generic_string();
        src.file = p;
        add(std::move(src));
    }
}

void SpriteLibrary::add(SpriteSource source) {
    SDL_assert(!source.name.empty() && "a sprite needs a name");
    // One missing dimension discards both, so the picture's proportions are kept. The decode here
    // is only for measuring; the pixels are thrown away and pack() decodes again.
    if (source.size.x <= 0 || source.size.y <= 0) {
        // No size given: the art's own size, 100 px per unit (read once, here).
        std::string bytes;
        SDL_Surface* natural = nullptr;
        if (sourceBytes(source, bytes)) {
            // The stream reads straight from bytes without copying, so bytes must outlive it. The
            // loaders below leave it open, hence the explicit close.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            natural = sourceIsSvg(source) ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
            SDL_RWclose(rw);
        }
        if (natural) {
            source.size = {natural->w / 100.0f, natural->h / 100.0f};
            SDL_FreeSurface(natural);
        } else {
            source.size = {1, 1};
        }
    }
    std::size_t index = 0;
    if (auto it = byName_.find(source.name); it != byName_.end()) {
        index = it->second;
        // The Sprite object and its index are reused, so pointers from find() or get() now show
        // the new picture. The count is adjusted before the flag is cleared, and clearing failed
        // gives the new source a fresh attempt.
        Entry& e = entries_[index];
        if (e.packed) --packed_;
        e.source = std::move(source);
        e.packed = e.failed = false;
        e.sprite->texture = nullptr;  // its old cell is abandoned until the next release
    } else {
        index = entries_.size();
        // sprites_ and entries_ grow together, so one index fits both. The name is copied to the
        // Sprite and the map before source is moved into the entry.
        Sprite& s = sprites_.emplace_back();
        s.name = source.name;
        s.index = index;
        s.owner = this;
        byName_.emplace(source.name, index);
        entries_.push_back({std::move(source), &s});
    }
    // Looked up again here because push_back may have moved the entries.
    Entry& e = entries_[index];
    e.sprite->size = e.source.size;
    e.sprite->pivot = e.source.pivot;
    std::copy(std::begin(e.source.border), std::end(e.source.border), e.sprite->border);
}

const Sprite* SpriteLibrary::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : entries_[it->second].sprite;
}

const Sprite& SpriteLibrary::get(std::string_view name) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        Entry& e = entries_[it->second];
        if (!e.packed && !e.failed) pack(e);
        return *e.sprite;  // undecodable: texture null, drawn as the placeholder
    }
    // SpriteRenderer asks again on each resolve while it holds a placeholder, so without this set
    // an unknown name would flood the log. The name is looked up first, so one added later is
    // found normally.
    if (!reportedMissing_.contains(name)) {
        reportedMissing_.emplace(name);
        spdlog::error("sprites: no sprite named '{}'", name);
    }
    return *placeholder_;
}

void SpriteLibrary::ensure(const Sprite& sprite) {
    if (sprite.placeholder || sprite.index >= entries_.size()) return;
    Entry& e = entries_[sprite.index];
    // The address check rejects a Sprite from another library whose index happens to be in range
    // here.
    if (e.sprite == &sprite && !e.packed && !e.failed) pack(e);
}

void SpriteLibrary::preload(std::string_view prefix) {
    // pack() adds no entries, so the references stay valid during the loop, and a failure marks
    // just that entry and moves on.
    for (Entry& e : entries_)
        if (!e.packed && !e.failed && e.source.name.starts_with(prefix)) pack(e);
}

// The pointer refers into the map and survives new animations being added, but loading another
// manifest that lists the same name replaces the frames behind it.
const std::vector<std::string>* SpriteLibrary::animation(std::string_view name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second.frames;
}

float SpriteLibrary::animationFrameRate(std::string_view name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? 0.0f : it->second.frameRate;
}

void SpriteLibrary::setPixelsPerUnit(float pixelsPerUnit) {
    SDL_assert(pixelsPerUnit > 0 && "pixels per unit must be positive");
    // Ignoring differences below 0.001 lets a caller set the same density repeatedly without
    // throwing the atlases away.
    if (std::abs(pixelsPerUnit - options_.pixelsPerUnit) < 1e-3f) return;
    options_.pixelsPerUnit = pixelsPerUnit;
    releaseAll();
}

// Returns an RGBA32 surface of exactly width×height that the caller must free, or null after a
// read or decode error. The disk cache is tried first, and only a miss decodes the source.
SDL_Surface* SpriteLibrary::rasterise(const Entry& entry, int width, int height) {
    std::string bytes;
    if (!sourceBytes(entry.source, bytes)) {
        spdlog::error("sprites: cannot read {} for '{}'", describeSource(entry.source),
                      entry.source.name);
        return nullptr;
    }
    std::filesystem::path cached;
    if (!options_.cacheDir.empty()) {
        // The key covers content and pixel size, not the name: edited art or a new density picks
        // another file, and identical pictures share one.
        cached = options_.cacheDir / fmt::format("{:016x}_{}x{}.png", fnv1a(bytes), width, height);
        std::error_code ec;
        if (std::filesystem::exists(cached, ec)) {
            // A cached file that does not decode or has the wrong size is no error; control falls
            // through to the source, and the file is then written anew.
            if (SDL_Surface* s = toRgba(IMG_Load(cached.string().c_str()));
                s && s->w == width && s->h == height) {
                ++cacheHits_;
                return s;
            } else if (s) {
                SDL_FreeSurface(s);
            }
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = nullptr;
    const bool svg = sourceIsSvg(entry.source);
    if (svg) {
        s = IMG_LoadSizedSVG_RW(rw, width, height);
    } else {
        s = IMG_Load_RW(rw, 0);
    }
    SDL_RWclose(rw);
    if (!s) {
        spdlog::error("sprites: cannot decode {} for '{}': {}", describeSource(entry.source),
                      entry.source.name, IMG_GetError());
        return nullptr;
    }
    s = toRgba(s);
    // The SVG loader rounds its surface up, which can add an empty last row or column: crop
    // those instead of squeezing them in (a squeezed-in transparent edge shows as a seam
    // between tiles).
    if (s && svg && s->w >= width && s->h >= height && s->w <= width + 2 && s->h <= height + 2)
        s = cropped(s, width, height);
    // PNG and JPEG decode at their own size and get the requested one here. For a request of
    // 100×50, an SVG surface of 101×50 was cropped above and passes unchanged, while one of 140×50
    // is resampled.
    s = scaled(s, width, height);
    if (!s) return nullptr;
    ++rasterised_;
    if (!cached.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.cacheDir, ec);
        // Written under a temporary name and then renamed, so an interrupted write cannot leave
        // half a PNG under the name the lookup trusts. A failed write costs only the cache entry;
        // the surface is still returned.
        const auto tmp = std::filesystem::path(cached).concat(".tmp");
        if (IMG_SavePNG(s, tmp.string().c_str()) == 0) {
            std::filesystem::rename(tmp, cached, ec);
        } else {
            spdlog::warn("sprites: cannot write cache {}: {}", cached.string(), IMG_GetError());
        }
    }
    return s;
}

// w and h include the padding. On success page, x and y name the cell's top-left corner; page is
// an index because pages_ may reallocate. On failure no page is added and the outputs are
// unchanged.
bool SpriteLibrary::place(int w, int h, std::size_t& page, int& x, int& y) {
    // With an edge of 1024, a cell over 512 in either direction gets its own texture. Smaller
    // cells therefore always fit an empty shared page.
    const int edge = std::min(options_.pageSize, options_.maxAtlasSize);
    // Big art (backdrops) gets a texture of its own instead of wasting a shared page.
    if (w > edge / 2 || h > edge / 2) {
        Page p;
        p.width = w;
        p.height = h;
        p.dedicated = true;
        p.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!p.texture) return false;
        pages_.push_back(p);
        page = pages_.size() - 1;
        x = y = 0;
        return true;
    }
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (p.dedicated) continue;
        // Cells go left to right on a shelf as tall as its tallest cell. On a 1024 page, 300×100
        // lands at (0, 0) and 400×80 at (300, 0); another 400 wide would reach 1100, so it starts
        // a new shelf at (0, 100).
        if (p.x + w > p.width) {  // next shelf
            p.x = 0;
            p.y += p.shelf;
            p.shelf = 0;
        }
        if (p.y + h > p.height) continue;
        page = i;
        x = p.x;
        y = p.y;
        p.x += w;
        p.shelf = std::max(p.shelf, h);
        return true;
    }
    Page p;
    p.width = p.height = edge;
    p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  edge, edge);
    if (!p.texture) return false;
    // The first cell takes the new page's origin, so the cursor starts just past it.
    p.x = w;
    p.shelf = h;
    pages_.push_back(p);
    page = pages_.size() - 1;
    x = y = 0;
    return true;
}

void SpriteLibrary::pack(Entry& e) {
    Sprite& sp = *e.sprite;
    const int maxEdge = options_.maxAtlasSize - 2 * kPadding;
    // Rounded up (less a hair for float noise), so a picture drawn 1:1 covers its whole
    // rectangle: pieces laid edge to edge overlap by under a pixel instead of leaving a gap.
    const auto pixels = [&](float units) {
        // At 100 pixels per unit, 2.5 units give 250 even if float noise makes the product
        // slightly larger, while 1.005 units give 101. The clamp keeps tiny sprites at one pixel
        // and oversized ones within a texture.
        return std::clamp(static_cast<int>(std::ceil(units * options_.pixelsPerUnit - 0.01f)), 1,
                          maxEdge);
    };
    const int w = pixels(sp.size.x);
    const int h = pixels(sp.size.y);
    SDL_Surface* picture = rasterise(e, w, h);
    if (!picture) {
        e.failed = true;  // logged by rasterise; drawn as the placeholder from now on
        return;
    }
    // The cell with a border repeating the picture's edge pixels, uploaded as one rectangle:
    // filtering at the edges reads the edge again rather than whatever the page held, so tiles
    // of a repeated strip meet without a seam.
    SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * kPadding, h + 2 * kPadding, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    std::size_t page = 0;
    int x = 0, y = 0;
    if (!cell || !place(cell->w, cell->h, page, x, y)) {
        spdlog::error("sprites: no atlas room for '{}' ({}x{}): {}", e.source.name, w, h,
                      SDL_GetError());
        if (cell) SDL_FreeSurface(cell);
        SDL_FreeSurface(picture);
        e.failed = true;
        return;
    }
    SDL_FillRect(cell, nullptr, 0);
    SDL_Rect inner{kPadding, kPadding, w, h};
    // Copies colour and alpha unchanged into the cell instead of blending. The blit also converts
    // to ARGB8888, the layout isOpaque() reads and the page textures use, so the upload needs no
    // conversion.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(picture, nullptr, cell, &inner);
    sp.opaque = isOpaque(cell, w, h);
    SDL_FreeSurface(picture);
    extrudeEdges(cell, w, h);
    Page& p = pages_[page];
    const SDL_Rect at{x, y, cell->w, cell->h};
    SDL_UpdateTexture(p.texture, &at, cell->pixels, cell->pitch);
    SDL_FreeSurface(cell);
    // place() leaves new textures at their default modes, so they are set here; repeating it on a
    // shared page changes nothing.
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    sp.texture = p.texture;
    // The source rectangle leaves out the padding, which is there only for the filter to sample.
    sp.source = {x + kPadding, y + kPadding, w, h};
    e.packed = true;
    ++packed_;
}

}  // namespace engine
