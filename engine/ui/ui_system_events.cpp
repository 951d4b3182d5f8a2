// UISystem, part two: hit testing and the routing of pointers, wheel and text to controls.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_system.h"

namespace engine {

// ---- Hit testing and events ---------------------------------------------------------------------

const UISystem::Item* UISystem::hit(Vec2 p) const {
    // Walks the draw order backwards, so the first match is what the user sees on top. The result
    // points into items_ and is valid until the next layout.
    for (auto ce = canvases_.rbegin(); ce != canvases_.rend(); ++ce) {
        // The decrement happens inside the test: a count of 3 visits 2, 1, 0, and a count of 0
        // visits nothing, without the unsigned index wrapping.
        for (std::size_t k = ce->count; k-- > 0;) {
            const Item& it = items_[ce->first + k];
            // A graphic that does not block lets the point through to whatever lies behind it.
            if (!it.blocks || !it.graphic->raycastTarget()) continue;
            if (!pointIn(it.rect->screenRect(), p)) continue;
            // A row partly scrolled out of a viewport has a rectangle beyond the mask; that hidden
            // part must not react.
            if (it.clipped && !pointIn(it.clip, p)) continue;
            return &it;
        }
    }
    return nullptr;
}

GameObject* UISystem::hitObject(Vec2 screen) const {
    const Item* it = hit(screen);
    return it ? &it->graphic->gameObject() : nullptr;
}

GameObject* UISystem::raycast(Vec2 screen) {
    // Laid out again: the game may have shown, hidden or changed things since the last pass.
    layoutNow(0);
    return hitObject(screen);
}

// Climbs from the hit object towards the root and returns the first active component that wants
// the event, so a press on a button's label reaches the button on its parent. Disabled components
// are passed over and do not end the search; a null start gives null.
UiComponent* UISystem::handler(GameObject* from, bool (*wants)(const UiComponent&)) {
    for (GameObject* o = from; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* u = GameObject::as<UiComponent>(c.get());
            if (u && u->isActiveAndEnabled() && wants(*u)) return u;
        }
    }
    return nullptr;
}

namespace {
bool wantsPress(const UiComponent& u) {
    return u.takesPress();
}
bool wantsDrag(const UiComponent& u) {
    return u.takesDrag();
}
bool wantsScroll(const UiComponent& u) {
    return u.takesScroll();
}
}  // namespace

// Returns true when the UI claims the event; on false it is left to the game.
bool UISystem::routePointer(const InputEvent& e) {
    const Vec2 pos{e.x, e.y};
    if (e.type == InputEvent::Type::Wheel) {
        layoutNow(0);
        // In a wheel event x and y carry the scroll amount, so the position has to come from the
        // input system.
        const Vec2 at = input_ ? input_->pointerPosition() : Vec2{};
        UiComponent* target = handler(hitObject(at), wantsScroll);
        // Nothing here scrolls, but a graphic under the pointer still keeps the wheel from the
        // game.
        if (!target) return hit(at) != nullptr;
        PointerEventData d;
        d.position = at;
        d.scroll = {e.x, e.y};
        target->scroll(d);
        return true;
    }
    // Ids outside 0 to 10 share the nearest slot, while d.pointer keeps the original id.
    const std::size_t slot = static_cast<std::size_t>(std::clamp(e.pointer, 0, 10));
    Pointer& p = pointers_[slot];
    PointerEventData d;
    d.pointer = e.pointer;
    d.position = pos;
    d.pressPosition = p.pressPosition;
    d.delta = pos - p.last;

    switch (e.type) {
        case InputEvent::Type::PointerDown: {
            layoutNow(0);  // what is on screen now, after this frame's changes
            GameObject* target = hitObject(pos);
            UiComponent* press = handler(target, wantsPress);
            // Comes before the return below, so a press on the empty game area also ends text
            // entry.
            if (focus_ && press != focus_) setFocus(nullptr);
            if (!target) return false;
            // The slot is filled in before any callback. A callback may destroy a component, and
            // forget then clears it from the slot, which is why the pointers are tested again
            // before each use.
            p = Pointer{};
            p.down = true;
            p.clickable = true;
            p.pressPosition = p.last = pos;
            p.press = press;
            p.dragTarget = handler(target, wantsDrag);
            d.pressPosition = pos;
            d.delta = {};
            if (p.press) p.press->pointerDown(d);
            if (p.dragTarget) p.dragTarget->potentialDrag(d);
            // Such a target starts dragging on the press itself, without waiting for the
            // threshold.
            if (p.dragTarget && p.dragTarget->dragsAtOnce() && p.down) {
                p.dragging = true;
                p.dragTarget->beginDrag(d);
            }
            return true;
        }
        case InputEvent::Type::PointerMove: {
            if (!p.down) {
                // Only slot 0 has a hover state; other pointers matter only while pressed.
                if (slot != 0) return false;
                // Moves are frequent, so a fresh pass is made only when something has changed.
                if (stale_) layoutNow(0);
                UiComponent* over = handler(hitObject(pos), wantsPress);
                if (over != hover_) {
                    if (hover_) hover_->pointerExit();
                    hover_ = over;
                    if (hover_) hover_->pointerEnter();
                }
                return false;
            }
            // The distance must exceed the threshold: with the default 10, a move of (6, 8) is
            // exactly 10 and remains a press, while (6, 9) starts a drag.
            if (!p.dragging && p.dragTarget &&
                Vec2::distance(pos, p.pressPosition) > dragThreshold_) {
                p.dragging = true;
                // For a button inside a scroll list, the drag takes the press away from the
                // button, which then gets no click. A control that is both press and drag target
                // keeps its press and may still be clicked.
                if (p.press && p.press != p.dragTarget) {
                    p.press->pointerCancel();
                    p.clickable = false;
                }
                p.dragTarget->beginDrag(d);
            }
            if (p.dragging && p.dragTarget) p.dragTarget->drag(d);
            p.last = pos;
            return true;
        }
        case InputEvent::Type::PointerUp: {
            // The press did not start on the UI, so its release belongs to the game as well.
            if (!p.down) return false;
            const Pointer was = p;
            p = Pointer{};
            if (was.dragging && was.dragTarget) was.dragTarget->endDrag(d);
            if (was.press) {
                was.press->pointerUp(d);
                if (was.clickable) {
                    // pointerUp may have changed the screen. The click counts only if the release
                    // point still leads to the same control as the press did.
                    layoutNow(0);
                    if (handler(hitObject(pos), wantsPress) == was.press)
                        was.press->pointerClick(d);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

void UISystem::routeText(const InputEvent& e) {
    // Without a focused component the text is dropped.
    if (focus_) focus_->textInput(e);
}

void UISystem::setFocus(UiComponent* c) {
    if (focus_ == c) return;
    UiComponent* old = focus_;
    // Changed before focusLost is called, so focus() already gives the new component inside that
    // callback.
    focus_ = c;
    if (old) old->focusLost();
    ensureInput();
    if (input_) {
        // Reads focus_ again instead of c, because focusLost may itself have moved the focus.
        if (focus_)
            input_->startTextInput();
        else
            input_->stopTextInput();
    }
}

}  // namespace engine
