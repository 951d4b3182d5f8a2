#pragma once

#include <SDL.h>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_types.h"

namespace engine {

// Placement of a UI element inside its parent's rectangle, in canvas units (y up):
// the anchors are fractions of the parent's rectangle (min = max: a point, else a stretch),
// the pivot is the fraction of this rectangle that sits at the anchored position, and the size
// delta is the size minus the anchors' span. The anchored position is the object's local
// position (x, y), so moving tweens on the transform move the element; the local scale scales
// it (and its children) about its pivot.
//   Anchored bottom-right at (-55, 100): anchors (1, 0), position (-55, 100) — the pivot sits
//   55 units left of the parent's right edge and 100 above its bottom.
class RectTransform : public Behaviour<RectTransform> {
  public:
    RectTransform() { addKind(kKindRectTransform); }

    [[nodiscard]] Vec2 anchorMin() const { return anchorMin_; }
    [[nodiscard]] Vec2 anchorMax() const { return anchorMax_; }
    [[nodiscard]] Vec2 pivot() const { return pivot_; }
    [[nodiscard]] Vec2 sizeDelta() const { return sizeDelta_; }
    [[nodiscard]] Vec2 anchoredPosition() const;
    void setAnchorMin(Vec2 a) { anchorMin_ = a; }
    void setAnchorMax(Vec2 a) { anchorMax_ = a; }
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void setAnchor(Vec2 point) { setAnchors(point, point); }
    void setPivot(Vec2 p) { pivot_ = p; }
    void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
    void setAnchoredPosition(Vec2 p);
    // Fill the parent, inset by `inset` on every side.
    void stretch(float inset = 0);
    // Edges relative to the anchors (left-bottom and right-top corners).
    [[nodiscard]] Vec2 offsetMin() const;
    [[nodiscard]] Vec2 offsetMax() const;
    void setOffsets(Vec2 min, Vec2 max);

    // Pure layout: this element's rectangle inside `parent` (both in the parent's local units,
    // before scaling).
    [[nodiscard]] static UiRect layout(const UiRect& parent, Vec2 anchorMin, Vec2 anchorMax,
                                       Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

    // ---- Results of the last layout pass (UISystem) ---------------------------------------
    // In the parent's local units.
    [[nodiscard]] const UiRect& localRect() const { return localRect_; }
    // In canvas units, y up, scales applied.
    [[nodiscard]] const UiRect& canvasRect() const { return canvasRect_; }
    // In output pixels, y down.
    [[nodiscard]] const SDL_FRect& screenRect() const { return screenRect_; }
    // Output pixels per local unit of this element (canvas scale × local scales).
    [[nodiscard]] Vec2 pixelsPerUnit() const { return pixelsPerUnit_; }
    [[nodiscard]] std::int64_t laidOutFrame() const { return laidOutFrame_; }
    // Screen pixels → this element's local units, relative to its rectangle's bottom-left.
    [[nodiscard]] Vec2 screenToLocal(Vec2 screen) const;

    void inspect(Inspector& inspector) override;

  private:
    friend class UISystem;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};

    // Layout results.
    UiRect localRect_{};
    UiRect canvasRect_{};
    SDL_FRect screenRect_{};
    Vec2 pixelsPerUnit_{1, 1};
    Vec2 mapOffset_{};  // canvas = mapOffset + mapScale * local
    Vec2 mapScale_{1, 1};
    std::int64_t laidOutFrame_ = -1;
};
template <>
inline constexpr unsigned kKindOf<RectTransform> = kKindRectTransform;

}  // namespace engine
