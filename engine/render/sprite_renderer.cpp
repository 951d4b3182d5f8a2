#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/inspect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"

namespace engine {

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Behaviour(other),
      sprite_(other.sprite_),
      color_(other.color_),
      flipX_(other.flipX_),
      flipY_(other.flipY_),
      drawMode_(other.drawMode_),
      tiledWidth_(other.tiledWidth_) {}

void SpriteRenderer::setSprite(std::string_view name) {
    if (name == sprite_) return;
    sprite_.assign(name);
    cached_ = nullptr;
}

void SpriteRenderer::prepareFrame() {
    // Looked up each frame rather than cached: an animator may be added or destroyed any time.
    if (const auto* animator = getComponent<Animator>();
        animator && animator->isActiveAndEnabled()) {
        const std::string_view frame = animator->currentSprite();
        if (!frame.empty() && frame != sprite_) {
            sprite_.assign(frame);  // keeps its capacity: no allocation once warmed up
            cached_ = nullptr;
        }
    }
}

const Sprite* SpriteRenderer::resolvedSprite() const {
    auto* system = world().system<RenderSystem>();
    if (!system) return nullptr;
    SpriteLibrary& library = system->context().worldSprites();
    // A Sprite's address is stable, but a placeholder is re-resolved in case the name was added.
    if (cached_ && cachedFrom_ == &library && !cached_->placeholder) return cached_;
    cached_ = &library.get(sprite_);
    cachedFrom_ = &library;
    return cached_;
}

Vec2 SpriteRenderer::size() const {
    const Sprite* s = resolvedSprite();
    const Vec2 base = s && !s->placeholder ? s->size : Vec2{1, 1};
    const Vec3 scale = transform().lossyScale();
    float w = base.x * std::abs(scale.x);
    if (drawMode_ == DrawMode::TiledHorizontal && tiledWidth_ > 0)
        w = tiledWidth_ * std::abs(scale.x);
    return {w, base.y * std::abs(scale.y)};
}

Bounds SpriteRenderer::bounds() const {
    const Sprite* s = resolvedSprite();
    const Vec2 pivot = s ? s->pivot : Vec2{0.5f, 0.5f};
    const Vec2 sz = size();
    const Vec3 scale = transform().lossyScale();
    const bool fx = flipX_ != (scale.x < 0), fy = flipY_ != (scale.y < 0);
    const float px = fx ? 1 - pivot.x : pivot.x, py = fy ? 1 - pivot.y : pivot.y;
    // Corners relative to the pivot, rotated by the world z rotation.
    const float x0 = -px * sz.x, x1 = (1 - px) * sz.x;
    const float y0 = -py * sz.y, y1 = (1 - py) * sz.y;
    const float r = transform().rotationZ() * kDegToRad;
    const float c = std::cos(r), sn = std::sin(r);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (float x : {x0, x1})
        for (float y : {y0, y1}) {
            const float rx = x * c - y * sn, ry = x * sn + y * c;
            minX = std::min(minX, rx);
            maxX = std::max(maxX, rx);
            minY = std::min(minY, ry);
            maxY = std::max(maxY, ry);
        }
    const Vec3 p = transform().position();
    return Bounds::fromMinMax({p.x + minX, p.y + minY, p.z}, {p.x + maxX, p.y + maxY, p.z});
}

void SpriteRenderer::draw(RenderContext& context, const Camera& camera) {
    const Sprite* s = resolvedSprite();
    if (!s || color_.a <= 0) return;
    const float ppu = camera.pixelsPerUnit();
    const Vec3 scale = transform().lossyScale();
    const bool fx = flipX_ != (scale.x < 0), fy = flipY_ != (scale.y < 0);
    const Vec2 pivot = s->pivot;
    const float px = fx ? 1 - pivot.x : pivot.x, py = fy ? 1 - pivot.y : pivot.y;
    const Vec2 sz = size();
    const Vec3 at = camera.worldToScreenPoint(transform().position());
    const float wpx = sz.x * ppu, hpx = sz.y * ppu;
    // The exact rectangle's edges, each rounded to a whole pixel on its own: two pictures that
    // meet in the world share the rounded edge and meet on screen, whatever the density.
    const float exactLeft = at.x - px * wpx;
    const float left = std::round(exactLeft), right = std::round(at.x + (1 - px) * wpx);
    const float top = std::round(at.y - (1 - py) * hpx), bottom = std::round(at.y + py * hpx);
    // Within a pixel of the raster size a picture is drawn 1:1: the fast unscaled blit on the
    // software renderer and the sharpest picture everywhere. The atlas rounds rasters up, so
    // a 1:1 picture reaches at least to its rounded right edge (where the next one starts).
    const auto src = [s](float exact, int raster, float snapped) {
        return std::abs(exact - static_cast<float>(raster)) < 1.0f ? static_cast<float>(raster)
                                                                   : snapped;
    };
    const float h = src(hpx, s->source.h, bottom - top);

    if (drawMode_ == DrawMode::TiledHorizontal && tiledWidth_ > 0 && !s->placeholder) {
        // Whole tiles from the left, each placed at its own rounded edge, the last one cropped
        // at the slab's right edge; rotation is not applied here.
        const float tile = s->size.x * std::abs(scale.x) * ppu;
        if (tile <= 0.5f) return;
        const float screenRight = static_cast<float>(context.width());
        // Long slabs: start at the first tile on screen.
        const int first = std::max(0, static_cast<int>(std::floor(-exactLeft / tile)) - 1);
        for (int k = first;; ++k) {
            const float x0 = std::round(exactLeft + static_cast<float>(k) * tile);
            if (x0 >= right || x0 > screenRight) break;
            const float next = std::round(exactLeft + static_cast<float>(k + 1) * tile);
            const float full = src(tile, s->source.w, next - x0);
            const float w = std::min(full, right - x0);
            if (w <= 0) continue;  // a tile under a pixel wide at this edge
            if (x0 + w < 0) continue;
            const float frac = w / full;
            const SDL_FRect part{fx ? 1 - frac : 0, 0, frac, 1};
            context.drawSpritePart(*s, part, {x0, top, w, h}, color_);
        }
        return;
    }
    const SDL_FRect dst{left, top, src(wpx, s->source.w, right - left), h};
    const SDL_FPoint centre{px * dst.w, (1 - py) * dst.h};
    context.drawSprite(*s, dst, -transform().rotationZ(), &centre, fx, fy, color_);
}

void SpriteRenderer::inspect(Inspector& inspector) {
    Renderer::inspect(inspector);
    inspector.field("sprite", sprite_);
    inspector.field("color", color_);
    inspector.field("flipX", flipX_);
    inspector.field("flipY", flipY_);
    inspector.field("drawMode", drawMode_);
    inspector.field("tiledWidth", tiledWidth_);
    if (inspector.wantsOperations())
        inspector.op("setSprite", [this](const std::string& name) { setSprite(name); });
}

}  // namespace engine
