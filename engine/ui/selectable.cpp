/*
 * Works out a control's state from its flags and tints the target graphic to match on each
 * uiLayout() call. Pointer events only change flags, so their effect on the tint shows at the next
 * layout.
 */
#include "engine/ui/selectable.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/ui/graphic.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
    return targetGraphic_ ? targetGraphic_ : getComponent<Graphic>();
}

Selectable::State Selectable::state() const {
    // The order is the priority: a control both hovered and pressed counts as pressed, and one
    // that is not interactable is disabled whatever the other flags say.
    if (!isInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::uiLayout(RectTransform&, UISystem&, float) {
    Graphic* g = targetGraphic();
    if (!g) return;
    switch (state()) {
        case State::Normal:
            g->setTint(tints_.normal);
            break;
        case State::Highlighted:
            g->setTint(tints_.highlighted);
            break;
        case State::Pressed:
            g->setTint(tints_.pressed);
            break;
        case State::Disabled:
            g->setTint(tints_.disabled);
            break;
    }
}

void Selectable::remapReferences(const CloneMap& map) {
    // The copy constructor copies this pointer as it is, so a clone needs it mapped afterwards.
    targetGraphic_ = map.remap(targetGraphic_);
}

void Selectable::inspect(Inspector& in) {
    in.field("interactable", interactable_);
}

}  // namespace engine
