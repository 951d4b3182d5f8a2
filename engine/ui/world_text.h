#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace engine {

// A line of text placed in the world (a letter over a pick-up, a label on a sign): drawn by the
// render system with the world's renderers, centred on its object, `fontSize` world units high,
// scaled with the camera and moving with its object. An outline of `outlineWidth` world units
// keeps it readable over any backdrop or effect. The text is laid out with the UI's fonts into
// one texture, rebuilt only when the text, its size on screen or its style changes.
class WorldText : public Behaviour<WorldText, Renderer> {
  public:
    WorldText() { setSortingLayer("Foreground"); }
    WorldText(const WorldText& other);
    ~WorldText() override;

    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string_view text) {
        if (text_ != text) text_.assign(text);
    }
    float fontSize = 1;  // world units
    bool bold = true;
    Color color = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0.08f;  // world units; 0: none

    // Of the last draw: the drawn block in world units (0 before it was first drawn).
    [[nodiscard]] Vec2 drawnSize() const { return drawn_; }
    [[nodiscard]] int textureBuilds() const { return builds_; }

    [[nodiscard]] Bounds bounds() const override;
    void draw(RenderContext& context, const Camera& camera) override;
    void onDestroy() override;
    void inspect(Inspector& inspector) override;

  private:
    bool rebuild(RenderContext& context, int pixelSize);
    void releaseTexture();

    std::string text_;
    // What the texture shows.
    std::string builtText_;
    int builtPixels_ = 0;
    bool builtBold_ = false;
    SDL_Texture* texture_ = nullptr;
    SDL_Rect texRect_{0, 0, 0, 0};
    int texW_ = 0, texH_ = 0;
    Vec2 drawn_{0, 0};
    int builds_ = 0;
    RichText parsed_;
    TextLayout layout_;
};

}  // namespace engine
