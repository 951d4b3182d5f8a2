/*
 * Moves the comfort settings between the settings store, a plain struct and the running world.
 * read() and write() share three keys, and applyComfort() passes on the frame-rate cap and button
 * scale but not reducedMotion. ComfortApplier reads and applies them a frame after it starts.
 */
#include "game/shell/comfort_settings.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

ComfortSettings ComfortSettings::read(const engine::Settings& store) {
    ComfortSettings c;
    c.reducedMotion = store.getInt(kReducedMotion, 0) == 1;
    c.largeButtons = store.getInt(kLargeButtons, 0) == 1;
    const int cap = store.getInt(kFrameRateCap, kGameDefault);
    // Only a value listed in kCaps is taken: a stored 30 is kept, a stored 45 leaves the default
    // of 60.
    for (int allowed : kCaps)
        if (cap == allowed) c.frameRateCap = cap;
    return c;
}

void ComfortSettings::write(engine::Settings& store) const {
    store.setInt(kReducedMotion, reducedMotion ? 1 : 0);
    store.setInt(kLargeButtons, largeButtons ? 1 : 0);
    store.setInt(kFrameRateCap, frameRateCap);
    store.flush();
}

int ComfortSettings::nextCap() const {
    constexpr int n = static_cast<int>(sizeof kCaps / sizeof kCaps[0]);
    // Goes from 60 to 30, to 0 and back to 60.
    for (int i = 0; i < n; ++i)
        if (kCaps[i] == frameRateCap) return kCaps[(i + 1) % n];
    return kCaps[0];
}

void applyComfort(engine::World& world, const ComfortSettings& settings) {
    // Unlimited is stored as 0 but handed to the clock as -1.
    world.time().setTargetFrameRate(settings.frameRateCap > 0 ? settings.frameRateCap : -1);
    // Set outright rather than multiplied, so repeated calls give the same size and switching off
    // restores 1.
    const float scale = settings.largeButtons ? kLargeButtonScale : 1.0f;
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return;
    for (engine::GameObject* o : {lm->FireButton, lm->SpecialFireButton, lm->pauseBtn})
        if (o) o->transform().setLocalScale({scale, scale, 1});
}

}  // namespace zoomaloo

namespace zoomaloo {

void ComfortApplier::start() {
    // After the first frame: the run controller sets its own frame rate when it starts.
    startRoutine([](ComfortApplier* self) -> engine::Routine {
        co_await engine::NextFrame{};
        applyComfort(self->world(), ComfortSettings::read(Constants::Instance().store()));
    }(this));
}

}  // namespace zoomaloo
