/*
 * Converts between a rectangle's stored form (anchors, pivot, size delta, and a position kept in
 * the transform) and its edges, and works out where it lies in a parent. layout() depends on its
 * arguments alone, while screenToLocal() reads the stored layout results and so is as fresh as the
 * last pass.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    const Vec3 old = transform().localPosition();
    if (old.x == p.x && old.y == p.y) return;  // keep the transform's version still
    transform().setLocalPosition({p.x, p.y, old.z});
}

void RectTransform::stretch(float inset) {
    setAnchors({0, 0}, {1, 1});
    // With the default centre pivot, inset 10 in a parent 200 wide gives width 200 - 20 = 180 and
    // a left edge at 100 - 90 = 10.
    setSizeDelta({-2 * inset, -2 * inset});
    setAnchoredPosition({0, 0});
}

Vec2 RectTransform::offsetMin() const {
    const Vec2 p = anchoredPosition();
    return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    const Vec2 p = anchoredPosition();
    return {p.x + sizeDelta_.x * (1 - pivot_.x), p.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::setOffsets(Vec2 min, Vec2 max) {
    // The size has to be set first because the position is derived from it: x edges 10 and 110
    // with pivot 0.5 give size 100 and position 60.
    sizeDelta_ = max - min;
    setAnchoredPosition({min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y});
}

UiRect RectTransform::layout(const UiRect& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos,
                             Vec2 sizeDelta) {
    const float ax0 = parent.x + parent.w * aMin.x, ax1 = parent.x + parent.w * aMax.x;
    const float ay0 = parent.y + parent.h * aMin.y, ay1 = parent.y + parent.h * aMax.y;
    // Parent 400 wide at 0, both anchors 1, position -55, size 100, pivot 0.5: the pivot lands at
    // 345 and the left edge at 295.
    const float w = (ax1 - ax0) + sizeDelta.x;
    const float h = (ay1 - ay0) + sizeDelta.y;
    // The pivot sits at the anchored position measured from the pivot's point of the anchors.
    const float px = ax0 + (ax1 - ax0) * pivot.x + pos.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + pos.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
    const float lx = pixelsPerUnit_.x != 0 ? (screen.x - screenRect_.x) / pixelsPerUnit_.x : 0;
    // Screen y grows downwards, so the height is measured up from the bottom edge, y + h. A zero
    // scale gives 0 instead of a division by zero.
    const float ly =
        pixelsPerUnit_.y != 0 ? (screenRect_.y + screenRect_.h - screen.y) / pixelsPerUnit_.y : 0;
    return {lx, ly};
}

void RectTransform::inspect(Inspector& in) {
    in.field("anchorMin", anchorMin_);
    in.field("anchorMax", anchorMax_);
    in.field("pivot", pivot_);
    in.field("sizeDelta", sizeDelta_);
    // The position lives in the transform, so a copy is edited and written back; the setter
    // ignores an unchanged one.
    Vec2 pos = anchoredPosition();
    in.field("anchoredPosition", pos);
    setAnchoredPosition(pos);
}

}  // namespace engine
