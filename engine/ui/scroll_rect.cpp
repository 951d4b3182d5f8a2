#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* ScrollRect::view() const {
    return viewport_ ? viewport_ : getComponent<RectTransform>();
}

Vec2 ScrollRect::overflow() const {
    const RectTransform* v = view();
    if (!content_ || !v) return {};
    const UiRect& c = content_->localRect();
    const UiRect& w = v->localRect();
    return {std::max(0.0f, c.w - w.w), std::max(0.0f, c.h - w.h)};
}

Vec2 ScrollRect::unitsPerPixel() const {
    const Vec2 ppu = content_ ? content_->pixelsPerUnit() : Vec2{1, 1};
    return {ppu.x > 0 ? 1 / ppu.x : 1, ppu.y > 0 ? 1 / ppu.y : 1};
}

void ScrollRect::moveBy(Vec2 units) {
    if (!content_) return;
    const Vec2 range = overflow();
    const Vec2 before = content_->anchoredPosition();
    Vec2 p = before;
    // Content anchored top: moving it up (y grows) shows what lies further down.
    if (vertical_) p.y = std::clamp(p.y + units.y, 0.0f, range.y);
    if (horizontal_) p.x = std::clamp(p.x + units.x, -range.x, 0.0f);
    if (p == before) return;
    content_->setAnchoredPosition(p);
    onValueChanged_.invoke(p);
}

float ScrollRect::verticalNormalizedPosition() const {
    const float range = overflow().y;
    if (!content_ || range <= 0) return 1;
    return 1 - clamp01(content_->anchoredPosition().y / range);
}

void ScrollRect::setVerticalNormalizedPosition(float t) {
    if (!content_) return;
    const float range = overflow().y;
    const Vec2 p = content_->anchoredPosition();
    content_->setAnchoredPosition({p.x, (1 - clamp01(t)) * range});
}

void ScrollRect::uiLayout(RectTransform&, UISystem&, float dt) {
    if (!content_) return;
    if (dragging_) {
        // The speed of the drag, smoothed, for the coast after release.
        // Passes made for a pointer event (dt 0) leave the measurement to the frame's pass.
        if (dt > 0) {
            velocity_ = lerp(Vec3(velocity_), Vec3(dragMoved_ / dt), 0.5f).xy();
            dragMoved_ = {};
        }
    } else if (inertia_ && dt > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
        moveBy(velocity_ * dt);
        velocity_ *= std::pow(deceleration_, dt);
        if (velocity_.length() < 1) velocity_ = {};
        // Stopped by an end: no coasting against it.
        const Vec2 p = content_->anchoredPosition(), range = overflow();
        if (vertical_ && (p.y <= 0 || p.y >= range.y)) velocity_.y = 0;
        if (horizontal_ && (p.x >= 0 || p.x <= -range.x)) velocity_.x = 0;
    }
    // A shrinking content (rows removed) must not leave the view past its end.
    const Vec2 p = content_->anchoredPosition(), range = overflow();
    Vec2 c = p;
    if (vertical_) c.y = std::clamp(p.y, 0.0f, range.y);
    if (horizontal_) c.x = std::clamp(p.x, -range.x, 0.0f);
    if (c != p) content_->setAnchoredPosition(c);
}

void ScrollRect::potentialDrag(const PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::beginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
    dragMoved_ = {};
}

void ScrollRect::drag(const PointerEventData& e) {
    const Vec2 upp = unitsPerPixel();
    // Screen y grows downwards; canvas y upwards. Dragging up moves the content up.
    const Vec2 units{horizontal_ ? e.delta.x * upp.x : 0, vertical_ ? -e.delta.y * upp.y : 0};
    moveBy(units);
    dragMoved_ += units;
}

void ScrollRect::endDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia_) velocity_ = {};
}

void ScrollRect::scroll(const PointerEventData& e) {
    velocity_ = {};
    // Wheel away from the user shows what lies above.
    moveBy({horizontal_ && !vertical_ ? e.scroll.y * sensitivity_ : e.scroll.x * sensitivity_,
            vertical_ ? -e.scroll.y * sensitivity_ : 0});
}

void ScrollRect::remapReferences(const CloneMap& map) {
    content_ = map.remap(content_);
    viewport_ = map.remap(viewport_);
}

}  // namespace engine
