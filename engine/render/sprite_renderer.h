#pragma once

#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace engine {

struct Sprite;
class SpriteLibrary;

// Draws one named sprite at its object's transform: size = sprite size × world scale, rotation
// = world z rotation, placed by the sprite's pivot. When the object has an Animator playing
// frames, its current frame replaces the sprite each drawn frame; otherwise code switches the
// picture with setSprite(). An unknown name draws the magenta placeholder.
class SpriteRenderer : public Behaviour<SpriteRenderer, Renderer> {
  public:
    enum class DrawMode {
        Simple = 0,
        // Repeats the picture along x to cover `tiledWidth` world units (ground slabs).
        TiledHorizontal = 1,
    };

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) {}
    SpriteRenderer(const SpriteRenderer& other);

    [[nodiscard]] const std::string& sprite() const { return sprite_; }
    // Takes a view and copies into the kept name, so a caller switching between a few names
    // (a pose per frame) reuses its buffers rather than allocating.
    void setSprite(std::string_view name);
    [[nodiscard]] Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    [[nodiscard]] bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    [[nodiscard]] bool flipY() const { return flipY_; }
    void setFlipY(bool f) { flipY_ = f; }
    [[nodiscard]] DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode m) { drawMode_ = m; }
    [[nodiscard]] float tiledWidth() const { return tiledWidth_; }
    void setTiledWidth(float w) { tiledWidth_ = w; }

    // The resolved sprite (placeholder when missing; null before any library exists).
    [[nodiscard]] const Sprite* resolvedSprite() const;
    // Drawn size in world units (before rotation).
    [[nodiscard]] Vec2 size() const;

    void prepareFrame() override;
    [[nodiscard]] Bounds bounds() const override;
    void draw(RenderContext& context, const Camera& camera) override;
    void inspect(Inspector& inspector) override;

  private:
    std::string sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    float tiledWidth_ = 0;
    mutable const Sprite* cached_ = nullptr;
    mutable const SpriteLibrary* cachedFrom_ = nullptr;
};

}  // namespace engine
