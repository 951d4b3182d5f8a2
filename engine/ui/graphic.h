#pragma once

#include <SDL.h>

#include "engine/core/math.h"
#include "engine/ui/ui_component.h"

namespace engine {

class RenderContext;
class FontCache;
class RectTransform;
class UISystem;

// What a graphic needs to draw itself in one pass.
struct UiDrawArgs {
    RenderContext& context;
    UISystem& ui;
    FontCache* fonts;  // null without a font (nothing textual draws)
    const RectTransform& rect;
    float alpha;     // canvas groups' product
    float rotation;  // degrees clockwise on screen
};

// Something the UI draws: an image or a text. The colour is the designer's (tweens animate it);
// the tint is the control's state colour (pressed, disabled) and multiplies it. A raycast
// target takes presses for the controls above it and keeps them from the game.
class Graphic : public UiComponent {
  public:
    Graphic() { addKind(kKindGraphic); }

    [[nodiscard]] Color& color() { return color_; }
    [[nodiscard]] const Color& color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }
    [[nodiscard]] Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // Hidden without being disabled (a toggle's check mark).
    [[nodiscard]] bool shown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    [[nodiscard]] Color drawColor(float groupAlpha) const {
        Color c = color_;
        c.r *= tint_.r;
        c.g *= tint_.g;
        c.b *= tint_.b;
        c.a *= tint_.a * groupAlpha;
        return c;
    }

    virtual void draw(const UiDrawArgs& args) = 0;
    // The system's graphics resources are going away (renderer change); drop cached textures.
    virtual void releaseGraphics() {}

    void inspect(Inspector& inspector) override;

  protected:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    bool shown_ = true;
};
template <>
inline constexpr unsigned kKindOf<Graphic> = kKindGraphic;

}  // namespace engine
