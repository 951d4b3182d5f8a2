#include "game/world/platforms/ground_gap_closer.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/poolable_object.h"
#include "game/world/distance_spawner.h"

namespace zoomaloo {

namespace {

struct Piece {
    engine::GameObject* object;
    float left;
    float right;
};

}  // namespace

float closeGroundGaps(std::initializer_list<DistanceSpawner*> chains, float fromX, float toX) {
    // A one-off at a respawn, not a per-frame path: a small list is fine here.
    std::vector<Piece> pieces;
    for (DistanceSpawner* chain : chains) {
        framework::ObjectPooler* pool = chain ? chain->pool() : nullptr;
        if (!pool) continue;
        for (engine::GameObject* o : pool->pooled()) {
            if (!o || !o->activeInHierarchy()) continue;
            const auto* poolable = o->getComponent<framework::PoolableObject>();
            if (!poolable) continue;
            const engine::Bounds b = poolable->GetBounds();
            pieces.push_back({o, b.min().x, b.max().x});
        }
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.left < b.left; });

    float shift = 0;      // how far the pieces from here on move left
    float reach = fromX;  // where the closed ground reaches so far
    for (const Piece& p : pieces) {
        if (p.right <= fromX) continue;  // behind the stretch that must be closed
        const float left = p.left - shift;
        if (reach < toX && left > reach) shift += left - reach;
        if (shift > 0) {
            engine::Transform& t = p.object->transform();
            engine::Vec3 pos = t.position();
            pos.x -= shift;
            t.setPosition(pos);
        }
        reach = std::max(reach, p.right - shift);
    }
    return shift;
}

}  // namespace zoomaloo
