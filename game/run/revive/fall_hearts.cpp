#include "game/run/revive/fall_hearts.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/run/heart_loss.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

void FallHearts::update(LevelManager& run) {
    // The respawn takes the fall's hearts back (and clears the mark): the next fall drains again.
    if (!run.isFallenToPit) {
        drained_ = false;
        return;
    }
    if (drained_ || !run.CurrentPlayableCharacters.empty()) return;
    drained_ = true;
    const int filled = run.lifeBeforefallingToPit;
    for (int i = 0; i < filled && i < static_cast<int>(run.hearts.size()); ++i) {
        engine::Image* heart = run.hearts[static_cast<std::size_t>(i)];
        if (heart && heart->gameObject().activeInHierarchy())
            loseHeartOnScreen(run.world(), heart, run.emptyHearts);
    }
}

}  // namespace zoomaloo
