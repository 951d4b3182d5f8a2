#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

struct Sprite;
class SpriteLibrary;

// A sprite (or, without one, a flat colour) stretched over the element's rectangle. Filled
// images show a part of themselves, the fill amount 0..1: horizontally, vertically or as a
// clock-hand sweep (radial 360) from a chosen edge. Sliced images keep the sprite's border
// widths and stretch the middle.
class Image : public Behaviour<Image, Graphic> {
  public:
    enum class Type : int { Simple, Sliced, Filled };
    enum class FillMethod : int { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left (where the sweep starts).
    using FillOrigin = int;

    [[nodiscard]] const std::string& sprite() const { return sprite_; }
    // Sprite name in the render's sprite library; empty: a flat colour.
    void setSprite(std::string name) { sprite_ = std::move(name); }
    [[nodiscard]] Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    [[nodiscard]] bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }
    [[nodiscard]] FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = clamp01(f); }
    [[nodiscard]] FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    [[nodiscard]] bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool cw) { fillClockwise_ = cw; }
    // Sizes the element to the sprite's own size (100 art pixels = 100 units).
    void setNativeSize(const SpriteLibrary& sprites);

    // The polygon of a radial fill over `r` (screen pixels), as a fan around the centre:
    // writes up to 7 points (centre first) and returns how many.
    static int radialFan(const SDL_FRect& r, float amount, int origin, bool clockwise,
                         SDL_FPoint out[7]);

    void draw(const UiDrawArgs& args) override;
    void inspect(Inspector& inspector) override;

  private:
    void drawRadial(const UiDrawArgs& args, const Sprite* sprite, const SDL_FRect& dst,
                    Color color);
    void drawSliced(const UiDrawArgs& args, const Sprite& sprite, const SDL_FRect& dst,
                    Color color);

    std::string sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    FillOrigin fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace engine
