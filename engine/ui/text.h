#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_types.h"

namespace engine {

// A label: text in one font size, colour and alignment, wrapped to the element's width, with
// the rich-text tags of parseRichText. <sprite index=N> draws sprite N of the sprite list set
// here, one text height high. The laid-out text is drawn into one texture that is kept until
// the text, style, width or screen scale changes, so a static label costs one copy per frame
// and a fade (alpha) never redraws it. Text does not take presses unless asked to.
class Text : public Behaviour<Text, Graphic> {
  public:
    enum class FontStyle : int { Normal, Bold, Italic, BoldItalic };

    Text() { raycastTarget_ = false; }
    Text(const Text& o);
    ~Text() override;

    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string_view text) {
        if (text_ != text) text_.assign(text);
    }
    // Font size in canvas units.
    [[nodiscard]] float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size > 1 ? size : 1; }
    [[nodiscard]] FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle s) { fontStyle_ = s; }
    [[nodiscard]] TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    [[nodiscard]] bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    [[nodiscard]] float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    [[nodiscard]] bool richText() const { return richText_; }
    void setRichText(bool on) { richText_ = on; }
    // Sprite names for <sprite index=N>, in the render's sprite library (empty: the UI system's
    // default list).
    [[nodiscard]] const std::vector<std::string>& spriteList() const { return spriteList_; }
    void setSpriteList(std::vector<std::string> names) {
        spriteList_ = std::move(names);
        ++spriteListVersion_;
    }
    // An input field's caret after the last character.
    void setCaretVisible(bool on) { caret_ = on; }
    // A rim of `width` canvas units in `color` around the glyphs (0: none), so the text stays
    // readable over any picture or flash behind it. It fades with the text.
    void setOutline(Color color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width > 0 ? width : 0;
    }
    [[nodiscard]] float outlineWidth() const { return outlineWidth_; }
    [[nodiscard]] Color outlineColor() const { return outlineColor_; }

    // Of the last draw: the text block's size in pixels and how often its texture was made.
    [[nodiscard]] Vec2 renderedSize() const { return {blockW_, blockH_}; }
    [[nodiscard]] int textureBuilds() const { return builds_; }
    // Parsed form of the current text (for tests and layout helpers).
    void parsed(RichText& out) const { parseRichText(text_, out, richText_); }

    void draw(const UiDrawArgs& args) override;
    void releaseGraphics() override;
    void inspect(Inspector& inspector) override;

  private:
    Color outlineColor_ = Color::black();
    float outlineWidth_ = 0;
    struct Key {
        std::string text;
        float fontSize = 0;
        FontStyle style = FontStyle::Normal;
        float r = -1, g = -1, b = -1;
        int width = -1;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        bool rich = true;
        float lineSpacing = 1;
        float scale = 0;
        int sprites = -1;
    };
    struct InlineSprite {
        int index;
        SDL_FRect rect;  // in the block, pixels
    };
    bool rebuild(const UiDrawArgs& args, float scale, int width);

    std::string text_;
    float fontSize_ = 36;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    bool richText_ = true;
    std::vector<std::string> spriteList_;
    int spriteListVersion_ = 0;
    bool caret_ = false;

    // Cache (not copied).
    Key key_;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;  // the texture's size (at least the text's)
    SDL_Rect texRect_{};       // the part the current text fills
    float blockW_ = 0, blockH_ = 0;
    std::vector<InlineSprite> inline_;
    SDL_FRect caretRect_{};
    RichText parsed_;
    TextLayout layout_;
    int builds_ = 0;
    bool reportedSprite_ = false;
};

}  // namespace engine
