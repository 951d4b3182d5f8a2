#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// The root of a screen-space UI tree: its rectangle is the whole screen in canvas units.
// With ScaleWithScreenSize, one canvas unit is one pixel of the reference resolution, scaled by
// the screen's width (match 0), height (match 1) or a blend between them (taken in log space,
// so that 0.5 treats halving one side like doubling the other). Canvases draw in ascending sort
// order; the topmost (highest) gets the first claim on a press.
class Canvas : public Behaviour<Canvas> {
  public:
    enum class ScaleMode : int { ConstantPixelSize, ScaleWithScreenSize };

    [[nodiscard]] ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m) { scaleMode_ = m; }
    [[nodiscard]] Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    [[nodiscard]] float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = clamp01(m); }
    // ConstantPixelSize: pixels per canvas unit.
    [[nodiscard]] float constantScale() const { return constantScale_; }
    void setConstantScale(float s) { constantScale_ = s > 1e-3f ? s : 1e-3f; }
    [[nodiscard]] int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // Pixels per canvas unit on a screen of the given size.
    [[nodiscard]] float scaleFactorFor(int screenWidth, int screenHeight) const;
    // Of the last layout pass.
    [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
    // Canvas size in units (screen / scale factor) of the last layout pass.
    [[nodiscard]] Vec2 size() const { return size_; }

    void inspect(Inspector& inspector) override;
    // Live canvases are known to the UI system, so a frame never searches the whole world.
    void onEnable() override;
    void onDisable() override;

  private:
    friend class UISystem;

    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution_{1920, 1080};
    float match_ = 0.5f;
    float constantScale_ = 1;
    int sortOrder_ = 0;
    float scaleFactor_ = 1;
    Vec2 size_{1920, 1080};
};

}  // namespace engine
