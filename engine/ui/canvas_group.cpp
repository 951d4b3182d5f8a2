/*
 * Exposes the group's alpha and its three switches to the inspector by name.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/inspect.h"

namespace engine {

void CanvasGroup::inspect(Inspector& in) {
    in.field("alpha", alpha_);
    in.field("interactable", interactable_);
    in.field("blocksRaycasts", blocksRaycasts_);
    in.field("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine
