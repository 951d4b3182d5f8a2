/*
 * Lays out the children in one pass, with y as the running distance from the top edge, then fits
 * its own height to the total.
 */
#include "engine/ui/vertical_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void VerticalLayout::uiLayout(RectTransform& rect, UISystem&, float) {
    float y = padding_.top;
    int placed = 0;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->getComponent<RectTransform>();
        if (!rt) continue;
        if (placed++ > 0) y += spacing_;
        const float h = rt->sizeDelta().y;
        rt->setAnchors({0, 1}, {1, 1});
        rt->setPivot({0.5f, 1});
        rt->setSizeDelta({-(padding_.left + padding_.right), h});
        // With left 10 and right 30 the width is the parent's less 40 and the centre moves by -10,
        // so the child's left edge lands 10 in.
        rt->setAnchoredPosition({(padding_.left - padding_.right) * 0.5f, -y});
        y += h;
    }
    contentHeight_ = y + padding_.bottom;
    // Only a height of its own (not stretched by its anchors) can be fitted.
    if (fitHeight_ && rect.anchorMin().y == rect.anchorMax().y) {
        const Vec2 s = rect.sizeDelta();
        if (s.y != contentHeight_) rect.setSizeDelta({s.x, contentHeight_});
    }
}

}  // namespace engine
