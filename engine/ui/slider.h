#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

// A value between min and max set by pressing or dragging along the slider. The fill
// rectangle stretches from the start to the value; the handle sits at the value. Both move
// inside their parent's rectangle (the fill area and the handle area), like the slider of a
// volume setting.
class Slider : public Behaviour<Slider, Selectable> {
  public:
    enum class Direction : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    [[nodiscard]] float minValue() const { return min_; }
    [[nodiscard]] float maxValue() const { return max_; }
    // Keeps the value inside the new range (notifying when it moves).
    void setRange(float min, float max);
    [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    [[nodiscard]] float value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); notifies when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    [[nodiscard]] float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(lerp(min_, max_, clamp01(t))); }
    [[nodiscard]] Direction direction() const { return direction_; }
    void setDirection(Direction d) { direction_ = d; }
    [[nodiscard]] UiEvent<float>& onValueChanged() { return onValueChanged_; }
    [[nodiscard]] RectTransform* fillRect() const { return fill_; }
    void setFillRect(RectTransform* r) { fill_ = r; }
    [[nodiscard]] RectTransform* handleRect() const { return handle_; }
    void setHandleRect(RectTransform* r) { handle_ = r; }

    void uiLayout(RectTransform& rect, UISystem& ui, float dt) override;
    [[nodiscard]] bool takesDrag() const override { return true; }
    [[nodiscard]] bool dragsAtOnce() const override { return true; }
    void pointerDown(const PointerEventData& e) override;
    void drag(const PointerEventData& e) override;
    void remapReferences(const CloneMap& map) override;
    void inspect(Inspector& inspector) override;

  private:
    [[nodiscard]] float clampValue(float v) const;
    void set(float v, bool notify);
    void fromPointer(Vec2 screen);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    RectTransform* fill_ = nullptr;
    RectTransform* handle_ = nullptr;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
