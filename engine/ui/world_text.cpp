/*
 * Draws a rich-text label at its object's position from one cached texture of white glyphs. Each
 * draw converts the font size to pixels for the camera and compares text, pixel size and boldness
 * with what the texture holds; a difference sends the text through parsing, layout and upload
 * again. Colours and outline width are applied while drawing, so changing them costs no rebuild.
 */
#include "engine/ui/world_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_context.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The copy starts without a texture: each instance destroys its own, so a shared pointer would be
// freed twice. Its first draw builds a new one.
WorldText::WorldText(const WorldText& o)
    : Behaviour(o),
      fontSize(o.fontSize),
      bold(o.bold),
      color(o.color),
      outlineColor(o.outlineColor),
      outlineWidth(o.outlineWidth),
      text_(o.text_) {}

WorldText::~WorldText() {
    releaseTexture();
}

void WorldText::onDestroy() {
    releaseTexture();
}

// Reached from both onDestroy and the destructor; the nulled pointer keeps the second call from
// destroying the texture again.
void WorldText::releaseTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    texW_ = texH_ = 0;
    builtText_.clear();
    builtPixels_ = 0;
}

Bounds WorldText::bounds() const {
    if (text_.empty()) return {};
    Vec2 size = drawn_;
    // Before the first layout: a guess from the letter count, wide enough to be drawn once.
    if (size.x <= 0 || builtText_ != text_)
        size = {fontSize * 0.7f * static_cast<float>(std::max<std::size_t>(1, text_.size())),
                fontSize * 1.3f};
    // Extents are half sizes: a 2 by 1 text with an outline of 0.08 gets 1.16 by 0.66.
    const float pad = 2 * outlineWidth;
    const Vec3 p = transform().position();
    return {p, {size.x / 2 + pad, size.y / 2 + pad, 0}};
}

bool WorldText::rebuild(RenderContext& context, int pixelSize) {
    World& w = world();
    auto* ui = w.system<UISystem>();
    if (!ui) return false;
    FontCache& fonts = ui->fonts();
    if (!fonts.available()) return false;
    // Recorded only once fonts are available, so the early returns above lead to another try on
    // the next draw.
    builtText_ = text_;
    builtPixels_ = pixelSize;
    builtBold_ = bold;
    ++builds_;
    parseRichText(text_, parsed_, false);
    TextLayoutOptions o;
    o.pixelSize = pixelSize;
    o.wrap = false;
    o.alignment = TextAnchor::MiddleCenter;
    o.baseBold = bold;
    layoutText(parsed_, o, fonts, layout_);
    // White glyphs: the fill and the outline are tints of the one texture.
    SDL_Surface* surface = fonts.renderLayout(parsed_, layout_, Color::white(), bold, false);
    texRect_ = {0, 0, 0, 0};
    if (!surface) return true;
    if (!texture_ || surface->w > texW_ || surface->h > texH_) {
        if (texture_) SDL_DestroyTexture(texture_);
        // Rounded up to steps of 32 by 16 so that small growth reuses the texture: a 70 by 20
        // surface gets 96 by 32.
        texW_ = (surface->w + 31) / 32 * 32;
        texH_ = (surface->h + 15) / 16 * 16;
        texture_ = SDL_CreateTexture(context.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, texW_, texH_);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    if (texture_) {
        const SDL_Rect area{0, 0, surface->w, surface->h};
        SDL_UpdateTexture(texture_, &area, surface->pixels, surface->pitch);
        // The texture may be larger than the text; this source rectangle keeps remains of an
        // earlier, longer text from being drawn.
        texRect_ = area;
    }
    SDL_FreeSurface(surface);
    return true;
}

void WorldText::draw(RenderContext& context, const Camera& camera) {
    if (text_.empty() || fontSize <= 0) return;
    const float ppu = camera.pixelsPerUnit();
    const int pixels = std::clamp(static_cast<int>(std::lround(fontSize * ppu)), 1, 512);
    if (builtText_ != text_ || builtPixels_ != pixels || builtBold_ != bold) {
        if (!rebuild(context, pixels)) return;
    }
    if (!texture_ || texRect_.w <= 0) return;
    drawn_ = {static_cast<float>(texRect_.w) / ppu, static_cast<float>(texRect_.h) / ppu};
    const Vec3 centre = camera.worldToScreenPoint(transform().position());
    const float w = static_cast<float>(texRect_.w), h = static_cast<float>(texRect_.h);
    const float x = std::round(centre.x - w / 2), y = std::round(centre.y - h / 2);
    const float o = outlineWidth * ppu;
    // A rim of 0.08 units at 50 pixels per unit is 4 pixels wide; below half a pixel it is
    // skipped. It goes first so that the fill covers its middle.
    if (o >= 0.5f && outlineColor.a > 0) {
        // Eight copies around the text make a solid rim at any size.
        static constexpr float kRim[8][2] = {{-1, 0},       {1, 0},         {0, -1},
                                             {0, 1},        {-0.7f, -0.7f}, {0.7f, -0.7f},
                                             {-0.7f, 0.7f}, {0.7f, 0.7f}};
        for (const auto& d : kRim)
            context.drawTexture(texture_, &texRect_, {x + d[0] * o, y + d[1] * o, w, h},
                                outlineColor);
    }
    context.drawTexture(texture_, &texRect_, {x, y, w, h}, color);
}

void WorldText::inspect(Inspector& in) {
    Renderer::inspect(in);
    in.field("text", text_);
    in.field("fontSize", fontSize);
    in.field("bold", bold);
    in.field("color", color);
    in.field("outlineColor", outlineColor);
    in.field("outlineWidth", outlineWidth);
}

}  // namespace engine
