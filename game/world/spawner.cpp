/*
 * Takes an object from the pool beside it, gives it a random size and turn, places it and switches
 * it on. `Spawn` first checks the game status, the delay and the `Spawning` switch, and returns
 * null if one of them forbids it. The object is fully set up before it is activated, and only then
 * told that its spawn is complete.
 */
#include "game/world/spawner.h"

#include <spdlog/spdlog.h>

#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "framework/core/game_manager.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/poolable_object.h"
#include "game/world/reactivate_on_spawn.h"

namespace zoomaloo {

void Spawner::onCreate() {
    objectPooler_ = getComponent<framework::ObjectPooler>();
    startTime_ = time().time();
    // Uses a random stream named after this object; without the service the fixed-seed generator
    // stays in place.
    if (auto* r = engine::findService<engine::Random>(world()))
        ownRandom_ = r->stream(gameObject().name());
}

engine::Random& Spawner::random() {
    return ownRandom_;
}

// True means that spawning is blocked: the restriction is on and the game is not in progress. A
// missing game manager counts as not in progress.
bool Spawner::mayOnlySpawnInProgressNow() const {
    auto* gm = framework::GameManager::instance();
    return OnlySpawnWhileGameInProgress &&
           (!gm || gm->status() != framework::GameStatus::GameInProgress);
}

// Visits direct children only, not deeper descendants.
void Spawner::reactivateChildren(engine::GameObject& object) {
    for (engine::GameObject* child : object.children())
        if (auto* r = child->getComponent<ReactivateOnSpawn>()) r->Reactivate();
}

engine::GameObject* Spawner::Spawn(engine::Vec3 spawnPosition, bool triggerObjectActivation) {
    if (mayOnlySpawnInProgressNow()) return nullptr;
    // The delay counts from this component's creation, not from the start of the run.
    if (time().time() - startTime_ < InitialDelay || !Spawning) return nullptr;
    // Looked up at creation; a pool added to the object afterwards is found on first use.
    if (!objectPooler_) objectPooler_ = getComponent<framework::ObjectPooler>();
    if (!objectPooler_) return nullptr;
    engine::GameObject* o = objectPooler_->GetPooledGameObject();
    if (!o) return nullptr;

    engine::Random& r = random();
    if (PreserveRatio) {
        // One roll serves all three axes to keep the proportions, so only the x bounds matter
        // here; the y and z bounds are ignored.
        const float f = r.range(MinimumSize.x, MaximumSize.x);
        o->transform().setLocalScale({f, f, f});
    } else {
        o->transform().setLocalScale({r.range(MinimumSize.x, MaximumSize.x),
                                      r.range(MinimumSize.y, MaximumSize.y),
                                      r.range(MinimumSize.z, MaximumSize.z)});
    }
    auto* poolable = o->getComponent<framework::PoolableObject>();
    if (!poolable) {
        spdlog::error("{} is trying to spawn objects that don't have a PoolableObject component.",
                      gameObject().name());
        return nullptr;
    }
    o->transform().setPosition(spawnPosition);
    o->transform().setEulerAngles({r.range(MinimumRotation.x, MaximumRotation.x),
                                   r.range(MinimumRotation.y, MaximumRotation.y),
                                   r.range(MinimumRotation.z, MaximumRotation.z)});
    // Activation comes after placement because code that runs on enabling may read the position,
    // as `RepositionOnStart2D` does.
    o->setActive(true);
    // A caller that passes false gets an active object whose spawn-complete signal and child
    // reactivation have not run.
    if (triggerObjectActivation) {
        poolable->TriggerOnSpawnComplete();
        reactivateChildren(*o);
    }
    return o;
}

void Spawner::inspect(engine::Inspector& in) {
    in.field("MinimumSize", MinimumSize);
    in.field("MaximumSize", MaximumSize);
    in.field("PreserveRatio", PreserveRatio);
    in.field("MinimumRotation", MinimumRotation);
    in.field("MaximumRotation", MaximumRotation);
    in.field("Spawning", Spawning);
    in.field("OnlySpawnWhileGameInProgress", OnlySpawnWhileGameInProgress);
    in.field("InitialDelay", InitialDelay);
}

}  // namespace zoomaloo
