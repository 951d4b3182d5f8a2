/*
 * Keeps a number within a range and ties it to the anchors of a fill and a handle. Changes go
 * through set(), which clamps first and notifies only when the value really differs. uiLayout()
 * turns the value into a fraction and writes it to the anchors; fromPointer() goes the other way,
 * from a screen position to a fraction.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::clampValue(float v) const {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    // NaN would pass through the clamp and, being unequal to itself, would look like a change in
    // set() every time.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    // Compared after clamping, so dragging on past an end does not call the listeners again.
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged_.invoke(value_);
}

void Slider::setValue(float v) {
    set(v, true);
}

void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::setRange(float min, float max) {
    // The current value is then set again under the new limits: 8 becomes 5 when the range shrinks
    // to 0 to 5, and listeners hear of it.
    min_ = min;
    max_ = max;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // Avoids a division by zero for an empty range. Reversed limits work: min 10, max 0 and value
    // 7.5 give -2.5 / -10 = 0.25.
    if (max_ == min_) return 0;
    return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::uiLayout(RectTransform& rect, UISystem& ui, float dt) {
    Selectable::uiLayout(rect, ui, dt);
    const float t = normalizedValue();
    const bool horizontal =
        direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    const bool reversed =
        direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    // Anchors grow rightwards and upwards, so the other two directions are mirrored: 0.3 from
    // right to left puts the handle at 0.7 and the fill from 0.7 to 1.
    const float a = reversed ? 1 - t : t;
    if (fill_) {
        // The fill spans from the slider's start to the value.
        Vec2 mn = fill_->anchorMin(), mx = fill_->anchorMax();
        if (horizontal) {
            mn.x = reversed ? a : 0;
            mx.x = reversed ? 1 : a;
        } else {
            mn.y = reversed ? a : 0;
            mx.y = reversed ? 1 : a;
        }
        fill_->setAnchors(mn, mx);
    }
    if (handle_) {
        // Starting from the present anchors leaves those across the sliding axis untouched.
        Vec2 mn = handle_->anchorMin(), mx = handle_->anchorMax();
        if (horizontal)
            mn.x = mx.x = a;
        else
            mn.y = mx.y = a;
        handle_->setAnchors(mn, mx);
    }
}

void Slider::fromPointer(Vec2 screen) {
    // Measured over the area the handle (or the fill) moves in.
    RectTransform* area = nullptr;
    RectTransform* moving = handle_ ? handle_ : fill_;
    if (moving && moving->gameObject().parent())
        area = moving->gameObject().parent()->getComponent<RectTransform>();
    // Falls back to the slider's own rectangle when there is no moving part, or its parent gives
    // none.
    if (!area) area = getComponent<RectTransform>();
    if (!area) return;
    const SDL_FRect& r = area->screenRect();
    float t = 0;
    switch (direction_) {
        case Direction::LeftToRight:
            t = r.w > 0 ? (screen.x - r.x) / r.w : 0;
            break;
        case Direction::RightToLeft:
            t = r.w > 0 ? 1 - (screen.x - r.x) / r.w : 0;
            break;
        case Direction::BottomToTop:
            // Screen y grows downwards, hence the flip: an area at y 100, 200 high, with the
            // pointer at 150 gives 1 - 0.25 = 0.75.
            t = r.h > 0 ? 1 - (screen.y - r.y) / r.h : 0;
            break;
        case Direction::TopToBottom:
            t = r.h > 0 ? (screen.y - r.y) / r.h : 0;
            break;
    }
    setNormalizedValue(t);
}

void Slider::pointerDown(const PointerEventData& e) {
    // The base class records the press; the value then jumps to the pointer at once, without
    // waiting for a drag.
    Selectable::pointerDown(e);
    if (isInteractable()) fromPointer(e.position);
}

void Slider::drag(const PointerEventData& e) {
    if (isInteractable()) fromPointer(e.position);
}

void Slider::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    fill_ = map.remap(fill_);
    handle_ = map.remap(handle_);
}

void Slider::inspect(Inspector& in) {
    Selectable::inspect(in);
    in.field("minValue", min_);
    in.field("maxValue", max_);
    in.field("wholeNumbers", wholeNumbers_);
    // Edited as a copy so that a change passes through setValue(), which clamps it to the limits
    // just edited and notifies.
    float v = value_;
    in.field("value", v);
    if (v != value_) setValue(v);
}

}  // namespace engine
