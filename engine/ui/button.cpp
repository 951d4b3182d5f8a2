/*
 * Clicks, scripts and the inspector's Click op all go through press(), which does nothing while
 * the button is not interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/inspect.h"

namespace engine {

void Button::press() {
    if (!isInteractable()) return;
    onClick_.invoke();
}

void Button::pointerClick(const PointerEventData&) {
    press();
}

void Button::inspect(Inspector& in) {
    Selectable::inspect(in);
    in.op("Click", [this] { press(); });
}

}  // namespace engine
