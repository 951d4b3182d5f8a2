#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A push button: a click (press and release over it, while interactable) calls its handlers.
class Button : public Behaviour<Button, Selectable> {
  public:
    [[nodiscard]] UiEvent<>& onClick() { return onClick_; }
    // What a click does; scripts and keyboard shortcuts call it too.
    void press();

    void pointerClick(const PointerEventData& e) override;
    void inspect(Inspector& inspector) override;

  private:
    UiEvent<> onClick_;
};

}  // namespace engine
