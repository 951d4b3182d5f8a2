/*
 * Reports a graphic's colour and raycast flag to an Inspector.
 */
#include "engine/ui/graphic.h"

#include "engine/core/inspect.h"

namespace engine {

void Graphic::inspect(Inspector& in) {
    in.field("color", color_);
    in.field("raycastTarget", raycastTarget_);
}

}  // namespace engine
