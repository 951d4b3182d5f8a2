#pragma once

#include "engine/ui/ui_component.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

// Scrolls a content rectangle inside a viewport by dragging (with inertia) and by the mouse
// wheel. The content is clamped to the viewport (no elastic overshoot). The content is expected
// to be anchored to the viewport's top (vertical) or left (horizontal) edge, as the factory
// makes it; a position of 0 shows its start.
class ScrollRect : public Behaviour<ScrollRect, UiComponent> {
  public:
    [[nodiscard]] RectTransform* content() const { return content_; }
    void setContent(RectTransform* r) { content_ = r; }
    // The visible area (null: this element).
    [[nodiscard]] RectTransform* viewport() const { return viewport_; }
    void setViewport(RectTransform* r) { viewport_ = r; }
    [[nodiscard]] bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    [[nodiscard]] bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    [[nodiscard]] bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    // Fraction of the speed kept after one second of coasting.
    void setDecelerationRate(float r) { deceleration_ = clamp01(r); }
    // Units scrolled per wheel step.
    void setScrollSensitivity(float s) { sensitivity_ = s; }
    // 1: the top (the start), 0: the bottom; as far as the content is taller than the view.
    [[nodiscard]] float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float t);
    [[nodiscard]] Vec2 velocity() const { return velocity_; }
    [[nodiscard]] UiEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    void uiLayout(RectTransform& rect, UISystem& ui, float dt) override;
    [[nodiscard]] bool takesDrag() const override { return true; }
    [[nodiscard]] bool takesScroll() const override { return true; }
    void potentialDrag(const PointerEventData& e) override;
    void beginDrag(const PointerEventData& e) override;
    void drag(const PointerEventData& e) override;
    void endDrag(const PointerEventData& e) override;
    void scroll(const PointerEventData& e) override;
    void remapReferences(const CloneMap& map) override;

  private:
    [[nodiscard]] RectTransform* view() const;
    // How far the content may move: [0, overflow] on each axis.
    [[nodiscard]] Vec2 overflow() const;
    void moveBy(Vec2 units);
    [[nodiscard]] Vec2 unitsPerPixel() const;

    RectTransform* content_ = nullptr;
    RectTransform* viewport_ = nullptr;
    bool vertical_ = true;
    bool horizontal_ = false;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float sensitivity_ = 60;
    Vec2 velocity_{};
    Vec2 dragMoved_{};  // units moved since the last layout, for the drag's speed
    bool dragging_ = false;
    UiEvent<Vec2> onValueChanged_;
};

}  // namespace engine
