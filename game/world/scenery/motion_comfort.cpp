#include "game/world/scenery/motion_comfort.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "game/shell/screen_motion.h"

namespace zoomaloo {

void MotionComfort::update() {
    if (!motion) return;
    // Read every frame (a look-up in the store's memory): the setting applies at once.
    const bool still = zoomaloo::motion::reducedMotion();
    if (motion->enabled() != still) return;
    motion->setEnabled(!still);
    if (still) {
        transform().setLocalScale(stillScale);
        transform().setLocalEulerAngles({0, 0, transform().localEulerAngles().z});
    }
}

void MotionComfort::remapReferences(const engine::CloneMap& map) {
    motion = map.remap(motion);
}

void MotionComfort::inspect(engine::Inspector& in) {
    in.field("stillScale", stillScale);
}

}  // namespace zoomaloo
