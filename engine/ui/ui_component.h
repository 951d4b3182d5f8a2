#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform;
class UISystem;
struct InputEvent;

// What the UI system hands to a control about one pointer.
struct PointerEventData {
    int pointer = 0;
    Vec2 position;       // screen pixels, y down
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // since the last event, screen pixels
    Vec2 scroll;         // wheel steps (y > 0: away from the user)
};

// Base of every UI component, so the UI system finds them with one cast per component.
// Layout hooks run top-down each layout pass; pointer hooks are called on the nearest
// component up the hierarchy (from the hit graphic) that takes that kind of event.
class UiComponent : public Component {
  public:
    UiComponent() { addKind(kKindUi); }

    // ---- Layout -------------------------------------------------------------------------------
    // After this object's rectangle is known and before its children are placed: layout groups
    // place children here, sliders move their fill and handle, scroll views clamp their
    // content. `dt` is unscaled.
    virtual void uiLayout(RectTransform& /*rect*/, UISystem& /*ui*/, float /*dt*/) {}

    // ---- Pointer ------------------------------------------------------------------------------
    [[nodiscard]] virtual bool takesPress() const { return false; }
    [[nodiscard]] virtual bool takesDrag() const { return false; }
    [[nodiscard]] virtual bool takesScroll() const { return false; }
    // Drags from the press on (a slider), instead of after the pointer moved a little.
    [[nodiscard]] virtual bool dragsAtOnce() const { return false; }
    virtual void pointerEnter() {}
    virtual void pointerExit() {}
    virtual void pointerDown(const PointerEventData& /*e*/) {}
    virtual void pointerUp(const PointerEventData& /*e*/) {}
    // Released over the same component it was pressed on, without a drag taking over.
    virtual void pointerClick(const PointerEventData& /*e*/) {}
    // A drag took the press away (the list under a button scrolls instead).
    virtual void pointerCancel() {}
    // A press landed on or below this drag taker (it may become a drag): a coasting list stops.
    virtual void potentialDrag(const PointerEventData& /*e*/) {}
    virtual void beginDrag(const PointerEventData& /*e*/) {}
    virtual void drag(const PointerEventData& /*e*/) {}
    virtual void endDrag(const PointerEventData& /*e*/) {}
    virtual void scroll(const PointerEventData& /*e*/) {}

    // ---- Focus (text fields) ------------------------------------------------------------------
    virtual void focusLost() {}
    virtual void textInput(const InputEvent& /*e*/) {}
};
template <>
inline constexpr unsigned kKindOf<UiComponent> = kKindUi;

}  // namespace engine
