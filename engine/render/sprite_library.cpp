#include "engine/render/sprite_library.h"

#include <algorithm>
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

bool readFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = std::move(ss).str();
    return true;
}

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

SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

SDL_Surface* scaled(SDL_Surface* s, int w, int h) {
    if (!s || (s->w == w && s->h == h)) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(s, nullptr, out, nullptr);
    }
    SDL_FreeSurface(s);
    return out;
}

Vec2 readPair(const nlohmann::json& j, Vec2 fallback) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() &&
        j["y"].is_number())
        return {j["x"].get<float>(), j["y"].get<float>()};
    return fallback;
}

}  // namespace

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer, Options options)
    : renderer_(renderer), options_(std::move(options)) {
    SDL_assert(renderer && "SpriteLibrary needs a renderer");
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
        options_.maxAtlasSize = std::min(options_.maxAtlasSize, info.max_texture_width);
    options_.maxAtlasSize = std::max(options_.maxAtlasSize, 64);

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
    for (SDL_Texture* t : atlases_)
        SDL_DestroyTexture(t);
    atlases_.clear();
    if (placeholderTexture_) SDL_DestroyTexture(placeholderTexture_);
    placeholderTexture_ = nullptr;
    for (Entry& e : entries_) {
        e.sprite->texture = nullptr;
        e.packed = false;
    }
    renderer_ = renderer;
    makePlaceholder();
    dirty_ = !entries_.empty();
}

SpriteLibrary::~SpriteLibrary() {
    for (SDL_Texture* t : atlases_)
        SDL_DestroyTexture(t);
    if (placeholderTexture_) SDL_DestroyTexture(placeholderTexture_);
}

bool SpriteLibrary::loadManifest(const std::filesystem::path& manifest) {
    std::string text;
    if (!readFile(manifest, text)) {
        spdlog::error("sprites: cannot read manifest {}", manifest.string());
        return false;
    }
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        spdlog::error("sprites: manifest {} is not a JSON object", manifest.string());
        return false;
    }
    const std::filesystem::path base = manifest.parent_path();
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
        auto addAnim = [&](const std::string& key, const nlohmann::json& a) {
            Animation anim;
            const nlohmann::json* frames = &a;
            if (a.is_object()) {
                anim.frameRate = a.value("fps", a.value("frameRate", 12.0f));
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
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        SpriteSource src;
        src.name = std::filesystem::relative(p, root).replace_extension().generic_string();
        src.file = p;
        add(std::move(src));
    }
}

void SpriteLibrary::add(SpriteSource source) {
    SDL_assert(!source.name.empty() && "a sprite needs a name");
    if (auto it = byName_.find(source.name); it != byName_.end()) {
        Entry& e = entries_[it->second];
        e.source = std::move(source);
        e.packed = false;
    } else {
        Sprite& s = sprites_.emplace_back();
        s.name = source.name;
        byName_.emplace(source.name, entries_.size());
        entries_.push_back({std::move(source), &s, false});
    }
    dirty_ = true;
}

const Sprite* SpriteLibrary::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : entries_[it->second].sprite;
}

const Sprite& SpriteLibrary::get(std::string_view name) {
    if (const Sprite* s = find(name)) return *s;  // unbuilt or undecodable: drawn as placeholder
    if (!reportedMissing_.contains(name)) {
        reportedMissing_.emplace(name);
        spdlog::error("sprites: no sprite named '{}'", name);
    }
    return *placeholder_;
}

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
    if (std::abs(pixelsPerUnit - options_.pixelsPerUnit) < 1e-3f) return;
    options_.pixelsPerUnit = pixelsPerUnit;
    for (Entry& e : entries_)
        e.packed = false;
    dirty_ = true;
}

SDL_Surface* SpriteLibrary::rasterise(const Entry& entry, int width, int height) {
    std::string bytes;
    if (!readFile(entry.source.file, bytes)) {
        spdlog::error("sprites: cannot read {} for '{}'", entry.source.file.string(),
                      entry.source.name);
        return nullptr;
    }
    std::filesystem::path cached;
    if (!options_.cacheDir.empty()) {
        cached = options_.cacheDir / fmt::format("{:016x}_{}x{}.png", fnv1a(bytes), width, height);
        std::error_code ec;
        if (std::filesystem::exists(cached, ec)) {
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
    if (isSvg(entry.source.file)) {
        s = IMG_LoadSizedSVG_RW(rw, width, height);
    } else {
        s = IMG_Load_RW(rw, 0);
    }
    SDL_RWclose(rw);
    if (!s) {
        spdlog::error("sprites: cannot decode {} for '{}': {}", entry.source.file.string(),
                      entry.source.name, IMG_GetError());
        return nullptr;
    }
    s = scaled(toRgba(s), width, height);
    if (!s) return nullptr;
    ++rasterised_;
    if (!cached.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.cacheDir, ec);
        const auto tmp = std::filesystem::path(cached).concat(".tmp");
        if (IMG_SavePNG(s, tmp.string().c_str()) == 0) {
            std::filesystem::rename(tmp, cached, ec);
        } else {
            spdlog::warn("sprites: cannot write cache {}: {}", cached.string(), IMG_GetError());
        }
    }
    return s;
}

void SpriteLibrary::build() {
    if (!dirty_) return;
    repackAll();
    dirty_ = false;
}

void SpriteLibrary::repackAll() {
    cacheHits_ = rasterised_ = 0;
    struct Cell {
        Entry* entry;
        SDL_Surface* surface;
        int page = 0, x = 0, y = 0;
    };
    std::vector<Cell> cells;
    cells.reserve(entries_.size());
    const int maxEdge = options_.maxAtlasSize - 2 * kPadding;
    for (Entry& e : entries_) {
        e.packed = true;
        Sprite& sp = *e.sprite;
        sp.texture = nullptr;
        sp.pivot = e.source.pivot;
        std::copy(std::begin(e.source.border), std::end(e.source.border), sp.border);
        Vec2 size = e.source.size;
        if (size.x <= 0 || size.y <= 0) {
            // No size given: the art's own size, 100 px per unit.
            std::string bytes;
            SDL_Surface* natural = nullptr;
            if (readFile(e.source.file, bytes)) {
                SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
                natural = IMG_Load_RW(rw, 1);
            }
            if (!natural) {
                spdlog::error("sprites: cannot read {} for '{}'", e.source.file.string(),
                              e.source.name);
                continue;
            }
            size = {natural->w / 100.0f, natural->h / 100.0f};
            e.source.size = size;
            SDL_FreeSurface(natural);
        }
        sp.size = size;
        const int w =
            std::clamp(static_cast<int>(std::lround(size.x * options_.pixelsPerUnit)), 1, maxEdge);
        const int h =
            std::clamp(static_cast<int>(std::lround(size.y * options_.pixelsPerUnit)), 1, maxEdge);
        if (SDL_Surface* s = rasterise(e, w, h)) cells.push_back({&e, s});
    }

    for (SDL_Texture* t : atlases_)
        SDL_DestroyTexture(t);
    atlases_.clear();

    // Shelf packing, tallest first: rows of cells, a new page when a page is full.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.surface->h != b.surface->h ? a.surface->h > b.surface->h
                                            : a.entry->source.name < b.entry->source.name;
    });
    const int edge = options_.maxAtlasSize;
    std::vector<int> pageHeights;
    int page = 0, x = kPadding, y = kPadding, shelf = 0;
    pageHeights.push_back(0);
    for (Cell& c : cells) {
        const int w = c.surface->w, h = c.surface->h;
        if (x + w + kPadding > edge) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        if (y + h + kPadding > edge) {
            ++page;
            pageHeights.push_back(0);
            x = y = kPadding;
            shelf = 0;
        }
        c.page = page;
        c.x = x;
        c.y = y;
        x += w + kPadding;
        shelf = std::max(shelf, h);
        pageHeights[static_cast<std::size_t>(page)] =
            std::max(pageHeights[static_cast<std::size_t>(page)], y + h + kPadding);
    }
    if (cells.empty()) return;

    for (int p = 0; p <= page; ++p) {
        int pageWidth = 0;
        for (const Cell& c : cells)
            if (c.page == p) pageWidth = std::max(pageWidth, c.x + c.surface->w + kPadding);
        const int pageHeight = pageHeights[static_cast<std::size_t>(p)];
        // ARGB8888 is what the renderers and the headless target use natively: the software
        // blitter keeps to its fast alpha path when the formats match.
        SDL_Surface* atlas =
            SDL_CreateRGBSurfaceWithFormat(0, pageWidth, pageHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!atlas) {
            spdlog::error("sprites: cannot make a {}x{} atlas: {}", pageWidth, pageHeight,
                          SDL_GetError());
            continue;
        }
        SDL_FillRect(atlas, nullptr, 0);
        for (const Cell& c : cells) {
            if (c.page != p) continue;
            SDL_Rect dst{c.x, c.y, c.surface->w, c.surface->h};
            SDL_SetSurfaceBlendMode(c.surface, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(c.surface, nullptr, atlas, &dst);
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, atlas);
        SDL_FreeSurface(atlas);
        if (!texture) {
            spdlog::error("sprites: cannot upload atlas: {}", SDL_GetError());
            continue;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        atlases_.push_back(texture);
        for (const Cell& c : cells) {
            if (c.page != p) continue;
            c.entry->sprite->texture = texture;
            c.entry->sprite->source = {c.x, c.y, c.surface->w, c.surface->h};
        }
    }
    for (Cell& c : cells)
        SDL_FreeSurface(c.surface);
}

}  // namespace engine
