#include "engine/ui/text.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/font_cache.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The copy gets no texture and an unset key, so two objects never destroy the same texture and the
// copy builds its own. A visible caret is not carried over either.
Text::Text(const Text& o)
    : Behaviour(o),
      text_(o.text_),
      fontSize_(o.fontSize_),
      fontStyle_(o.fontStyle_),
      alignment_(o.alignment_),
      wrap_(o.wrap_),
      lineSpacing_(o.lineSpacing_),
      richText_(o.richText_),
      spriteList_(o.spriteList_) {}

Text::~Text() {
    releaseGraphics();
}

// Resetting the key forces the next rebuild: its sprites value returns to -1, while
// spriteListVersion_ counts up from 0, so the comparison in draw cannot match.
void Text::releaseGraphics() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    texW_ = texH_ = 0;
    texRect_ = {0, 0, 0, 0};
    key_ = Key{};
}

bool Text::rebuild(const UiDrawArgs& args, float scale, int width) {
    const bool bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldItalic;
    const bool italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldItalic;
    parseRichText(text_, parsed_, richText_);
    TextLayoutOptions o;
    // Canvas units become pixels: size 36 at scale 0.5 gives 18. The floor of 1 keeps a tiny scale
    // from asking for a zero-sized font.
    o.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    o.pixelScale = scale;
    o.maxWidth = static_cast<float>(width);
    o.wrap = wrap_;
    o.lineSpacing = lineSpacing_;
    o.alignment = alignment_;
    o.baseBold = bold;
    o.baseItalic = italic;
    layoutText(parsed_, o, *args.fonts, layout_);
    ++builds_;

    // Cleared before the early return for blank text, because draw takes a zero width to mean
    // there is nothing to copy, even while an older texture is kept.
    texRect_ = {0, 0, 0, 0};
    blockW_ = layout_.width;
    blockH_ = layout_.height;
    inline_.clear();
    for (const LaidPiece& p : layout_.pieces) {
        if (!p.sprite) continue;
        const LaidLine& line = layout_.lines[static_cast<std::size_t>(p.line)];
        const float size = static_cast<float>(p.pixelSize);
        // Sits on the baseline like a capital letter, a little below for the round art.
        const float top = line.top + line.ascent - size * 0.85f;
        inline_.push_back({parsed_.runs[p.run].spriteIndex, {p.x, top, size, size}});
    }
    // Caret after the last piece of the last line.
    if (!layout_.lines.empty()) {
        const LaidLine& last = layout_.lines.back();
        // The last line is shifted by its share of the spare width: in a block 100 wide, a line of
        // 60 with an anchor factor of 0.5 ends at 20 + 60 = 80.
        float x = (layout_.width - last.width) * anchorX(alignment_) + last.width;
        caretRect_ = {x + 1, last.top + last.height * 0.1f, std::max(1.0f, scale * 2.0f),
                      last.height * 0.8f};
    }
    SDL_Surface* surface = args.fonts->renderLayout(parsed_, layout_, color_, bold, italic);
    if (!surface) return true;  // blank text: nothing to draw, but cached
    // A text that changes often (a counter) keeps its texture and rewrites part of it; the
    // texture grows in steps so a number gaining a digit does not make a new one each time.
    if (!texture_ || surface->w > texW_ || surface->h > texH_) {
        if (texture_) SDL_DestroyTexture(texture_);
        // Rounds up to steps of 64 by 16, so a 70 by 20 surface gets a 128 by 32 texture.
        texW_ = (surface->w + 63) / 64 * 64;
        texH_ = (surface->h + 15) / 16 * 16;
        texture_ = SDL_CreateTexture(args.context.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, texW_, texH_);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    bool ok = texture_ != nullptr;
    if (ok) {
        texRect_ = {0, 0, surface->w, surface->h};
        // SDL copies the rows without converting them, so the surface must already be in the
        // texture's ARGB8888 layout. Old pixels outside texRect_ remain, and draw leaves them out
        // by copying the same rectangle.
        ok = SDL_UpdateTexture(texture_, &texRect_, surface->pixels, surface->pitch) == 0;
    }
    SDL_FreeSurface(surface);
    if (!ok) {
        spdlog::error("ui: cannot make a texture for text '{}': {}", text_, SDL_GetError());
        texRect_ = {0, 0, 0, 0};
        return false;
    }
    return true;
}

void Text::draw(const UiDrawArgs& args) {
    if (!args.fonts || !args.fonts->available()) return;
    const Color color = drawColor(args.alpha);
    if (color.a <= 0 && !caret_) return;
    const SDL_FRect& r = args.rect.screenRect();
    const float scale = args.rect.pixelsPerUnit().y;
    const int width = static_cast<int>(std::lround(r.w));

    // Rebuild only when something that shapes the pixels changed; alpha and tint do not.
    if (key_.text != text_ || key_.fontSize != fontSize_ || key_.style != fontStyle_ ||
        key_.r != color_.r || key_.g != color_.g || key_.b != color_.b ||
        (wrap_ && key_.width != width) || key_.alignment != alignment_ || key_.wrap != wrap_ ||
        key_.rich != richText_ || key_.lineSpacing != lineSpacing_ || key_.scale != scale ||
        key_.sprites != spriteListVersion_) {
        key_.text = text_;
        key_.fontSize = fontSize_;
        key_.style = fontStyle_;
        key_.r = color_.r;
        key_.g = color_.g;
        key_.b = color_.b;
        key_.width = width;
        key_.alignment = alignment_;
        key_.wrap = wrap_;
        key_.rich = richText_;
        key_.lineSpacing = lineSpacing_;
        key_.scale = scale;
        key_.sprites = spriteListVersion_;
        if (!rebuild(args, scale, width)) key_.text.clear();
    }

    // Whole pixels: a text texture drawn between pixels blurs on filtering renderers.
    const float bx = std::round(r.x + (r.w - blockW_) * anchorX(alignment_));
    const float by = std::round(r.y + (r.h - blockH_) * anchorY(alignment_));
    if (texture_ && texRect_.w > 0 && color.a > 0 && outlineWidth_ > 0) {
        // Eight copies tinted with the outline colour make the rim. The tint multiplies the
        // baked colour, so a dark rim comes out dark whatever the text's own colour.
        const float o = std::max(1.0f, outlineWidth_ * scale);
        static constexpr float kRim[8][2] = {{-1, 0},       {1, 0},         {0, -1},
                                             {0, 1},        {-0.7f, -0.7f}, {0.7f, -0.7f},
                                             {-0.7f, 0.7f}, {0.7f, 0.7f}};
        // Eight copies at the text's own alpha would pile up to a nearly solid rim under a
        // half-faded fill and turn the letters grey; each copy's alpha is chosen so that the
        // pile covers with the square of the text's alpha, and a fading text stays light.
        const float a = color.a;
        const float pile = a >= 1 ? 1.0f : 1.0f - std::pow(1.0f - a * a, 1.0f / 8);
        const Color rim = outlineColor_.withAlpha(outlineColor_.a * pile);
        for (const auto& d : kRim)
            args.context.drawTexture(texture_, &texRect_,
                                     {bx + d[0] * o, by + d[1] * o, static_cast<float>(texRect_.w),
                                      static_cast<float>(texRect_.h)},
                                     rim, args.rotation);
    }
    if (texture_ && texRect_.w > 0 && color.a > 0) {
        // The tint's colour multiplies the baked text colour; the alpha fades it.
        args.context.drawTexture(
            texture_, &texRect_,
            {bx, by, static_cast<float>(texRect_.w), static_cast<float>(texRect_.h)},
            {tint_.r, tint_.g, tint_.b, color.a}, args.rotation);
    }
    const std::vector<std::string>& names =
        spriteList_.empty() ? args.ui.defaultSpriteList() : spriteList_;
    for (const InlineSprite& s : inline_) {
        if (s.index < 0 || s.index >= static_cast<int>(names.size())) {
            if (!reportedSprite_)
                spdlog::warn("ui: text '{}' asks for sprite {} of {}", gameObject().name(), s.index,
                             names.size());
            reportedSprite_ = true;
            continue;
        }
        const Sprite& sprite = args.context.sprites().get(names[static_cast<std::size_t>(s.index)]);
        const float aspect = sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 1;
        SDL_FRect dst{bx + s.rect.x, by + s.rect.y, s.rect.h * aspect, s.rect.h};
        args.context.drawSprite(sprite, dst, 0, nullptr, false, false, Color{1, 1, 1, color.a});
    }
    if (caret_) {
        const SDL_FRect c{bx + caretRect_.x, by + caretRect_.y, caretRect_.w, caretRect_.h};
        args.context.fillRect(c, color_.withAlpha(args.alpha));
    }
}

void Text::inspect(Inspector& in) {
    Graphic::inspect(in);
    in.field("text", text_);
    in.field("fontSize", fontSize_);
    in.field("fontStyle", fontStyle_);
    in.field("alignment", alignment_);
    in.field("wrap", wrap_);
    in.field("lineSpacing", lineSpacing_);
    in.field("richText", richText_);
    in.field("spriteList", spriteList_);
    in.field("outlineColor", outlineColor_);
    in.field("outlineWidth", outlineWidth_);
}

}  // namespace engine
