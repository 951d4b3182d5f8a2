#pragma once

#include <span>
#include <vector>

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteLibrary;

[[nodiscard]] inline SDL_Color toSdlColor(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Drawing helpers over one SDL renderer, in output pixels (origin top-left, y down). Shared by
// the world renderers, the UI and the debug overlay; everything blends with straight alpha.
class RenderContext {
  public:
    RenderContext(SDL_Renderer* renderer, SpriteLibrary& sprites);
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    [[nodiscard]] SDL_Renderer* sdl() const { return renderer_; }
    // Switches to another renderer (a recreated headless target).
    void setRenderer(SDL_Renderer* renderer);
    [[nodiscard]] SpriteLibrary& sprites() const { return *sprites_; }
    // The library world renderers draw from: rasterised at the world camera's density, so that
    // sprites blit 1:1 (the same as sprites() unless the application set one).
    [[nodiscard]] SpriteLibrary& worldSprites() const {
        return worldSprites_ ? *worldSprites_ : *sprites_;
    }
    void setWorldSprites(SpriteLibrary* library) { worldSprites_ = library; }
    // Output size in pixels (the drawable size on high-DPI screens).
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Re-reads the output size from the renderer (after a resize).
    void refreshOutputSize();
    // Whether a frame is shown on a window at the end (false: kept in an off-screen target).
    [[nodiscard]] bool presents() const { return presents_; }
    void setPresents(bool presents) { presents_ = presents; }

    void clear(Color color);
    void present();

    // The sprite stretched over `dst`, rotated clockwise on screen by `degrees` about `pivot`
    // (pixels from dst's top-left; null: its centre), tinted by `tint` (alpha fades it).
    void drawSprite(const Sprite& sprite, const SDL_FRect& dst, float degrees = 0,
                    const SDL_FPoint* pivot = nullptr, bool flipX = false, bool flipY = false,
                    Color tint = Color::white());
    // Centre and size in pixels.
    void drawSprite(const Sprite& sprite, Vec2 centre, Vec2 size, float degrees = 0,
                    bool flipX = false, bool flipY = false, Color tint = Color::white());
    // A part of the sprite: `part` in fractions of the sprite (0,0 top-left to 1,1), for
    // nine-slicing and filled images.
    void drawSpritePart(const Sprite& sprite, const SDL_FRect& part, const SDL_FRect& dst,
                        Color tint = Color::white());
    // A texture the caller owns (text, video frames); null src: the whole texture.
    void drawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                     Color tint = Color::white(), float degrees = 0);

    void fillRect(const SDL_FRect& rect, Color color);
    void drawRect(const SDL_FRect& rect, Color color);
    // A line `width` pixels wide (1: a hairline).
    void drawLine(Vec2 a, Vec2 b, Color color, float width = 1);
    // Triangles through SDL_RenderGeometry; null texture: flat-coloured.
    void drawGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices = {});

    // Clipping in output pixels; null clears it.
    void setClipRect(const SDL_Rect* rect);
    [[nodiscard]] bool clipped() const { return clipped_; }

    // Scratch buffers reused from frame to frame so batched drawing does not allocate.
    [[nodiscard]] std::vector<SDL_Vertex>& scratchVertices() { return scratchVertices_; }
    [[nodiscard]] std::vector<int>& scratchIndices() { return scratchIndices_; }

    // Frame statistics (draw calls since the last clear).
    [[nodiscard]] int drawCalls() const { return drawCalls_; }

  private:
    void applyTint(SDL_Texture* texture, Color tint);

    SDL_Renderer* renderer_;
    SpriteLibrary* sprites_;
    SpriteLibrary* worldSprites_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool presents_ = true;
    bool clipped_ = false;
    int drawCalls_ = 0;
    std::vector<SDL_Vertex> scratchVertices_;
    std::vector<int> scratchIndices_;
};

}  // namespace engine
