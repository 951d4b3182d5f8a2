#pragma once

#include "engine/ui/ui_component.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Raw press and release of an element, for controls that act while held (an on-screen fire or
// jump button) rather than on a click. Presses on it are the UI's, so the game does not also
// see them as taps.
class EventTrigger : public Behaviour<EventTrigger, UiComponent> {
  public:
    [[nodiscard]] UiEvent<const PointerEventData&>& onPointerDown() { return onDown_; }
    [[nodiscard]] UiEvent<const PointerEventData&>& onPointerUp() { return onUp_; }
    [[nodiscard]] UiEvent<const PointerEventData&>& onPointerClick() { return onClick_; }
    // Held by a pointer now.
    [[nodiscard]] bool held() const { return held_ > 0; }

    [[nodiscard]] bool takesPress() const override { return true; }
    void pointerDown(const PointerEventData& e) override {
        ++held_;
        onDown_.invoke(e);
    }
    void pointerUp(const PointerEventData& e) override {
        if (held_ > 0) --held_;
        onUp_.invoke(e);
    }
    void pointerCancel() override {
        if (held_ > 0) --held_;
        onUp_.invoke(PointerEventData{});
    }
    void pointerClick(const PointerEventData& e) override { onClick_.invoke(e); }
    void onDisable() override { held_ = 0; }

  private:
    UiEvent<const PointerEventData&> onDown_;
    UiEvent<const PointerEventData&> onUp_;
    UiEvent<const PointerEventData&> onClick_;
    int held_ = 0;
};

}  // namespace engine
