#include "game/run/tutorial/gap_lesson_floor.h"

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "framework/pools/poolable_object.h"
#include "game/run/constants.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"
#include "game/world/distance_spawner.h"
#include "game/world/moving_object.h"

namespace zoomaloo {

namespace {

// A frame's travel and the step between the physics distance and the frame movement.
constexpr float kMargin = 0.5f;

float rightEdge(const engine::GameObject& piece) {
    if (const auto* p = piece.getComponent<framework::PoolableObject>())
        return p->GetBounds().max().x;
    return piece.transform().position().x;
}
float leftEdge(const engine::GameObject& piece) {
    if (const auto* p = piece.getComponent<framework::PoolableObject>())
        return p->GetBounds().min().x;
    return piece.transform().position().x;
}

// World units the ground moves per metre of the run: the ground moves at its mover's share of
// the run speed, the distance grows by the run speed times the distance multiplier.
float unitsPerMetre(const engine::GameObject& piece) {
    const auto* mover = piece.getComponent<MovingObject>();
    const float share = mover ? mover->Speed / 10.0f : 1.0f;
    const float perUnit = static_cast<float>(Constants::Instance().distanceMultiplier) / 10.0f;
    return perUnit > 0 ? share / perUnit : 0.0f;
}

}  // namespace

bool GapLessonFloor::approach(LevelManager& run, float stopDistance) {
    const bool covered = run.DistanceTraveled >= stopDistance;
    DistanceSpawner* spawner = run.basePlatformDistanceSpawner;
    if (state_ == State::Lost || !spawner || !run.playerReference) return covered;
    const float target = run.playerReference->GetPlayableCharacterBounds().max().x + kLeadIn;

    switch (state_) {
        case State::Closed: {
            engine::GameObject* last = spawner->lastSpawned();
            if (!last || !last->activeInHierarchy()) return covered;
            const float ahead = rightEdge(*last) - target;
            const float toGo = (stopDistance - run.DistanceTraveled) * unitsPerMetre(*last);
            if (covered) {
                // Too late for a timed gap (the approach started past the distance): stop here.
                state_ = State::Lost;
                return true;
            }
            if (ahead < toGo + kMargin) return false;
            // The next piece the chain lays comes after a gap; that gap reaches the Hoofling no
            // sooner than the lesson's distance.
            before_ = last;
            state_ = State::Laying;
            run.FinalBasePlatforms();
            return false;
        }
        case State::Laying: {
            engine::GameObject* last = spawner->lastSpawned();
            if (last == before_) return false;
            run.InitialBasePlatforms();
            state_ = last ? State::Laid : State::Lost;
            if (last)
                spdlog::info("tutorial: the gap lesson's gap laid at {:.0f} m, {:.1f} units wide",
                             run.DistanceTraveled, leftEdge(*last) - rightEdge(*before_));
            return false;
        }
        case State::Laid:
            if (!before_ || !before_->activeInHierarchy()) {
                state_ = State::Lost;
                return covered;
            }
            return covered && rightEdge(*before_) <= target;
        case State::Lost:
            break;
    }
    return covered;
}

void GapLessonFloor::reset(LevelManager* run) {
    if (state_ == State::Laying && run) run->InitialBasePlatforms();
    state_ = State::Closed;
    before_ = nullptr;
}

}  // namespace zoomaloo
