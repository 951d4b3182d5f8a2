/*
 * Draws a sprite or a flat colour into an element's screen rectangle, whole, sliced or partly
 * filled. draw() works out the colour and rectangle, then hands sliced sprites to drawSliced and
 * radial fills to drawRadial, and deals with straight fills and plain images itself. Radial fills
 * are built as a triangle fan by radialFan, which needs no renderer; the other shapes are
 * rectangles. Sprite parts are given as fractions of the sprite from its top left corner, screen
 * positions in pixels with y down.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/inspect.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
constexpr float kArtPixelsPerUnit = 100;  // sprite sizes are world units of 100 art pixels

// Largest rectangle of the given width to height ratio centred in `r`. A 200 by 100 box with
// aspect 1 gives 100 by 100, moved 50 to the right. Sizes or ratios of zero or less return `r`
// unchanged, which also avoids dividing by zero.
SDL_FRect fitAspect(const SDL_FRect& r, float aspect) {
    if (aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
    if (r.w / r.h > aspect) {
        const float w = r.h * aspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    const float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

// Screen direction of `origin` (y down) turned clockwise on screen by `deg`.
SDL_FPoint direction(int origin, float deg) {
    // The mask keeps every origin inside the table: 5 reads as 1, the right edge.
    static constexpr float base[4] = {90, 0, 270, 180};  // bottom, right, top, left (y down)
    const float a = (base[origin & 3] + deg) * kDegToRad;
    return {std::cos(a), std::sin(a)};
}

// Point where a ray from the centre of `r` meets its outline: the nearer of the hits on the
// vertical and horizontal sides. In a 200 by 100 rectangle the direction (1, 0) travels 100
// pixels, to the middle of the right side.
SDL_FPoint rayToEdge(const SDL_FRect& r, SDL_FPoint d) {
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // A ray parallel to a pair of sides never reaches them; the huge distance lets the other pair
    // win without a division by zero.
    const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f;
    const float t = std::min(tx, ty);
    return {r.x + hw + d.x * t, r.y + hh + d.y * t};
}
// An opaque flat rectangle is copied, not blended: the software renderer blends several times
// slower, and panels and list rows cover much of the screen.
void fillFlat(RenderContext& context, const SDL_FRect& dst, Color color) {
    if (color.a < 0.999f) {
        context.fillRect(dst, color);
        return;
    }
    SDL_Renderer* r = context.sdl();
    const SDL_Color c = toSdlColor(color);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
    SDL_RenderFillRectF(r, &dst);
    // Blending is what the renderer is left with, whatever mode was set before the call.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}
}  // namespace

void Image::setNativeSize(const SpriteLibrary& sprites) {
    const Sprite* s = sprites.find(sprite_);
    auto* rt = getComponent<RectTransform>();
    if (!s || !rt) return;
    // Both anchors are put on one point before the size is written, and the old stretch is lost. A
    // sprite of 1.28 by 0.64 units then gets a size delta of 128 by 64.
    rt->setAnchors(rt->anchorMin(), rt->anchorMin());
    rt->setSizeDelta({s->size.x * kArtPixelsPerUnit, s->size.y * kArtPixelsPerUnit});
}

// Seven points are the most there can be: centre, start, four corners and end. For a square of
// side 100 at the origin, a quarter sweep clockwise from the top gives four: (50, 50), (50, 0),
// the corner (100, 0) at 45 degrees, and (100, 50).
int Image::radialFan(const SDL_FRect& r, float amount, int origin, bool clockwise,
                     SDL_FPoint out[7]) {
    amount = clamp01(amount);
    if (amount <= 0 || r.w <= 0 || r.h <= 0) return 0;
    const float sweep = amount * 360.0f;
    const float sign = clockwise ? 1.0f : -1.0f;
    const SDL_FPoint c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    int n = 0;
    out[n++] = c;
    out[n++] = rayToEdge(r, direction(origin, 0));
    // Corners inside the sweep, in sweep order: the polygon follows the rectangle exactly.
    const SDL_FPoint corners[4] = {
        {r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const SDL_FPoint start = direction(origin, 0);
    struct Corner {
        float angle;
        int index;
    } inside[4];
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i].x - c.x, dy = corners[i].y - c.y;
        // Clockwise on screen is positive with y down.
        float a = std::atan2(start.x * dy - start.y * dx, start.x * dx + start.y * dy) * kRadToDeg;
        // Flipping the sign makes angles grow along the sweep in either direction, so the test and
        // the sort below serve both.
        a *= sign;
        // A corner 45 degrees behind the start is reached last, at 315.
        if (a < 0) a += 360;
        // Strictly less: a corner exactly at the end of the sweep is supplied by the end point
        // instead.
        if (a < sweep) inside[k++] = {a, i};
    }
    for (int a = 1; a < k; ++a)  // at most four: insertion sort
        for (int b = a; b > 0 && inside[b].angle < inside[b - 1].angle; --b)
            std::swap(inside[b], inside[b - 1]);
    for (int j = 0; j < k; ++j)
        out[n++] = corners[inside[j].index];
    // At a full sweep this falls back on the start point and closes the outline.
    out[n++] = rayToEdge(r, direction(origin, sweep * sign));
    return n;
}

void Image::draw(const UiDrawArgs& args) {
    const Color color = drawColor(args.alpha);
    if (color.a <= 0.0f) return;
    const Sprite* sprite = sprite_.empty() ? nullptr : &args.context.sprites().get(sprite_);
    SDL_FRect dst = args.rect.screenRect();
    if (dst.w <= 0 || dst.h <= 0) return;

    // Sliced images return before the aspect fit, so preserveAspect has no effect on them. Without
    // a sprite they fall through to the flat fill at the end.
    if (type_ == Type::Sliced && sprite) {
        drawSliced(args, *sprite, dst, color);
        return;
    }
    if (preserveAspect_ && sprite && sprite->size.y > 0)
        dst = fitAspect(dst, sprite->size.x / sprite->size.y);

    if (type_ == Type::Filled) {
        if (fillMethod_ == FillMethod::Radial360) {
            drawRadial(args, sprite, dst, color);
            return;
        }
        const float f = fillAmount_;
        if (f <= 0) return;
        // The same share is cut from the sprite and from the rectangle, so the art is uncovered
        // rather than squeezed. With amount 0.25 from the right and a 200 pixel width, the part
        // starts at 0.75 and the rectangle moves by 150 and becomes 50 wide.
        SDL_FRect part{0, 0, 1, 1};
        if (fillMethod_ == FillMethod::Horizontal) {
            part.w = f;
            if (fillOrigin_ == 1) part.x = 1 - f;
            // Moved before it is narrowed, because the offset is a fraction of the full width.
            dst.x += dst.w * part.x;
            dst.w *= f;
        } else {
            part.h = f;
            if (fillOrigin_ != 1) part.y = 1 - f;  // from the bottom: the lower part of the art
            dst.y += dst.h * part.y;
            dst.h *= f;
        }
        if (sprite)
            args.context.drawSpritePart(*sprite, part, dst, color);
        else
            fillFlat(args.context, dst, color);
        return;
    }
    if (sprite)
        args.context.drawSprite(*sprite, dst, args.rotation, nullptr, false, false, color);
    else
        fillFlat(args.context, dst, color);
}

void Image::drawRadial(const UiDrawArgs& args, const Sprite* sprite, const SDL_FRect& dst,
                       Color color) {
    SDL_FPoint fan[7];
    const int n = radialFan(dst, fillAmount_, fillOrigin_, fillClockwise_, fan);
    if (n < 3) return;
    SDL_Texture* texture = sprite ? sprite->texture : nullptr;
    // Without a texture these stay 0 and only the vertex colour matters.
    float u0 = 0, v0 = 0, du = 0, dv = 0;
    if (texture) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        if (tw > 0 && th > 0) {
            // The sprite may be a part of a larger texture: a source x of 64 in a texture 256 wide
            // starts at u 0.25.
            u0 = static_cast<float>(sprite->source.x) / static_cast<float>(tw);
            v0 = static_cast<float>(sprite->source.y) / static_cast<float>(th);
            du = static_cast<float>(sprite->source.w) / static_cast<float>(tw);
            dv = static_cast<float>(sprite->source.h) / static_cast<float>(th);
        }
    }
    const SDL_Color c = toSdlColor(color);
    auto& verts = args.context.scratchVertices();
    auto& idx = args.context.scratchIndices();
    // The buffers belong to the context and may still hold an earlier shape.
    verts.clear();
    idx.clear();
    for (int i = 0; i < n; ++i) {
        // A point's place in the rectangle is also its place in the sprite, so the art stays still
        // while the sweep uncovers it.
        const float u = (fan[i].x - dst.x) / dst.w, v = (fan[i].y - dst.y) / dst.h;
        verts.push_back({fan[i], c, {u0 + u * du, v0 + v * dv}});
    }
    // All triangles share the centre, point 0: five points give 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < n; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    args.context.drawGeometry(texture, verts, idx);
}

void Image::drawSliced(const UiDrawArgs& args, const Sprite& sprite, const SDL_FRect& dst,
                       Color color) {
    // Borders as fractions of the sprite, and in screen pixels at the canvas' scale.
    const float sw = sprite.size.x > 0 ? sprite.size.x : 1,
                sh = sprite.size.y > 0 ? sprite.size.y : 1;
    // The border array runs left, bottom, right, top, in the units of the sprite's size. A border
    // of 0.1 on a sprite 0.5 wide is a fraction of 0.2.
    const float fl = sprite.border[0] / sw, fb = sprite.border[1] / sh;
    const float fr = sprite.border[2] / sw, ft = sprite.border[3] / sh;
    const Vec2 ppu = args.rect.pixelsPerUnit();
    float pl = sprite.border[0] * kArtPixelsPerUnit * ppu.x;
    float pr = sprite.border[2] * kArtPixelsPerUnit * ppu.x;
    float pt = sprite.border[3] * kArtPixelsPerUnit * ppu.y;
    float pb = sprite.border[1] * kArtPixelsPerUnit * ppu.y;
    // A rectangle smaller than its borders shrinks them evenly.
    if (pl + pr > dst.w && pl + pr > 0) {
        // Borders of 30 and 10 in a width of 20 are halved to 15 and 5; they then meet and leave
        // no middle.
        const float k = dst.w / (pl + pr);
        pl *= k;
        pr *= k;
    }
    if (pt + pb > dst.h && pt + pb > 0) {
        const float k = dst.h / (pt + pb);
        pt *= k;
        pb *= k;
    }
    // The screen cuts and the sprite cuts below pair up by index, so cell (i, j) of one grid is
    // drawn from cell (i, j) of the other. Rows go from the top down, hence top border first.
    const float xs[4] = {dst.x, dst.x + pl, dst.x + dst.w - pr, dst.x + dst.w};
    const float ys[4] = {dst.y, dst.y + pt, dst.y + dst.h - pb, dst.y + dst.h};
    const float us[4] = {0, fl, 1 - fr, 1};
    const float vs[4] = {0, ft, 1 - fb, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const SDL_FRect d{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const SDL_FRect part{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            // Cells vanish when the sprite has no border on a side or the middle is squeezed out.
            if (d.w <= 0 || d.h <= 0 || part.w <= 0 || part.h <= 0) continue;
            args.context.drawSpritePart(sprite, part, d, color);
        }
    }
}

void Image::inspect(Inspector& in) {
    Graphic::inspect(in);
    in.field("sprite", sprite_);
    in.field("type", type_);
    in.field("preserveAspect", preserveAspect_);
    in.field("fillMethod", fillMethod_);
    in.field("fillAmount", fillAmount_);
    in.field("fillOrigin", fillOrigin_);
    in.field("fillClockwise", fillClockwise_);
}

}  // namespace engine
