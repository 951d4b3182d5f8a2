/*
 * Each late update places the object at the target's position plus an offset that does not turn
 * with the target.
 */
#include "engine/core/follow_target.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/transform.h"

namespace engine {

void FollowTarget::followFromHere(GameObject& target) {
    target_ = &target;
    // Object at x 5, target at 2: the offset is 3, so a target at 10 puts it at 13.
    offset_ = transform().position() - target.transform().position();
}

void FollowTarget::lateUpdate() {
    if (!target_ || target_->destroyPending()) return;
    transform().setPosition(target_->transform().position() + offset_);
}

void FollowTarget::remapReferences(const CloneMap& map) {
    target_ = map.remap(target_);
}

void FollowTarget::inspect(Inspector& in) {
    in.field("target", target_);
    in.field("offset", offset_);
}

}  // namespace engine
