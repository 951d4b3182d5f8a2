/*
 * Moves scrolled objects with the run and hands them back to their pool once they pass the
 * recycling bounds. Both behaviours look up the shared LevelManager each frame; without one,
 * movement is zero and recycling waits.
 */
#include "game/world/moving_object.h"

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/time.h"
#include "framework/pools/poolable_object.h"
#include "game/run/level_manager.h"
#include "game/wordhunt/word_hunt_details.h"

namespace zoomaloo {

void MovingObject::Move() {
    const float runSpeed = LevelManager::Instance ? LevelManager::Instance->Speed : 0.0f;
    // With Speed 10, run speed 8, a 0.1 s frame and Direction {-1, 0, 0}, the step is 1 * 8 * 0.1
    // = 0.8 units left.
    movement_ = Direction * (Speed / 10.0f) * runSpeed * time().deltaTime();
    transform().translate(movement_);
    // Added after the step, so acceleration first shows in the next frame's movement.
    Speed += Acceleration * time().deltaTime();
}

void MovingObject::inspect(engine::Inspector& in) {
    in.field("Speed", Speed);
    in.field("Acceleration", Acceleration);
    in.field("Direction", Direction);
    in.field("DirectionCanBeChangedBySpawner", DirectionCanBeChangedBySpawner);
    in.op("Move", [this] { Move(); });
}

void OutOfBoundsRecycle::onCreate() {
    poolable_ = getComponent<framework::PoolableObject>();
    // The record is the world's: a copy made from another world's template uses its own.
    if (wordHuntDetails) wordHuntDetails = &WordHuntDetails::of(world());
}

void OutOfBoundsRecycle::update() {
    framework::PoolableObject* poolable = poolable_;
    LevelManager* lm = LevelManager::Instance;
    if (!poolable || !lm) return;
    if (!lm->CheckRecycleCondition(poolable->GetBounds(), DestroyDistanceBehindBounds)) return;
    poolable->Destroy();
    WordHuntDetails* hunt = wordHuntDetails;
    // Reached only in the frame this object is recycled; a letter still active in the hierarchy
    // keeps its spawned flag.
    if (hunt && hunt->spawnedLetter && !hunt->spawnedLetter->activeInHierarchy() && hunt->isSpawned)
        hunt->isSpawned = false;
}

void OutOfBoundsRecycle::inspect(engine::Inspector& in) {
    in.field("DestroyDistanceBehindBounds", DestroyDistanceBehindBounds);
}

}  // namespace zoomaloo
