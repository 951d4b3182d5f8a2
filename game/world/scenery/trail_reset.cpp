#include "game/world/scenery/trail_reset.h"

#include <algorithm>

#include "engine/core/inspect.h"
#include "engine/render/line_renderer.h"
#include "game/run/level_manager.h"
#include "game/world/scenery/line_renderer_static_2.h"
#include "game/world/scenery/trail_controler.h"

namespace zoomaloo {

namespace {
// Below this the run is standing (the menu): a trail then keeps its own lifetime.
constexpr float kSlowest = 1.0f;
// Points a fading trail's line has room for from its first showing (a line copied with its
// object starts with none, and would otherwise grow while its first trail lengthens).
constexpr std::size_t kLineRoom = 512;
}  // namespace

void TrailReset::clearTrail() {
    const engine::Vec3 here = transform().position();
    if (auto* fading = getComponent<TrailBase>()) {
        while (fading->queuedTimes() > 0)
            fading->RemovePoint();
        // Capacity is kept: the trail refills the same storage.
        fading->points.clear();
        fading->points.push_back(here);
        if (engine::LineRenderer* l = fading->line) {
            const std::size_t room = std::max(kLineRoom, fading->points.capacity());
            if (l->positions().capacity() < room) l->setPositionCount(static_cast<int>(room));
            l->setPositions(fading->points);
        }
    }
    if (auto* lagging = getComponent<LineRenderer_Static_2>()) {
        auto& at = lagging->lineSegmentPositions;
        for (std::size_t i = 0; i < at.size(); ++i)
            at[i] = here + lagging->facingDirection * (lagging->offset * static_cast<float>(i));
        std::fill(lagging->lineSegmentVelocities.begin(), lagging->lineSegmentVelocities.end(),
                  engine::Vec3{});
        if (lagging->line) lagging->line->setPositions(at);
    }
    last_ = here;
}

void TrailReset::onEnable() {
    clearTrail();
}

void TrailReset::update() {
    const engine::Vec3 here = transform().position();
    if (engine::Vec3::distance(here, last_) > jumpDistance) clearTrail();
    last_ = here;
    if (trailLength <= 0) return;
    auto* fading = getComponent<TrailBase>();
    const LevelManager* lm = LevelManager::Instance;
    if (!fading || !lm || lm->Speed < kSlowest) return;
    fading->velocity = {lm->Speed, 0, 0};
    fading->lifetime = trailLength / lm->Speed;
}

void TrailReset::inspect(engine::Inspector& in) {
    in.field("jumpDistance", jumpDistance);
    in.field("trailLength", trailLength);
}

}  // namespace zoomaloo
