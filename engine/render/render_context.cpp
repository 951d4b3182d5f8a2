/*
 * Turns sprite, texture, shape and triangle requests into SDL renderer calls and counts them.
 * Sprites are resolved first: one without a texture asks its owner for it and otherwise falls back
 * to the placeholder. Then drawing splits by angle into a textured quad, a plain copy or a rotated
 * copy. Plain sprite copies are trimmed to the output size kept by refreshOutputSize, unless a
 * clip rectangle is set. Tint and blend mode are state on the SDL texture, so drawing code sets
 * them before a copy and restores the blend mode after an opaque one. A frame runs from clear,
 * which resets the draw count, to present.
 */
#include "engine/render/render_context.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/sprite_library.h"

namespace engine {

namespace {

// SDL's software renderer scales a picture that reaches past the target's edge into a temporary
// surface of its whole size before blitting it: every frame, for a backdrop larger than the
// view, with the allocation and all the off-screen pixels. A scaled copy is therefore cut to the
// target first, the source in proportion (to the nearest source pixel, so the cut edge may sit
// up to half a source pixel off: it lies on the target's border, where nothing meets it).
// Unscaled copies are left to SDL, whose plain blit clips exactly. False: nothing on screen.
bool cutScaledCopyToTarget(SDL_Rect& src, SDL_FRect& dst, int width, int height) {
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return false;
    // Less than half a pixel of difference counts as unscaled: a 64-pixel source drawn 64.3 wide
    // is left to SDL.
    const bool scaled = std::abs(static_cast<float>(src.w) - dst.w) >= 0.5f ||
                        std::abs(static_cast<float>(src.h) - dst.h) >= 0.5f;
    // A zero output size means SDL could not report it, so there is nothing to cut against and the
    // copy goes through whole.
    if (!scaled || width <= 0 || height <= 0) return true;
    const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
    const float x1 = std::min(dst.x + dst.w, static_cast<float>(width));
    const float y1 = std::min(dst.y + dst.h, static_cast<float>(height));
    // Empty when the destination lies outside the target or merely touches its edge.
    if (x1 <= x0 || y1 <= y0) return false;
    // Exact comparison works here because untouched edges come from the same expressions; a
    // picture wholly inside keeps its rectangles unrounded.
    if (x0 == dst.x && y0 == dst.y && x1 == dst.x + dst.w && y1 == dst.y + dst.h) return true;
    const float sx = static_cast<float>(src.w) / dst.w, sy = static_cast<float>(src.h) / dst.h;
    // Example: a source 100 wide drawn 200 wide at x = -50 has sx = 0.5. The 50 hidden pixels give
    // u0 = 25 and the right edge gives u1 = 100, so 75 source pixels fill the 150 visible ones.
    const int u0 = static_cast<int>(std::lround((x0 - dst.x) * sx));
    // At least one source pixel is kept under strong magnification: with 4 pixels drawn 400 wide,
    // a visible slice from 100 to 120 rounds to 1 and 1, and u1 becomes 2.
    const int u1 = std::max(u0 + 1, static_cast<int>(std::lround((x1 - dst.x) * sx)));
    const int v0 = static_cast<int>(std::lround((y0 - dst.y) * sy));
    const int v1 = std::max(v0 + 1, static_cast<int>(std::lround((y1 - dst.y) * sy)));
    // The offsets are relative to the incoming source rectangle, which may sit anywhere in an
    // atlas, so they are added to its origin and limited by its size.
    src = {src.x + u0, src.y + v0, std::min(u1, src.w) - u0, std::min(v1, src.h) - v0};
    dst = {x0, y0, x1 - x0, y1 - y0};
    return src.w > 0 && src.h > 0;
}

}  // namespace

// The library is kept by pointer and must outlive the context. The draw blend mode set here
// governs fills and lines; textures carry their own.
RenderContext::RenderContext(SDL_Renderer* renderer, SpriteLibrary& sprites)
    : renderer_(renderer), sprites_(&sprites) {
    SDL_assert(renderer && "RenderContext needs a renderer");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    refreshOutputSize();
    // Room for 1024 quads at four vertices and six indices each; larger batches still grow the
    // vectors.
    scratchVertices_.reserve(4096);
    scratchIndices_.reserve(6144);
}

// Blend mode and clipping live in the SDL renderer, so the new one is given the blend mode and the
// clip flag starts afresh. The sprite libraries are not touched here, and SDL textures work only
// with the renderer that created them.
void RenderContext::setRenderer(SDL_Renderer* renderer) {
    SDL_assert(renderer && "RenderContext needs a renderer");
    renderer_ = renderer;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    clipped_ = false;
    refreshOutputSize();
}

void RenderContext::refreshOutputSize() {
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) width_ = height_ = 0;
}

void RenderContext::clear(Color color) {
    const SDL_Color c = toSdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    drawCalls_ = 0;
}

void RenderContext::present() {
    if (presents_) SDL_RenderPresent(renderer_);
}

// The modulation stays on the texture after the call, and sprites sharing an atlas share it, so it
// has to be set before each copy, even for white.
void RenderContext::applyTint(SDL_Texture* texture, Color tint) {
    const SDL_Color c = toSdlColor(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

void RenderContext::drawSprite(const Sprite& sprite, const SDL_FRect& dst, float degrees,
                               const SDL_FPoint* pivot, bool flipX, bool flipY, Color tint) {
    if (!sprite.texture && sprite.owner) sprite.owner->ensure(sprite);  // first use
    SDL_Texture* texture = sprite.texture ? sprite.texture : sprites_->placeholder().texture;
    if (!texture || tint.a <= 0.0f) return;
    // The source rectangle must come from the same sprite as the texture, or the placeholder would
    // be cut with another picture's coordinates.
    const SDL_Rect* src = sprite.texture ? &sprite.source : &sprites_->placeholder().source;
    // Distance past the last right angle, ignoring sign: -45 gives 45, while 450 gives 0 and takes
    // the copy path. The small tolerance absorbs float error around multiples of 90.
    const float quarter = std::fmod(std::abs(degrees), 90.0f);
    if (quarter > 0.01f && quarter < 89.99f) {
        // A textured quad: the software renderer's rotated copy builds a temporary surface per
        // call, the triangle path does not, and GPUs take either. Right angles go through the
        // copy below: SDL 2.26 turns an axis-aligned textured quad into a plain copy and loses
        // its rotation.
        int tw = 1, th = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // Texture coordinates are fractions of the whole texture: a source at x = 64, 32 wide, in
        // a 256-pixel atlas runs from 0.25 to 0.375. Swapping the two ends mirrors the picture
        // without moving the corners.
        float u0 = static_cast<float>(src->x) / tw, u1 = static_cast<float>(src->x + src->w) / tw;
        float v0 = static_cast<float>(src->y) / th, v1 = static_cast<float>(src->y + src->h) / th;
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
        const float px = pivot ? pivot->x : dst.w * 0.5f, py = pivot ? pivot->y : dst.h * 0.5f;
        const float ox = dst.x + px, oy = dst.y + py;
        const float r = degrees * kDegToRad, c = std::cos(r), sn = std::sin(r);
        auto corner = [&](float x, float y) {
            // Clockwise on screen (y down), like SDL_RenderCopyEx.
            const float dx = x - px, dy = y - py;
            return SDL_FPoint{ox + dx * c - dy * sn, oy + dx * sn + dy * c};
        };
        const SDL_Color col = toSdlColor(tint);
        const SDL_Vertex v[4] = {{corner(0, 0), col, {u0, v0}},
                                 {corner(dst.w, 0), col, {u1, v0}},
                                 {corner(0, dst.h), col, {u0, v1}},
                                 {corner(dst.w, dst.h), col, {u1, v1}}};
        // Both triangles share the diagonal between corners 1 and 2, top right and bottom left.
        static constexpr int kQuad[6] = {0, 1, 2, 2, 1, 3};
        // The tint travels in the vertex colours here, so the modulation left by an earlier copy
        // is put back to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderGeometry(renderer_, texture, v, 4, kQuad, 6);
        ++drawCalls_;
        return;
    }
    applyTint(texture, tint);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Trimming assumes an upright, unmirrored picture, since it maps destination edges straight to
    // source edges; flipped or turned sprites go to SDL whole.
    if (flip == 0 && degrees == 0) {
        // Copies are trimmed because the sprite's own rectangle has to stay intact for the next
        // draw.
        SDL_Rect cutSrc = *src;
        SDL_FRect cutDst = dst;
        if (!clipped_ && !cutScaledCopyToTarget(cutSrc, cutDst, width_, height_)) return;
        // Opaque art (skies, backdrops) is copied without blending: several times faster on
        // the software renderer, and the same picture.
        const bool copy = sprite.opaque && tint.a >= 1.0f;
        if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, texture, &cutSrc, &cutDst);
        // Blending must come back on at once: other sprites in the same atlas may have transparent
        // pixels.
        if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderCopyExF(renderer_, texture, src, &dst, degrees, pivot,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++drawCalls_;
}

void RenderContext::drawSprite(const Sprite& sprite, Vec2 centre, Vec2 size, float degrees,
                               bool flipX, bool flipY, Color tint) {
    const SDL_FRect dst{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    drawSprite(sprite, dst, degrees, nullptr, flipX, flipY, tint);
}

void RenderContext::drawSpritePart(const Sprite& sprite, const SDL_FRect& part,
                                   const SDL_FRect& dst, Color tint) {
    if (!sprite.texture && sprite.owner) sprite.owner->ensure(sprite);
    const Sprite& s = sprite.texture ? sprite : sprites_->placeholder();
    if (!s.texture || tint.a <= 0.0f) return;
    // Fractions are rounded to whole source pixels: 0.25 of a 30-pixel sprite is 7.5 and starts at
    // 8. A part under half a pixel wide rounds to nothing and is not drawn.
    const SDL_Rect src{s.source.x + static_cast<int>(std::lround(part.x * s.source.w)),
                       s.source.y + static_cast<int>(std::lround(part.y * s.source.h)),
                       static_cast<int>(std::lround(part.w * s.source.w)),
                       static_cast<int>(std::lround(part.h * s.source.h))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_Rect cutSrc = src;
    SDL_FRect cutDst = dst;
    if (!clipped_ && !cutScaledCopyToTarget(cutSrc, cutDst, width_, height_)) return;
    applyTint(s.texture, tint);
    const bool copy = s.opaque && tint.a >= 1.0f;
    if (copy) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_, s.texture, &cutSrc, &cutDst);
    if (copy) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

// The texture's blend mode is left as the caller set it, but its colour and alpha modulation are
// overwritten. Rotation is about the centre of dst.
void RenderContext::drawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                                Color tint, float degrees) {
    if (!texture || tint.a <= 0.0f) return;
    applyTint(texture, tint);
    if (degrees == 0) {
        SDL_RenderCopyF(renderer_, texture, src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, src, &dst, degrees, nullptr, SDL_FLIP_NONE);
    }
    ++drawCalls_;
}

void RenderContext::fillRect(const SDL_FRect& rect, Color color) {
    const SDL_Color c = toSdlColor(color);
    // Tested after conversion to bytes, so an alpha too small to reach 1 of 255 is skipped too.
    if (c.a == 0) return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &rect);
    ++drawCalls_;
}

void RenderContext::drawRect(const SDL_FRect& rect, Color color) {
    const SDL_Color c = toSdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderDrawRectF(renderer_, &rect);
    ++drawCalls_;
}

void RenderContext::drawLine(Vec2 a, Vec2 b, Color color, float width) {
    const SDL_Color c = toSdlColor(color);
    if (c.a == 0) return;
    if (width <= 1.0f) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
        ++drawCalls_;
        return;
    }
    // A thick line is a quad reaching half the width to either side. From (0,0) to (10,0) at width
    // 4, n is (0,2), so it covers y from -2 to 2 and ends flush with both points.
    const Vec2 d = (b - a).normalized();
    const Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    const SDL_Vertex v[4] = {{{a.x + n.x, a.y + n.y}, c, {0, 0}},
                             {{a.x - n.x, a.y - n.y}, c, {0, 0}},
                             {{b.x + n.x, b.y + n.y}, c, {0, 0}},
                             {{b.x - n.x, b.y - n.y}, c, {0, 0}}};
    static constexpr int kQuad[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuad, 6);
    ++drawCalls_;
}

void RenderContext::drawGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                 std::span<const int> indices) {
    if (vertices.empty()) return;
    // Without indices SDL takes the vertices three at a time as separate triangles. The whole
    // batch counts as one draw call.
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls_;
}

// The clip stays in force until it is changed, so whoever sets it has to clear it with null. The
// flag also tells the sprite functions to skip their own trimming.
void RenderContext::setClipRect(const SDL_Rect* rect) {
    SDL_RenderSetClipRect(renderer_, rect);
    clipped_ = rect != nullptr;
}

}  // namespace engine
