#pragma once

#include <string>

#include <SDL.h>

#include "engine/core/math.h"

namespace engine {

class SpriteLibrary;

// One named picture in an atlas texture. Sizes are in world units (100 art pixels = 1 unit);
// the atlas holds it rasterised at the library's current pixels-per-unit. A Sprite's address
// stays valid for the library's lifetime, even when the atlases are rebuilt at another size.
struct Sprite {
    std::string name;
    SDL_Texture* texture = nullptr;  // null until the library is built
    SDL_Rect source{};               // in the atlas texture, pixels
    Vec2 size{1, 1};                 // world units
    Vec2 pivot{0.5f, 0.5f};          // fraction of the size from the bottom-left corner, y up
    // Nine-slice borders in world units (left, bottom, right, top); zero: not sliced.
    float border[4] = {0, 0, 0, 0};
    bool placeholder = false;        // the magenta stand-in for a missing picture
    bool opaque = false;             // no transparent pixel: may be copied without blending
    SpriteLibrary* owner = nullptr;  // the library that rasterises it
    std::size_t index = 0;           // the library's own entry number
};

}  // namespace engine
