#pragma once

// Where a sprite's paint lies once the game draws it: the opaque part of its SVG, at the world
// size and pivot the art manifest gives it. Tests compare colliders and triggers against it and
// read how high the figure stands in a view.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/assets.h"

namespace zoomaloo::testing {

// In world units about the sprite's pivot (x right, y up).
struct DrawnBox {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool loaded = false;

    [[nodiscard]] float width() const { return right - left; }
    [[nodiscard]] float height() const { return top - bottom; }
    // Moved by a local position and scaled by a local scale, as a child sprite draws it.
    [[nodiscard]] DrawnBox placed(float x, float y, float scale) const {
        return {x + left * scale, x + right * scale, y + bottom * scale, y + top * scale, loaded};
    }
};

struct ManifestEntry {
    float w = 0, h = 0, pivotX = 0.5f, pivotY = 0.5f;
    bool found = false;
};

inline ManifestEntry manifestEntry(const std::string& sprite) {
    // Read once: the file is data the tests never change.
    static const std::map<std::string, ManifestEntry> kEntries = [] {
        std::map<std::string, ManifestEntry> out;
        std::ifstream in(assetsDir() / "art" / "manifest.json");
        const nlohmann::json m = nlohmann::json::parse(in, nullptr, false);
        if (m.is_discarded() || !m.contains("sprites")) return out;
        for (const auto& e : m["sprites"]) {
            ManifestEntry entry;
            entry.w = e["size"][0].get<float>();
            entry.h = e["size"][1].get<float>();
            entry.pivotX = e["pivot"][0].get<float>();
            entry.pivotY = e["pivot"][1].get<float>();
            entry.found = true;
            out[e["name"].get<std::string>()] = entry;
        }
        return out;
    }();
    const auto it = kEntries.find(sprite);
    return it == kEntries.end() ? ManifestEntry{} : it->second;
}

// Pixels with more than a quarter opacity count as paint (the soft rims included); a higher
// `minAlpha` measures the solid picture alone, without its see-through light rim.
inline DrawnBox drawnBox(const std::string& sprite, int minAlpha = 64) {
    DrawnBox box;
    const ManifestEntry entry = manifestEntry(sprite);
    if (!entry.found) return box;
    const std::string file = (assetsDir() / "art" / (sprite + ".svg")).string();
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return box;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return box;
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] <= minAlpha) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    box.left = (static_cast<float>(x0) / w - entry.pivotX) * entry.w;
    box.right = (static_cast<float>(x1 + 1) / w - entry.pivotX) * entry.w;
    box.bottom = (static_cast<float>(s->h - 1 - y1) / h - entry.pivotY) * entry.h;
    box.top = (static_cast<float>(s->h - y0) / h - entry.pivotY) * entry.h;
    box.loaded = x1 >= 0;
    SDL_FreeSurface(s);
    return box;
}

// The game's view is 24 units high (half-height 12); on a 720-px screen a unit is 30 px.
inline float pixelsIn720View(float units) {
    return units * 720.0f / 24.0f;
}

}  // namespace zoomaloo::testing
